#pragma once
// SpecificConfigurationProfile: the per-cohort effect, vibration and audio configurations,
// handed to their controllers when the game starts
// (resources/config/specific_configuration_profile.json).

#include "core/audio_config.h"
#include "core/particle_config.h"
#include "core/vibration_config.h"

namespace Brightwick::Casual::SDK {

struct SpecificConfigurationProfile {
  // Qualified: each field is named after its type.
  SDK::ParticleConfig ParticleConfig;
  SDK::VibrationConfig VibrationConfig;
  SDK::AudioConfig AudioConfig;
};
YEWFIELD_RECORD(SpecificConfigurationProfile);

}  // namespace Brightwick::Casual::SDK
