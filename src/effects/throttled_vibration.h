#pragma once
// ThrottledVibration: the vibration of a tool that works continuously (engraver, paint tool,
// grass saw, grass filling). The owner calls Vibrate on every frame in which it works: when
// the counter has reached FreqVibr it restarts and one pulse goes through
// VibrationController::Vibrate; then the frame time is added (also on the pulsing call). So
// the first call after creation never vibrates, and at a steady 60 frames a second with
// FreqVibr 0.1 the pulses come on calls 7, 13, 19, ... (single-precision counting).
//
// Tools carry it as a member and register FreqVibr and hapticType as their own fields.

#include "effects/haptic_type.h"

namespace Brightwick::Casual::SDK {

struct ThrottledVibration {
  float FreqVibr = 0.1f;                          // seconds between pulses
  HapticType hapticType = HapticType::LightImpact;  // pattern of each pulse
  float _vibroCounter = 0;                        // seconds counted since the last pulse

  // One working frame (the engine's frame time). True when it pulsed.
  bool Vibrate();
  // The same with an explicit frame time.
  bool Vibrate(float deltaTime);
};

}  // namespace Brightwick::Casual::SDK
