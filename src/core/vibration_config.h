#pragma once
// VibrationConfig: the haptic patterns of the game's feedback moments.

#include "effects/haptic_type.h"

namespace Brightwick::Casual::SDK {

struct VibrationConfig {
  HapticType CoinsCollectVibration = HapticType::MediumImpact;  // a coin or key collected
  HapticType FailureVibration = HapticType::HeavyImpact;        // a level failed
  HapticType SkinSelectorVibration = HapticType::Selection;     // skin selector and grass cut

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit&& visit) {
    visit("CoinsCollectVibration", self.CoinsCollectVibration);
    visit("FailureVibration", self.FailureVibration);
    visit("SkinSelectorVibration", self.SkinSelectorVibration);
  }
};

}  // namespace Brightwick::Casual::SDK
