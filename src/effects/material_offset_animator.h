#pragma once
// MaterialOffsetAnimator: scrolls a material's main texture along one axis. On its first
// frame it takes its object's mesh renderer's material at MaterialIndex (an instance of its
// own). Every frame unless paused: Offset = game time since start × Speed, written to the
// texture offset's x (Axis X) or y (Axis Y), the other coordinate kept. The offset follows
// the absolute game time, so a pause freezes the picture and a resume jumps to where it
// would have been.
//
// Template fields: "Axis" ("X" or "Y"), "Speed", "MaterialIndex", "Offset", "Paused".
// Methods by name: "PauseAnim" (a bool).

#include <memory>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/mesh/material.h"

namespace Brightwick::Casual::SDK {

enum class OffsetAxis : int { X = 0, Y = 1 };

class MaterialOffsetAnimator : public Platform::Component {
 public:
  OffsetAxis Axis = OffsetAxis::X;
  float Speed = -0.1f;  // texture units a second
  int MaterialIndex = 0;
  std::shared_ptr<Platform::Material> MaterialReference;  // taken on the first frame
  float Offset = 0;
  bool Paused = false;

  void PauseAnim(bool pause) { Paused = pause; }

  void Start() override;
  void Update() override;
};

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::OffsetAxis,
                    {{Brightwick::Casual::SDK::OffsetAxis::X, "X"}, {Brightwick::Casual::SDK::OffsetAxis::Y, "Y"}});
