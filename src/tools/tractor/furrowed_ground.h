#pragma once
// FurrowedGround: gives its object a ploughed field to flatten: a grid of Size (x by z metres,
// centred on the object) with a vertex every Spacing metres, shaped into ridges across z every
// FurrowPitch metres, FurrowHeight high at their crests, with a little even roughness from
// Seed (the same settings make the same field on every run), smooth normals and UVs over the
// field. Built when the object wakes, before a PeelingMeshDeformer on it takes its first
// frame, so the deformer squashes this field. Squashing the height alone (a deformer's
// _strengthY small, x and z 1) rolls the ridges flat.
//
// Template fields: "Size", "Spacing" (at least 0.01; at most 512 cells per axis, a wider field gets wider cells),
// "FurrowPitch", "FurrowHeight", "Roughness", "Seed".

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace Platform {
class Mesh;
}

namespace Brightwick::Casual::Yewfield {

class FurrowedGround : public Platform::Component {
 public:
  glm::vec2 Size{6.0f, 6.0f};
  float Spacing = 0.05f;
  float FurrowPitch = 0.3f;
  float FurrowHeight = 0.1f;
  float Roughness = 0.015f;
  int Seed = 1;

  // The field these settings describe.
  std::shared_ptr<Platform::Mesh> Build() const;

  void Awake() override;
};

}  // namespace Brightwick::Casual::Yewfield
