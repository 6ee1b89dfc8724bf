/*
 * Turns touches and scrolling into yaw, pitch and distance, and derives the object's pose from
 * them. LateUpdate sends a drag to Orbit and a pinch or scroll to Zoom, then calls Apply even when
 * there was no input, so changes made to the fields by other code take effect and direct edits to
 * the transform are overwritten.
 */
#include "platform/camera/free_camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Platform {

void FreeCameraController::Orbit(const glm::vec2& pixels) {
  yaw = std::fmod(yaw + pixels.x * orbitDegreesPerPixel, 360.0f);
  // y points up, so a downward drag is negative and the subtraction increases the pitch.
  pitch = std::clamp(pitch - pixels.y * orbitDegreesPerPixel, minPitch, maxPitch);
}

void FreeCameraController::Zoom(float factor) {
  // Written as a negation so that NaN is rejected along with zero and negatives.
  if (!(factor > 0)) return;
  // std::clamp needs ordered bounds; if maxDistance is below minDistance, minDistance wins.
  distance = std::clamp(distance * factor, minDistance, std::max(minDistance, maxDistance));
}

void FreeCameraController::Apply() {
  glm::quat rotation = EulerToQuat({pitch, yaw, 0.0f});
  glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  transform().SetPositionAndRotation(target - forward * distance, rotation);
}

void FreeCameraController::LateUpdate() {
  const InputState& input = engine().input();
  const auto& touches = input.touches();
  if (touches.size() >= 2) {
    float span = glm::length(touches[0].position - touches[1].position);
    // The first frame of a pinch only sets the span the next frames compare with.
    if (_pinchSpan > 0 && span > 0) Zoom(_pinchSpan / span);
    _pinchSpan = span;
  } else {
    _pinchSpan = 0;
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) Orbit(touches[0].deltaPosition);
  }
  glm::vec2 scroll = input.scrollDelta();
  // Notches compound: two give 0.9 * 0.9 = 0.81, and one the other way gives about 1.11.
  if (scroll.y != 0) Zoom(std::pow(zoomPerNotch, scroll.y));
  Apply();
}

YEWFIELD_REGISTER_COMPONENT(FreeCameraController) {
  type.Field("target", &FreeCameraController::target);
  type.Field("distance", &FreeCameraController::distance);
  type.Field("yaw", &FreeCameraController::yaw);
  type.Field("pitch", &FreeCameraController::pitch);
  type.Field("orbitDegreesPerPixel", &FreeCameraController::orbitDegreesPerPixel);
  type.Field("zoomPerNotch", &FreeCameraController::zoomPerNotch);
  type.Field("minDistance", &FreeCameraController::minDistance);
  type.Field("maxDistance", &FreeCameraController::maxDistance);
  type.Field("minPitch", &FreeCameraController::minPitch);
  type.Field("maxPitch", &FreeCameraController::maxPitch);
}

}  // namespace Platform
