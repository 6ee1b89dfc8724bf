#pragma once
// What one camera impulse looks like: the shape of the displacement over its life, how long
// it lasts and which channel it is sent on. An impulse of velocity v displaces a listening
// camera by v x AmplitudeGain x shape(t / ImpulseDuration): every shape starts at 0, and the
// displacement is exactly zero from the end of the duration on.
//
// Shapes, over normalised time u in [0, 1]:
//   Recoil     a kick to full displacement in the first tenth, then a smooth return
//   Bump       one smooth push and return, sin(pi u)
//   Explosion  a fast oscillation dying out, sin(6 pi u) (1 - u)^2
//   Rumble     noise under a sin(pi u) envelope, FrequencyGain x 12 wobbles per second
//   Custom     CustomImpulseShape: keys (time 0..1, value), straight lines between them, the
//              end keys' values before the first and after the last key; no keys is no shake
//
// JSON form (an asset field, e.g. an impulse preset): {"ImpulseChannel": 1, "ImpulseShape":
// "Bump", "ImpulseDuration": 0.2, "AmplitudeGain": 1, "FrequencyGain": 1,
// "CustomImpulseShape": [[0, 0], [0.5, 1], [1, 0]]}; every key optional.

#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/field_codec.h"

namespace Platform {

enum class ImpulseShape : int { Custom = 0, Recoil = 1, Bump = 2, Explosion = 3, Rumble = 4 };

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
};

struct ImpulseDefinition {
  int ImpulseChannel = 1;  // a bit mask; listeners hear impulses on channels they listen to
  ImpulseShape Shape = ImpulseShape::Bump;
  std::vector<CurveKey> CustomImpulseShape;
  float ImpulseDuration = 0.2f;  // seconds
  float AmplitudeGain = 1.0f;
  float FrequencyGain = 1.0f;  // speed of the Rumble noise

  // The displacement factor at `elapsed` seconds; noiseSeed picks the Rumble's stretch of
  // noise. Exactly 0 before the start and once IsOver.
  float Value(double elapsed, float noiseSeed = 0.0f) const;
  // The duration has passed. Summed frame times fall a hair short of round numbers (30 x
  // 1/60 < 0.5), so the last microsecond counts as over.
  bool IsOver(double elapsed) const {
    return !(ImpulseDuration > 0.0f) || elapsed >= static_cast<double>(ImpulseDuration) - 1e-6;
  }
};

template <>
struct FieldCodec<ImpulseDefinition> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, ImpulseDefinition& out);
  static nlohmann::json Write(const ImpulseDefinition& v);
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::ImpulseShape, {{Platform::ImpulseShape::Custom, "Custom"},
                                             {Platform::ImpulseShape::Recoil, "Recoil"},
                                             {Platform::ImpulseShape::Bump, "Bump"},
                                             {Platform::ImpulseShape::Explosion, "Explosion"},
                                             {Platform::ImpulseShape::Rumble, "Rumble"}});
