/*
 * Maps between world space and pixels using the transform's pose and the camera's lens fields, and
 * keeps the engine's list of enabled cameras up to date. The point and ray conversions and the
 * orthographic matrix take the view's size from HalfExtent, which gets its aspect from pixelSize,
 * so setting an off-screen target size changes them all together. The perspective matrix works
 * from the field of view itself and repeats HalfExtent's clamp; the two must stay the same or
 * picking would drift away from what is drawn.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

namespace {
// A field of view outside these cannot project (0 or 180 degrees); it is drawn at the bound.
constexpr float kMinFov = 1e-3f;
constexpr float kMaxFov = 179.0f;
}  // namespace

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  CameraSet* set = Engine::Current().FindSystem<CameraSet>();
  if (!set) return nullptr;
  for (Camera* c : set->cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  if (!Engine::HasCurrent()) return {};
  CameraSet* set = Engine::Current().FindSystem<CameraSet>();
  // The list is returned by value, so a caller can enable or disable cameras while iterating over
  // it.
  return set ? set->cameras : std::vector<Camera*>{};
}

// Appending is what keeps the list in enable order. A camera that is disabled and enabled again
// moves to the back, which can change which tagged camera main() returns.
void Camera::OnEnable() { engine().System<CameraSet>().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(engine().System<CameraSet>().cameras, this); }

glm::ivec2 Camera::pixelSize() const {
  if (targetSize.x > 0 && targetSize.y > 0) return targetSize;
  // At least one pixel each way, so aspect() never divides by zero when the screen has no size.
  return glm::max(engine().screenSize(), glm::ivec2(1));
}

float Camera::aspect() const {
  glm::ivec2 size = pixelSize();
  return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::vec2 Camera::HalfExtent() const {
  if (orthographic) return {orthographicSize * aspect(), orthographicSize};
  // Half the height seen at distance 1: 60 degrees gives tan(30) = 0.577, and on a 540 x 960
  // screen the half width is 0.577 * 0.5625 = 0.325.
  float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, kMinFov, kMaxFov)) * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

glm::mat4 Camera::viewMatrix() const {
  // The pose is built from position and rotation alone, so scaling the object does not distort the
  // view.
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  // A far plane on or before the near one would divide by zero.
  float farPlane = std::max(farClipPlane, nearClipPlane + 1e-3f);
  if (orthographic) {
    glm::vec2 h = HalfExtent();
    return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, kMinFov, kMaxFov)), aspect(), nearClipPlane, farPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
  glm::vec2 size = glm::vec2(pixelSize());
  // Pixels become -1 to 1 across the view: at a width of 540, x = 0 gives -1, 270 gives 0 and 405
  // gives 0.5.
  glm::vec2 ndc = pixel / size * 2.0f - 1.0f;
  glm::vec2 h = HalfExtent();
  glm::quat rot = transform().rotation();
  glm::vec3 eye = transform().position();
  // Orthographic rays are parallel, so the pixel shifts the origin and the direction is the same
  // for the whole view.
  if (orthographic) {
    glm::vec3 origin = eye + rot * glm::vec3(ndc.x * h.x, ndc.y * h.y, nearClipPlane);
    return Ray(origin, rot * glm::vec3(0, 0, 1));
  }
  // A point one unit ahead; scaling it by nearClipPlane puts the origin on the near plane. Away
  // from the centre of the view this vector is longer than 1.
  glm::vec3 local(ndc.x * h.x, ndc.y * h.y, 1.0f);
  return Ray(eye + rot * (local * nearClipPlane), rot * local);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  glm::vec2 h = HalfExtent();
  // Perspective divides by depth. Behind the camera z is negative and x and y come out mirrored,
  // so callers must check the returned z before using them.
  glm::vec2 ndc = orthographic ? glm::vec2(local.x / h.x, local.y / h.y)
                               : glm::vec2(local.x / (local.z * h.x), local.y / (local.z * h.y));
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  glm::vec2 size = glm::vec2(pixelSize());
  return {v.x * size.x, v.y * size.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 size = glm::vec2(pixelSize());
  glm::vec2 ndc = glm::vec2(screen) / size * 2.0f - 1.0f;
  glm::vec2 h = HalfExtent();
  // Multiplying by screen.z undoes the division by depth in WorldToViewportPoint; the orthographic
  // case had none to undo.
  glm::vec3 local = orthographic ? glm::vec3(ndc.x * h.x, ndc.y * h.y, screen.z)
                                 : glm::vec3(ndc.x * h.x * screen.z, ndc.y * h.y * screen.z, screen.z);
  return transform().position() + transform().rotation() * local;
}

YEWFIELD_REGISTER_COMPONENT(Camera) {
  type.Field("backgroundColor", &Camera::backgroundColor);
  type.Field("clearFlags", &Camera::clearFlags);
  type.Field("fieldOfView", &Camera::fieldOfView, FieldBounds::Range(1, 179));
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("orthographic", &Camera::orthographic);
  type.Field("orthographicSize", &Camera::orthographicSize, FieldBounds::AtLeast(0));
  type.Field("depth", &Camera::depth);
  type.Field("cullingMask", &Camera::cullingMask);
  // Whole pixels, written [w, h]; fractions are dropped and negatives count as 0.
  type.Property<glm::vec2>(
      "targetSize", [](const Camera& c) { return glm::vec2(c.targetSize); },
      [](Camera& c, glm::vec2 v) { c.targetSize = glm::ivec2(glm::max(v, glm::vec2(0.0f))); });
  type.Field("targetTexture", &Camera::targetTexture);
}

}  // namespace Platform
