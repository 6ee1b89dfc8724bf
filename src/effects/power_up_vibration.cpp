/*
 * Turns a changing power value into a train of haptic pulses. Both constructors run Setup, which
 * leaves the object idle, so updates do nothing until Activate; Reset idles it again but keeps the
 * line and the pattern. The interval is worked out anew on each active update, so a change of
 * power counts even partway through a wait.
 */
#include "effects/power_up_vibration.h"

#include "effects/vibration_pulse.h"
#include "platform/time.h"

namespace Brightwick::Casual::SDK {

PowerUpVibration::PowerUpVibration() { Setup(0, 100, 0.15f, 0.01f, HapticType::LightImpact); }

PowerUpVibration::PowerUpVibration(float minPower, float maxPower, float defaultPrintVibroTimerMin,
                                   float defaultPrintVibroTimerMax, HapticType haptic) {
  Setup(minPower, maxPower, defaultPrintVibroTimerMin, defaultPrintVibroTimerMax, haptic);
}

void PowerUpVibration::Setup(float minPower, float maxPower, float defaultPrintVibroTimerMin,
                             float defaultPrintVibroTimerMax, HapticType haptic) {
  _isActive = false;
  _defaultVibroTimerMin = defaultPrintVibroTimerMin;
  _defaultVibroTimerMax = defaultPrintVibroTimerMax;
  _haptic = haptic;
  _equationOfLinePrintVibro = EquationOfLine(minPower, maxPower, defaultPrintVibroTimerMin, defaultPrintVibroTimerMax);
  _currentVibroTimer = 0;
}

void PowerUpVibration::Activate() {
  _isActive = true;
  _currentVibroTimer = 0;
}

void PowerUpVibration::Reset() {
  _isActive = false;
  _currentVibroTimer = 0;
}

void PowerUpVibration::OnUpdate_SetupPower(float power) { OnUpdate_SetupPower(power, Platform::Time::deltaTime()); }

void PowerUpVibration::OnUpdate_SetupPower(float power, float deltaTime) {
  if (!_isActive) return;
  _currentVibroTimerMax = _equationOfLinePrintVibro.GetValue(power);
  if (_currentVibroTimerMax < _currentVibroTimer) {
    _currentVibroTimer = 0;
    detail::PulseVibration(_haptic);
  }
  // Added after the test: with an interval of 0.01 s and frames of 0.016 s, the first update after
  // Activate only counts and each later one pulses.
  _currentVibroTimer += deltaTime;
}

}  // namespace Brightwick::Casual::SDK
