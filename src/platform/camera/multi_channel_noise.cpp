/*
 * Samples the noise profile at the component's own noise clock and scales the six axes by
 * AmplitudeGain. Offset only reads that clock, so calling it twice without an Advance gives the
 * same result.
 */
#include "platform/camera/multi_channel_noise.h"

#include "platform/type_registry.h"

namespace Platform {

void MultiChannelNoise::Offset(glm::vec3& position, glm::vec3& rotationDegrees) const {
  position = glm::vec3(0.0f);
  rotationDegrees = glm::vec3(0.0f);
  // The outputs are already zeroed, so a missing profile leaves no stale offset.
  if (!_profile) return;
  _profile->Evaluate(_noiseTime, position, rotationDegrees);
  position *= AmplitudeGain;
  rotationDegrees *= AmplitudeGain;
}

YEWFIELD_REGISTER_COMPONENT(MultiChannelNoise) {
  type.Property<std::shared_ptr<NoiseProfile>>(
      "NoiseProfile", [](const MultiChannelNoise& n) { return n.noiseProfile(); },
      [](MultiChannelNoise& n, std::shared_ptr<NoiseProfile> p) { n.SetNoiseProfile(std::move(p)); });
  type.Field("AmplitudeGain", &MultiChannelNoise::AmplitudeGain);
  type.Field("FrequencyGain", &MultiChannelNoise::FrequencyGain);
}

}  // namespace Platform
