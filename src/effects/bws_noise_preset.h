#pragma once
// BwsNoisePreset: a designer record for the continuous camera noise: the noise profile and the
// two gains the camera's noise component takes when the noise is switched on.
//
// Record file: {"$type": "BwsNoisePreset", "Settings": {"Position": {"X": [{"Amplitude": 0.02,
// "Frequency": 1}]}}, "AmplitudeGain": 5, "FrequencyGain": 10}; "Settings" null for none.

#include <memory>

#include "platform/camera/noise_profile.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct BwsNoisePreset {
  std::shared_ptr<Platform::NoiseProfile> Settings;  // the noise profile
  float AmplitudeGain = 5.0f;
  float FrequencyGain = 10.0f;
};
YEWFIELD_RECORD(BwsNoisePreset);

}  // namespace Brightwick::Casual::SDK
