#pragma once
// SpecificConfigurationProfile: the per-cohort effect, vibration and audio configurations,
// handed to their controllers when the game starts.

#include "core/audio_config.h"
#include "core/particle_config.h"
#include "core/vibration_config.h"

namespace Brightwick::Casual::SDK {

struct SpecificConfigurationProfile {
  // Qualified: each field is named after its type.
  SDK::ParticleConfig ParticleConfig;
  SDK::VibrationConfig VibrationConfig;
  SDK::AudioConfig AudioConfig;

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit&& visit) {
    visit("ParticleConfig", self.ParticleConfig);
    visit("VibrationConfig", self.VibrationConfig);
    visit("AudioConfig", self.AudioConfig);
  }
};

}  // namespace Brightwick::Casual::SDK
