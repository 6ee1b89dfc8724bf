/*
 * Shows a face by moving a material's texture offset to a cell of the atlas. GetRandomFace only
 * computes an offset and SetupFace applies it, so the default, random and outside callers' choices
 * share one path and one failure report.
 */
#include "effects/face_data.h"

#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

glm::vec2 FacesTextureExtention::GetRandomFace(const FacesTextureSettings& s) {
  // Column and row are drawn separately. With offsets of 0.25, column 3 and row 1 give (0.75,
  // 0.25).
  const int i = Platform::Random::Range(0, s.FaceXCount);
  const int j = Platform::Random::Range(0, s.FaceYCount);
  return {s.FaceXOffset * static_cast<float>(i), s.FaceYOffset * static_cast<float>(j)};
}

void FaceData::Start() {
  SetupFace(DefaultFace);
  if (Random) SetupFace(FacesTextureExtention::GetRandomFace(FacesTextureSettings));
}

void FaceData::SetupFace(const glm::vec2& offset) {
  Platform::Renderer* renderer = SkinnedMeshRenderer.Get();
  Platform::Material* material = renderer ? renderer->material(MaterialId) : nullptr;
  if (material) {
    material->SetMainTextureOffset(offset);
    return;
  }
  // One flag serves both causes: once either is logged, the other stays silent too. Later calls
  // still try the material, so the face changes as soon as one is found.
  if (_reported) return;
  _reported = true;
  if (!renderer)
    Platform::Log::Warning("FaceData on " + gameObject().Path() + ": no SkinnedMeshRenderer set; the face stays as it is");
  else
    Platform::Log::Warning("FaceData on " + gameObject().Path() + ": MaterialId " + std::to_string(MaterialId) +
                           " names no material of " + renderer->gameObject().Path() + " (it has " +
                           std::to_string(renderer->materialCount()) + "); the face stays as it is");
}

// Draws whatever Random says. The current face is not excluded, so the same cell can come up
// again.
void FaceData::SetupRandomFaceForced() { SetupFace(FacesTextureExtention::GetRandomFace(FacesTextureSettings)); }

YEWFIELD_RECORD(FacesTextureSettings) {
  using F = FacesTextureSettings;
  record.Field("FaceXOffset", &F::FaceXOffset);
  record.Field("FaceYOffset", &F::FaceYOffset);
  // At least one cell each way keeps the range of the random draw from being empty.
  record.Field("FaceXCount", &F::FaceXCount, Platform::FieldBounds::AtLeast(1));
  record.Field("FaceYCount", &F::FaceYCount, Platform::FieldBounds::AtLeast(1));
}

YEWFIELD_REGISTER_COMPONENT(FaceData) {
  type.Field("SkinnedMeshRenderer", &FaceData::SkinnedMeshRenderer);
  type.Field("DefaultFace", &FaceData::DefaultFace);
  type.Field("MaterialId", &FaceData::MaterialId);
  type.Field("Random", &FaceData::Random);
  type.Field("FacesTextureSettings", &FaceData::FacesTextureSettings);
  type.Method("SetupRandomFaceForced", &FaceData::SetupRandomFaceForced);
}

}  // namespace Brightwick::Casual::SDK
