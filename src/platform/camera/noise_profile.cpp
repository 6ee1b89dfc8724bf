/*
 * Evaluates layered noise profiles and converts them to and from JSON. Evaluate sums the channels
 * of each axis as a pure function of time, with no state kept between calls. Reading goes from
 * profile to group to axis to channel and throws FieldError at the first bad entry, naming where
 * it is; writing follows the same nesting.
 */
#include "platform/camera/noise_profile.h"

#include <cmath>

#include "platform/math/circle_constants.h"
#include "platform/math/perlin.h"

namespace Platform {

namespace {


// Axes are numbered 0 to 5, position before rotation, and each has a block of 16 noise rows: layer
// 2 of rotation X (axis 3) reads row 3 x 16 + 2 = 50. The k % 16 keeps a layer from running into
// the next axis's block. No channels gives 0.
float AxisValue(const std::vector<NoiseChannel>& channels, double time, int axis) {
  float sum = 0.0f;
  for (size_t k = 0; k < channels.size(); ++k) {
    const NoiseChannel& c = channels[k];
    double t = time * static_cast<double>(c.Frequency);
    if (c.Constant) {
      // Half the amplitude, because Amplitude is peak to peak: 0.1 swings between -0.05 and 0.05,
      // starting at 0.05 at time 0.
      sum += c.Amplitude * 0.5f * static_cast<float>(std::cos(t * kTwoPiDouble));
    } else {
      // Every axis and layer reads its own row of the field, so no two move together. The
      // field repeats every 256 units; wrapping in double keeps float precision over hours.
      float x = static_cast<float>(std::fmod(t, 256.0));
      sum += c.Amplitude * SignedPerlinNoise(x, static_cast<float>(axis * 16 + static_cast<int>(k % 16)));
    }
  }
  return sum;
}

// Indexed by axis number; the order must match the mapping of names to 0, 1, 2 in ReadAxes.
const char* const kAxes[3] = {"X", "Y", "Z"};

// Axes missing from the group keep what out already holds, which is empty for the fresh profile
// Read passes in. The channels of an axis are collected first and then replace its list as a
// whole.
void ReadAxes(const nlohmann::json& group, const char* groupName, std::array<std::vector<NoiseChannel>, 3>& out) {
  if (!group.is_object()) throw FieldError(std::string("noise \"") + groupName + "\": expected an object of X, Y, Z");
  for (auto it = group.begin(); it != group.end(); ++it) {
    int axis = it.key() == "X" ? 0 : it.key() == "Y" ? 1 : it.key() == "Z" ? 2 : -1;
    std::string where = std::string("noise \"") + groupName + "/" + it.key() + "\"";
    if (axis < 0) throw FieldError(where + ": unknown axis (X, Y or Z)");
    if (!it->is_array()) throw FieldError(where + ": expected an array of channels");
    std::vector<NoiseChannel> channels;
    for (const auto& c : *it) {
      if (!c.is_object()) throw FieldError(where + ": a channel must be an object");
      NoiseChannel channel;
      for (auto f = c.begin(); f != c.end(); ++f) {
        // A known field with the wrong JSON type fails its test and falls through to the final
        // throw, so that error covers both unknown names and bad types.
        if (f.key() == "Amplitude" && f->is_number()) channel.Amplitude = f->get<float>();
        else if (f.key() == "Frequency" && f->is_number()) channel.Frequency = f->get<float>();
        else if (f.key() == "Constant" && f->is_boolean()) channel.Constant = f->get<bool>();
        else throw FieldError(where + ": bad channel field \"" + f.key() + "\" (" + JsonTypeName(*f) + ")");
      }
      channels.push_back(channel);
    }
    out[static_cast<size_t>(axis)] = std::move(channels);
  }
}

nlohmann::json WriteAxes(const std::array<std::vector<NoiseChannel>, 3>& axes) {
  nlohmann::json j = nlohmann::json::object();
  for (size_t a = 0; a < 3; ++a) {
    nlohmann::json list = nlohmann::json::array();
    for (const NoiseChannel& c : axes[a])
      list.push_back({{"Amplitude", c.Amplitude}, {"Frequency", c.Frequency}, {"Constant", c.Constant}});
    j[kAxes[a]] = list;
  }
  return j;
}

}  // namespace

void NoiseProfile::Evaluate(double time, glm::vec3& position, glm::vec3& rotationDegrees) const {
  for (int a = 0; a < 3; ++a) {
    position[a] = AxisValue(Position[static_cast<size_t>(a)], time, a);
    // The + 3 moves rotation to noise rows of its own; without it rotation X would follow position
    // X when their channels match.
    rotationDegrees[a] = AxisValue(Rotation[static_cast<size_t>(a)], time, a + 3);
  }
}

void FieldCodec<NoiseProfile>::Read(const nlohmann::json& v, FieldContext&, NoiseProfile& out) {
  if (!v.is_object()) detail::ThrowExpected("a noise profile object", v);
  // Errors throw before the final move, so out changes only when the whole profile was read.
  NoiseProfile profile;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() == "Position") ReadAxes(*it, "Position", profile.Position);
    else if (it.key() == "Rotation") ReadAxes(*it, "Rotation", profile.Rotation);
    else throw FieldError("unknown noise profile key \"" + it.key() + "\" (Position or Rotation)");
  }
  out = std::move(profile);
}

nlohmann::json FieldCodec<NoiseProfile>::Write(const NoiseProfile& v) {
  return {{"Position", WriteAxes(v.Position)}, {"Rotation", WriteAxes(v.Rotation)}};
}

void FieldCodec<std::shared_ptr<NoiseProfile>>::Read(const nlohmann::json& v, FieldContext& ctx,
                                                     std::shared_ptr<NoiseProfile>& out) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  // A new object per read: other holders of the old profile keep it unchanged.
  auto profile = std::make_shared<NoiseProfile>();
  FieldCodec<NoiseProfile>::Read(v, ctx, *profile);
  out = std::move(profile);
}

nlohmann::json FieldCodec<std::shared_ptr<NoiseProfile>>::Write(const std::shared_ptr<NoiseProfile>& v) {
  return v ? FieldCodec<NoiseProfile>::Write(*v) : nlohmann::json(nullptr);
}

}  // namespace Platform
