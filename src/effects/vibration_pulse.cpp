/*
 * Checks that a controller exists before fetching it, so a pulse without one is dropped.
 */
#include "effects/vibration_pulse.h"

#include "effects/vibration_controller.h"

namespace Brightwick::Casual::SDK::detail {

void PulseVibration(HapticType type) {
  if (VibrationController::InstanceExist()) VibrationController::Instance()->Vibrate(type);
}

}  // namespace Brightwick::Casual::SDK::detail
