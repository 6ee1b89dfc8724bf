#pragma once
// A free camera for looking at one thing from every side (the sandbox of `yewfield --sample`):
// the object orbits `target` at `distance`, turned by `yaw` about the world's up and tilted
// down by `pitch`. Dragging one finger (or the mouse) orbits: right turns the view around
// the target, down raises the camera. Pinching two fingers or turning the mouse wheel zooms.
// The pose is written in LateUpdate, after everything else that frame has moved.
//
// Template fields: "target", "distance", "yaw", "pitch", "orbitDegreesPerPixel",
// "zoomPerNotch", "minDistance", "maxDistance", "minPitch", "maxPitch".

#include <glm/glm.hpp>

#include "platform/component.h"

namespace Platform {

class FreeCameraController : public Component {
 public:
  glm::vec3 target{0.0f};
  float distance = 6.0f;              // metres from the target
  float yaw = 0.0f;                   // degrees; 0 looks along +Z
  float pitch = 25.0f;                // degrees; positive looks down at the target
  float orbitDegreesPerPixel = 0.3f;
  float zoomPerNotch = 0.9f;          // distance factor per wheel notch toward the player
  float minDistance = 0.5f;
  float maxDistance = 100.0f;
  float minPitch = -85.0f;
  float maxPitch = 85.0f;

  // Turns the orbit by a drag of `pixels` (screen pixels, y up).
  void Orbit(const glm::vec2& pixels);
  // Multiplies the distance (below 1 comes closer), within the limits.
  void Zoom(float factor);
  // Puts the object where yaw, pitch and distance say.
  void Apply();

  void Awake() override { Apply(); }
  void LateUpdate() override;

 private:
  float _pinchSpan = 0;  // finger distance of the previous frame's pinch; 0 when none
};

}  // namespace Platform
