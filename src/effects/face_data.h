#pragma once
// FaceData picks a character's face from a face atlas: it shifts the main texture offset of
// one material of the character's mesh renderer (its own instance of that material) to the
// chosen cell. On its first frame it shows DefaultFace and then, with Random, a random cell,
// both in the same frame, so the default is never seen.
//
// A missing renderer, or a MaterialId the renderer has no material for, is logged once as a
// warning naming this object; the face is then left as it is.
//
// Template fields: "SkinnedMeshRenderer" (a reference to the renderer), "DefaultFace",
// "MaterialId", "Random", "FacesTextureSettings". Methods by name: "SetupRandomFaceForced".

#include <glm/glm.hpp>

#include "effects/faces_texture_settings.h"
#include "platform/component.h"
#include "platform/mesh/renderer.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

class FaceData : public Platform::Component {
 public:
  Platform::Ref<Platform::Renderer> SkinnedMeshRenderer;  // the character's mesh renderer
  glm::vec2 DefaultFace{0.0f};                           // texture offset of the default face
  int MaterialId = 1;                                     // the renderer's material that carries the atlas
  bool Random = false;                                    // a random face on the first frame
  Brightwick::Casual::SDK::FacesTextureSettings FacesTextureSettings;

  void SetupFace(const glm::vec2& offset);
  void SetupRandomFaceForced();

  void Start() override;

 private:
  bool _reported = false;
};

}  // namespace Brightwick::Casual::SDK
