#pragma once
// VibrationConfig: the haptic patterns of the game's feedback moments.

#include "effects/haptic_type.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct VibrationConfig {
  HapticType CoinsCollectVibration = HapticType::MediumImpact;  // a coin or key collected
  HapticType FailureVibration = HapticType::HeavyImpact;        // a level failed
  HapticType SkinSelectorVibration = HapticType::Selection;     // skin selector and grass cut
};
YEWFIELD_RECORD(VibrationConfig);

}  // namespace Brightwick::Casual::SDK
