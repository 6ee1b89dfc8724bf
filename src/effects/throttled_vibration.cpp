/*
 * Limits how often a continuously working tool pulses.
 */
#include "effects/throttled_vibration.h"

#include "effects/vibration_pulse.h"
#include "platform/time.h"

namespace Brightwick::Casual::SDK {

bool ThrottledVibration::Vibrate() { return Vibrate(Platform::Time::deltaTime()); }

bool ThrottledVibration::Vibrate(float deltaTime) {
  bool pulsed = false;
  if (_vibroCounter >= FreqVibr) {
    // Cleared, not reduced by FreqVibr, so a long frame gives one pulse and its excess is dropped.
    _vibroCounter = 0;
    detail::PulseVibration(hapticType);
    pulsed = true;
  }
  _vibroCounter += deltaTime;
  return pulsed;
}

}  // namespace Brightwick::Casual::SDK
