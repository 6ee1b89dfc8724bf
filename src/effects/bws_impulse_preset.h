#pragma once
// BwsImpulsePreset: a designer record holding one camera impulse definition (its shape,
// duration, channel and gains). Choosing the preset copies the definition into the impulse
// source.
//
// Record file: {"$type": "BwsImpulsePreset", "ImpulseDefinition": {"ImpulseShape": "Recoil",
// "ImpulseDuration": 0.3, "AmplitudeGain": 1}}.

#include "platform/camera/impulse_definition.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct BwsImpulsePreset {
  Platform::ImpulseDefinition ImpulseDefinition;
};
YEWFIELD_RECORD(BwsImpulsePreset);

}  // namespace Brightwick::Casual::SDK
