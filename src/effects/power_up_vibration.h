#pragma once
// PowerUpVibration: pulses one haptic pattern at an interval that follows a power value along
// a straight line (EquationOfLine from (minPower, interval at min) to (maxPower, interval at
// max)). The owner calls OnUpdate_SetupPower every frame with the current power; pulses go
// through VibrationController::Vibrate and are skipped when the scene has no controller.
//
// Per update, while active: the interval for this power is computed; when it is below the
// time since the last pulse, it pulses and restarts that count; then the count advances by
// the frame time. The default set-up (0..100 power, 0.15 s..0.01 s) pulses about every
// 0.15 s at power 0 and every frame at power 100.

#include "effects/equation_of_line.h"
#include "effects/haptic_type.h"

namespace Brightwick::Casual::SDK {

class PowerUpVibration {
 public:
  PowerUpVibration();  // Setup(0, 100, 0.15, 0.01, LightImpact)
  PowerUpVibration(float minPower, float maxPower, float defaultPrintVibroTimerMin, float defaultPrintVibroTimerMax,
                   HapticType haptic);

  // Idle; stores the intervals and the pattern, builds the line; the pulse count at 0.
  void Setup(float minPower, float maxPower, float defaultPrintVibroTimerMin, float defaultPrintVibroTimerMax,
             HapticType haptic);
  void Activate();  // active, the pulse count at 0
  void Reset();     // idle, the pulse count at 0
  // One frame at this power (the frame time is the engine's); nothing while idle.
  void OnUpdate_SetupPower(float power);
  // The same with an explicit frame time.
  void OnUpdate_SetupPower(float power, float deltaTime);

  bool IsActive() const { return _isActive; }
  // The interval the last update computed.
  float currentInterval() const { return _currentVibroTimerMax; }

 private:
  EquationOfLine _equationOfLinePrintVibro;
  float _currentVibroTimer = 0;         // seconds since the last pulse
  float _currentVibroTimerMax = 0;      // pulse interval for the current power
  float _defaultVibroTimerMin = 0.15f;  // interval at the lowest power
  float _defaultVibroTimerMax = 0.01f;  // interval at the highest power
  HapticType _haptic = HapticType::LightImpact;
  bool _isActive = false;
};

}  // namespace Brightwick::Casual::SDK
