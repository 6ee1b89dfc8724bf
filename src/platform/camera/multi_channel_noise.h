#pragma once
// Continuous shake of a virtual camera: the noise profile's six axes, scaled by
// AmplitudeGain, read at a noise clock that runs at FrequencyGain times game time while the
// camera is live. It sits on the virtual camera's object; the camera brain advances it and
// puts its offset on top of the camera's pose (position in the camera's own frame, rotation
// in degrees after the camera's rotation).
//
// No profile (ClearNoiseProfile) means no noise at all: the brain then adds nothing, not even
// a zero, so the camera sits exactly on its pose. The gains stay as they are.
//
// Template fields: "NoiseProfile" (noise_profile.h form, or null), "AmplitudeGain",
// "FrequencyGain".

#include <memory>

#include <glm/glm.hpp>

#include "platform/camera/noise_profile.h"
#include "platform/component.h"

namespace Platform {

class MultiChannelNoise : public Component {
 public:
  float AmplitudeGain = 1.0f;
  float FrequencyGain = 1.0f;

  const std::shared_ptr<NoiseProfile>& noiseProfile() const { return _profile; }
  void SetNoiseProfile(std::shared_ptr<NoiseProfile> profile) { _profile = std::move(profile); }
  void ClearNoiseProfile() { _profile = nullptr; }
  // Enabled on an active object with a profile.
  bool HasNoise() const { return _profile && isActiveAndEnabled(); }

  // Moves the noise clock on by deltaSeconds x FrequencyGain.
  void Advance(double deltaSeconds) { _noiseTime += deltaSeconds * static_cast<double>(FrequencyGain); }
  // This moment's offsets; both zero without a profile.
  void Offset(glm::vec3& position, glm::vec3& rotationDegrees) const;
  double noiseTime() const { return _noiseTime; }

 private:
  std::shared_ptr<NoiseProfile> _profile;
  double _noiseTime = 0.0;
};

}  // namespace Platform
