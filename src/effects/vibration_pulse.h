#pragma once
// One pulse of a vibration timer: through the scene's VibrationController (so the switch
// holds); nothing when the scene has none.

#include "effects/haptic_type.h"

namespace Brightwick::Casual::SDK::detail {

void PulseVibration(HapticType type);

}  // namespace Brightwick::Casual::SDK::detail
