/*
 * Keeps the running impulses, each with its start time and noise seed, and sums their displacement
 * on demand.
 */
#include "platform/camera/impulse_manager.h"

namespace Platform {

// Start stamps and later readings are subtracted from each other, so both must come from this one
// clock.
double ImpulseManager::Now() const { return ignoreTimeScale ? _engine.clock().unscaledTime : _engine.clock().time; }

void ImpulseManager::Add(const ImpulseDefinition& definition, const glm::vec3& velocity) {
  float seed = definition.Shape == ImpulseShape::Rumble ? _engine.random().Range(0.0f, 200.0f) : 0.0f;
  // The definition is stored by value, so editing the source's definition later does not alter an
  // impulse in flight.
  _impulses.push_back({definition, velocity, Now(), seed});
}

glm::vec3 ImpulseManager::Displacement(int channelMask) const {
  glm::vec3 sum(0.0f);
  double now = Now();
  for (const Impulse& i : _impulses) {
    if ((i.definition.ImpulseChannel & channelMask) == 0) continue;
    float value = i.definition.Value(now - i.start, i.noiseSeed);
    if (value != 0.0f) sum += i.velocity * value;
  }
  return sum;
}

void ImpulseManager::OnPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame) return;
  double now = Now();
  std::erase_if(_impulses, [now](const Impulse& i) { return i.definition.IsOver(now - i.start); });
}

}  // namespace Platform
