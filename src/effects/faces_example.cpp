/*
 * Deals random atlas cells to a list of faces through FaceData::SetupFace, regardless of each
 * face's own Random flag.
 */
#include "effects/faces_example.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void FacesExample::RandomizeFaces() {
  for (const Platform::Ref<FaceData>& ref : Faces) {
    FaceData* face = ref.Get();
    // A reference that resolves to nothing is passed over, and the remaining faces still get
    // theirs.
    if (!face) continue;
    // Each face has its own draw, so two faces can end up with the same cell.
    face->SetupFace(FacesTextureExtention::GetRandomFace(UseGlobalTextureSettings ? GlobalTextureSettings
                                                                                  : face->FacesTextureSettings));
  }
}

YEWFIELD_REGISTER_COMPONENT(FacesExample) {
  type.Field("UseGlobalTextureSettings", &FacesExample::UseGlobalTextureSettings);
  type.Field("GlobalTextureSettings", &FacesExample::GlobalTextureSettings);
  type.Field("Faces", &FacesExample::Faces);
  type.Method("RandomizeFaces", &FacesExample::RandomizeFaces);
}

}  // namespace Brightwick::Casual::SDK
