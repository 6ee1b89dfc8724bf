#pragma once
// LongVibration: pulses one haptic pattern at a fixed interval for a limited time. The owner
// calls OnUpdate_Vibrate every frame; pulses go through VibrationController::Vibrate (so the
// vibration switch holds) and are skipped when the scene has no controller.
//
// Per update, while active: past the duration it stops; otherwise, once the time since the
// last pulse is strictly above the interval, it pulses and restarts that count; then both
// timers advance by the frame time. So the first pulse comes one interval after Activate,
// not at once, and at a steady 50 frames a second a 5 s / 0.2 s set-up pulses on every 11th
// update, 22 times, and goes idle on its 252nd update.

#include "effects/haptic_type.h"

namespace Brightwick::Casual::SDK {

class LongVibration {
 public:
  LongVibration() = default;
  LongVibration(float vibroTimerMax, float vibroFrequencyTimerMax, HapticType haptic);

  // Stores the three values; idle, both timers at 0.
  void Setup(float vibroTimerMax, float vibroFrequencyTimerMax, HapticType haptic);
  void Activate();  // both timers to 0, active
  void Reset();     // idle, both timers to 0
  // One frame of the rhythm (the frame time is the engine's); nothing while idle.
  void OnUpdate_Vibrate();
  // The same with an explicit frame time, for owners that keep their own clock.
  void OnUpdate_Vibrate(float deltaTime);

  bool IsActive() const { return _isActive; }

 private:
  float _currentVibroTimer = 0;               // seconds since Activate
  float _currentVibroTimerMax = 5;            // total duration
  float _currentVibroFrequencyTimer = 0;      // seconds since the last pulse
  float _currentVibroFrequencyTimerMax = 0.2f;  // interval between pulses
  HapticType _haptic = HapticType::LightImpact;
  bool _isActive = false;
};

}  // namespace Brightwick::Casual::SDK
