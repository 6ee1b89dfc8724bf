#pragma once
// A noise profile: for each of the six axes of a camera's shake (position X, Y, Z in the
// camera's own frame, rotation X, Y, Z in degrees) a list of layered channels, each a smooth
// random signal of its own amplitude and frequency. An axis's value is the sum of its
// channels. A profile is an asset: noise components hold it by shared_ptr, and clearing it
// stops the noise.
//
// JSON form: {"Position": {"X": [{"Amplitude": 0.1, "Frequency": 1}], "Y": [...], "Z": [...]},
//             "Rotation": {"X": [...], ...}}; every key optional, "Constant": true for a
// pure cosine instead of noise.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/field_codec.h"

namespace Platform {

struct NoiseChannel {
  float Amplitude = 0.0f;  // peak to peak: the value stays within about ±Amplitude / 2
  float Frequency = 0.0f;  // cycles per second of noise time
  bool Constant = false;   // a cosine of that frequency rather than noise
};

struct NoiseProfile {
  std::array<std::vector<NoiseChannel>, 3> Position;
  std::array<std::vector<NoiseChannel>, 3> Rotation;

  // The six axes at a point of noise time; zero for every axis at time 0 unless a channel is
  // Constant. The same time always gives the same values.
  void Evaluate(double time, glm::vec3& position, glm::vec3& rotationDegrees) const;
};

template <>
struct FieldCodec<NoiseProfile> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, NoiseProfile& out);
  static nlohmann::json Write(const NoiseProfile& v);
};

// A profile field: an inline profile, or null for none.
template <>
struct FieldCodec<std::shared_ptr<NoiseProfile>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, std::shared_ptr<NoiseProfile>& out);
  static nlohmann::json Write(const std::shared_ptr<NoiseProfile>& v);
};

}  // namespace Platform
