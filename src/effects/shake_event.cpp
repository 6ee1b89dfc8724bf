/*
 * Computes the motion of one shake and writes it to a transform. Update leaves its result in
 * Noise, which the two Shake methods only read, so it must run before them in a frame.
 */
#include "effects/shake_event.h"

#include "platform/math/perlin.h"
#include "platform/random.h"

namespace Brightwick::Casual::SDK {

using Platform::PerlinNoise;
using Platform::Random;

ShakeEvent::ShakeEvent(std::shared_ptr<const ShakePreset> preset, bool isLong) : _isLong(isLong) {
  if (!preset) return;
  _shakePreset = std::move(preset);
  _duration = _timeRemaining = _shakePreset->duration;
  // Random starting points keep events made from the same preset from moving in step.
  _noiseOffset = {Random::Range(0.0f, 32.0f), Random::Range(0.0f, 32.0f), Random::Range(0.0f, 32.0f)};
}

void ShakeEvent::Update(float deltaTime) {
  if (!_shakePreset) return;
  const ShakePreset& p = *_shakePreset;
  _timeRemaining -= deltaTime;
  _noiseOffset += glm::vec3(deltaTime * p.frequency);
  Noise = {PerlinNoise(_noiseOffset.x, 0.0f), PerlinNoise(_noiseOffset.y, 1.0f), PerlinNoise(_noiseOffset.z, 2.0f)};
  // Centring lets the shake go both ways: noise 0.75 with amplitude 2 gives 0.5, noise 0.25 gives
  // -0.5.
  Noise = (Noise - glm::vec3(0.5f)) * p.amplitude;
  // Stays at 1 for a zero duration, which avoids dividing by it. Otherwise 0.4 s left of 0.5 s
  // gives age 0.2.
  float age = 1.0f;
  if (_isLong)
    age = Random::Range(0.01f, 0.3f);
  else if (_duration > 0.0f)
    age = 1.0f - _timeRemaining / _duration;
  Noise *= p.blendOverLifetime.Evaluate(age);
}

void ShakeEvent::ShakeTransform(Platform::Transform& transform) const {
  if (Target() == ShakePreset::Target::Rotation) {
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalEulerAngles(Noise);
  } else {
    transform.SetLocalPosition(Noise);
    transform.SetLocalEulerAngles(glm::vec3(0.0f));
  }
}

void ShakeEvent::ShakeInnerTransform() const {
  if (Platform::Transform* t = ShakedTransform.Get()) ShakeTransform(*t);
}

}  // namespace Brightwick::Casual::SDK
