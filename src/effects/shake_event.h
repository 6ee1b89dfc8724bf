#pragma once
// ShakeEvent: one live shake made from a ShakePreset. Each frame its owner (the shake
// controller) steps it: the remaining time falls, the point in the noise field moves on at
// the preset's frequency, and Noise becomes the Perlin value there, centred, scaled by the
// amplitude and weighted by the preset's curve at the event's age. The hold shake (IsLong)
// never ages: its weight is read at a random age in [0.01, 0.3] every frame.
//
// An event made from no preset stays empty: it is not alive and steps to nothing.

#include <memory>

#include <glm/glm.hpp>

#include "effects/shake_preset.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace Brightwick::Casual::SDK {

class ShakeEvent {
 public:
  explicit ShakeEvent(std::shared_ptr<const ShakePreset> preset, bool isLong = false);

  glm::vec3 Noise{0.0f};                       // this frame's shake value
  Platform::Ref<Platform::Transform> ShakedTransform;  // shaken on its own instead of the common shake

  bool IsLong() const { return _isLong; }
  ShakePreset::Target Target() const { return _shakePreset ? _shakePreset->target : ShakePreset::Target::Position; }
  bool IsAlive() const { return _timeRemaining > 0.0f; }
  float timeRemaining() const { return _timeRemaining; }

  // One frame of deltaTime seconds: ages the event and computes Noise.
  void Update(float deltaTime);
  // Writes Noise into the transform: as its local position (rotation zero) for Position, as
  // its local Euler angles in degrees (position zero) for Rotation.
  void ShakeTransform(Platform::Transform& transform) const;
  // ShakeTransform(ShakedTransform), when that transform is still there.
  void ShakeInnerTransform() const;

 private:
  float _duration = 0.0f;
  float _timeRemaining = 0.0f;
  std::shared_ptr<const ShakePreset> _shakePreset;
  glm::vec3 _noiseOffset{0.0f};  // position in the noise field, one coordinate per axis
  bool _isLong = false;
};

}  // namespace Brightwick::Casual::SDK
