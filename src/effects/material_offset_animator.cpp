/*
 * Turns the game clock into a texture offset on one axis. Start picks the material, and Update
 * computes the offset afresh from the clock, so no rounding error builds up from frame to frame.
 */
#include "effects/material_offset_animator.h"

#include "platform/mesh/mesh_renderer.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void MaterialOffsetAnimator::Start() {
  Platform::MeshRenderer* renderer = GetComponent<Platform::MeshRenderer>();
  // On a missing renderer or an index out of range no material is taken; Update then still
  // refreshes Offset but writes no texture.
  if (!renderer || MaterialIndex < 0 || MaterialIndex >= renderer->materialCount()) return;
  MaterialReference = renderer->materials()[static_cast<size_t>(MaterialIndex)];
}

void MaterialOffsetAnimator::Update() {
  if (Paused) return;
  // The value is not wrapped: at the default speed of -0.1, 25 s give -2.5.
  Offset = Platform::Time::time() * Speed;
  if (!MaterialReference) return;
  glm::vec2 offset = MaterialReference->mainTextureOffset();
  if (Axis == OffsetAxis::X)
    offset.x = Offset;
  else
    offset.y = Offset;
  MaterialReference->SetMainTextureOffset(offset);
}

YEWFIELD_REGISTER_COMPONENT(MaterialOffsetAnimator) {
  using M = MaterialOffsetAnimator;
  type.Field("Axis", &M::Axis);
  type.Field("Speed", &M::Speed);
  type.Field("MaterialIndex", &M::MaterialIndex);
  type.Field("Offset", &M::Offset);
  type.Field("Paused", &M::Paused);
  type.Method("PauseAnim", &M::PauseAnim);
}

}  // namespace Brightwick::Casual::SDK
