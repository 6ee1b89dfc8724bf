/*
 * Brings each pattern into range and passes it to the current engine's haptic device, stamped with
 * unscaled time.
 */
#include "platform/device/haptics.h"

#include <algorithm>
#include <cmath>

namespace Platform {

int HapticPattern::DurationMs() const {
  int total = 0;
  for (const HapticPulse& p : pulses) total += p.durationMs;
  return total;
}

void HapticsSystem::Play(const HapticPattern& pattern, const std::string& name) {
  if (!_device) return;
  // The caller's pattern is const, so the limits are applied to a copy.
  HapticPattern safe = pattern;
  for (HapticPulse& p : safe.pulses) {
    p.durationMs = std::clamp(p.durationMs, 0, 5000);
    // std::clamp would let NaN through, so it becomes 0, a pause.
    p.strength = std::isnan(p.strength) ? 0.0f : std::clamp(p.strength, 0.0f, 1.0f);
  }
  _device->Play(safe, name, _engine.clock().unscaledTime);
}

void Haptics::Play(const HapticPattern& pattern, const std::string& name) {
  Engine::Current().System<HapticsSystem>().Play(pattern, name);
}

}  // namespace Platform
