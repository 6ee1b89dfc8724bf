#pragma once
// ShakePreset: a designer record describing one shake event: what it moves, how far, how
// fast it runs through the noise field, how long it lives and its weight over its life.
//
// Record file: {"$type": "ShakePreset", "target": "Rotation", "amplitude": 2, "frequency": 8,
// "duration": 0.5, "blendOverLifetime": {"keys": [...]}}; a key left out keeps its default.

#include <cstdint>

#include "effects/animation_curve.h"
#include "platform/field_codec.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct ShakePreset {
  enum class Target : int32_t { Position = 0, Rotation = 1 };

  Target target = Target::Position;  // what the shake moves
  float amplitude = 1.0f;  // offsets stay within about +- amplitude / 2 (local units or degrees)
  float frequency = 1.0f;  // speed through the noise field, per second
  float duration = 1.0f;   // seconds one event lives
  // Weight over the event's age (0 at birth, 1 at its end): a steep rise to full weight at a
  // fifth of the life, then a fall to zero at the end.
  AnimationCurve blendOverLifetime{{{0.0f, 0.0f, 0.0f, 12.566371f}, {0.2f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};

  void Init(float amplitude, float frequency, float duration, const AnimationCurve& blendOverLifetime, Target target);
};
YEWFIELD_RECORD(ShakePreset);

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::ShakePreset::Target,
                    {{Brightwick::Casual::SDK::ShakePreset::Target::Position, "Position"},
                     {Brightwick::Casual::SDK::ShakePreset::Target::Rotation, "Rotation"}});
