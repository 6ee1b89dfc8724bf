/*
 * Counts two timers up each update, one for the whole duration and one for the gap between pulses.
 * Setup leaves the object idle, so Activate has to follow it; calling Activate again restarts the
 * full duration.
 */
#include "effects/long_vibration.h"

#include "effects/vibration_pulse.h"
#include "platform/time.h"

namespace Brightwick::Casual::SDK {

LongVibration::LongVibration(float vibroTimerMax, float vibroFrequencyTimerMax, HapticType haptic) {
  Setup(vibroTimerMax, vibroFrequencyTimerMax, haptic);
}

void LongVibration::Setup(float vibroTimerMax, float vibroFrequencyTimerMax, HapticType haptic) {
  _currentVibroTimerMax = vibroTimerMax;
  _currentVibroFrequencyTimerMax = vibroFrequencyTimerMax;
  _haptic = haptic;
  _isActive = false;
  _currentVibroTimer = 0;
  _currentVibroFrequencyTimer = 0;
}

void LongVibration::Activate() {
  _currentVibroTimer = 0;
  _currentVibroFrequencyTimer = 0;
  _isActive = true;
}

void LongVibration::Reset() {
  _isActive = false;
  _currentVibroTimer = 0;
  _currentVibroFrequencyTimer = 0;
}

void LongVibration::OnUpdate_Vibrate() { OnUpdate_Vibrate(Platform::Time::deltaTime()); }

void LongVibration::OnUpdate_Vibrate(float deltaTime) {
  if (!_isActive) return;
  // Tested before the interval, so the update that finds the duration over sends no last pulse.
  if (_currentVibroTimer > _currentVibroTimerMax) {
    _isActive = false;
    return;
  }
  if (_currentVibroFrequencyTimer > _currentVibroFrequencyTimerMax) {
    // Set to zero, not reduced by the interval, so the overshoot is lost: at 0.15 s a frame a 0.2
    // s interval pulses every 0.3 s.
    _currentVibroFrequencyTimer = 0;
    detail::PulseVibration(_haptic);
  }
  _currentVibroTimer += deltaTime;
  _currentVibroFrequencyTimer += deltaTime;
}

}  // namespace Brightwick::Casual::SDK
