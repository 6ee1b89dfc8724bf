// The record descriptions of the camera impulse and noise presets.

#include "effects/bws_impulse_preset.h"
#include "effects/bws_noise_preset.h"

namespace Brightwick::Casual::SDK {

YEWFIELD_RECORD(BwsImpulsePreset) { record.Field("ImpulseDefinition", &BwsImpulsePreset::ImpulseDefinition); }

YEWFIELD_RECORD(BwsNoisePreset) {
  record.Field("Settings", &BwsNoisePreset::Settings);
  record.Field("AmplitudeGain", &BwsNoisePreset::AmplitudeGain);
  record.Field("FrequencyGain", &BwsNoisePreset::FrequencyGain);
}

}  // namespace Brightwick::Casual::SDK
