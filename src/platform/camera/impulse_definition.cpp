/*
 * Evaluates camera impulse shapes and converts impulse definitions to and from JSON. Value turns
 * elapsed seconds into a normalised time u, picks a curve by Shape and scales the result by
 * AmplitudeGain; the Custom curve comes from a helper that interpolates the keys. Read and Write
 * use the same key names, so a written definition can be read back.
 */
#include "platform/camera/impulse_definition.h"

#include <algorithm>
#include <cmath>

#include "platform/math/circle_constants.h"
#include "platform/math/perlin.h"

namespace Platform {

namespace {


float Custom(const std::vector<CurveKey>& keys, float u) {
  if (keys.empty()) return 0.0f;
  if (u <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey &a = keys[i - 1], &b = keys[i];
    if (u <= b.time) {
      float span = b.time - a.time;
      return span > 0.0f ? a.value + (b.value - a.value) * (u - a.time) / span : b.value;
    }
  }
  return keys.back().value;
}

}  // namespace

float ImpulseDefinition::Value(double elapsed, float noiseSeed) const {
  // IsOver is also true for a zero or negative duration, so this return keeps the division below
  // from dividing by zero.
  if (elapsed < 0.0 || IsOver(elapsed)) return 0.0f;
  float u = std::min(1.0f, static_cast<float>(elapsed / static_cast<double>(ImpulseDuration)));
  float shape = 0.0f;
  switch (Shape) {
    case ImpulseShape::Recoil:
      // The two pieces meet at full strength: at u = 0.1 both give 1, and at u = 1 the cosine half
      // reaches 0.
      shape = u < 0.1f ? std::sin(u / 0.1f * kPi * 0.5f) : 0.5f * (1.0f + std::cos((u - 0.1f) / 0.9f * kPi));
      break;
    case ImpulseShape::Bump: shape = std::sin(kPi * u); break;
    case ImpulseShape::Explosion: shape = std::sin(6.0f * kPi * u) * (1.0f - u) * (1.0f - u); break;
    case ImpulseShape::Rumble: {
      // Driven by seconds rather than u, so a longer impulse does not wobble more slowly.
      float x = noiseSeed + static_cast<float>(elapsed) * 12.0f * FrequencyGain;
      shape = std::sin(kPi * u) * 2.0f * SignedPerlinNoise(x, 0.0f);
      break;
    }
    case ImpulseShape::Custom: shape = Custom(CustomImpulseShape, u); break;
  }
  return shape * AmplitudeGain;
}

void FieldCodec<ImpulseDefinition>::Read(const nlohmann::json& v, FieldContext& ctx, ImpulseDefinition& out) {
  if (!v.is_object()) detail::ThrowExpected("an impulse definition object", v);
  // Filled separately and moved out last: a failed read leaves out untouched, and absent keys get
  // the defaults.
  ImpulseDefinition d;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    try {
      if (key == "ImpulseChannel") FieldCodec<int>::Read(*it, ctx, d.ImpulseChannel);
      else if (key == "ImpulseShape") FieldCodec<ImpulseShape>::Read(*it, ctx, d.Shape);
      else if (key == "ImpulseDuration") FieldCodec<float>::Read(*it, ctx, d.ImpulseDuration);
      else if (key == "AmplitudeGain") FieldCodec<float>::Read(*it, ctx, d.AmplitudeGain);
      else if (key == "FrequencyGain") FieldCodec<float>::Read(*it, ctx, d.FrequencyGain);
      else if (key == "CustomImpulseShape") {
        std::vector<glm::vec2> keys;
        FieldCodec<std::vector<glm::vec2>>::Read(*it, ctx, keys);
        d.CustomImpulseShape.clear();
        for (const glm::vec2& k : keys) d.CustomImpulseShape.push_back({k.x, k.y});
      } else throw FieldError("unknown key");
    } catch (const FieldError& e) {
      throw FieldError("impulse definition \"" + key + "\": " + e.what());
    }
  }
  out = std::move(d);
}

nlohmann::json FieldCodec<ImpulseDefinition>::Write(const ImpulseDefinition& v) {
  nlohmann::json keys = nlohmann::json::array();
  for (const CurveKey& k : v.CustomImpulseShape) keys.push_back({k.time, k.value});
  return {{"ImpulseChannel", v.ImpulseChannel},   {"ImpulseShape", FieldCodec<ImpulseShape>::Write(v.Shape)},
          {"ImpulseDuration", v.ImpulseDuration}, {"AmplitudeGain", v.AmplitudeGain},
          {"FrequencyGain", v.FrequencyGain},     {"CustomImpulseShape", keys}};
}

}  // namespace Platform
