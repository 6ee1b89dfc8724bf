/*
 * Computes virtual camera poses and chooses which camera is live. Enabling a camera adds it to the
 * engine's VirtualCameraSet and disabling removes it; Live then scans that set by Priority and
 * activation serial. Lens values are registered as separate properties although they sit together
 * in one struct.
 */
#include "platform/camera/virtual_camera.h"

#include <algorithm>

#include "platform/camera/multi_channel_noise.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Platform {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = glm::mix(a.position, b.position, t);
  // Normalised again so that rounding in the slerp does not leave a rotation of slightly wrong
  // length.
  s.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
  s.lens.FieldOfView = glm::mix(a.lens.FieldOfView, b.lens.FieldOfView, t);
  s.lens.OrthographicSize = glm::mix(a.lens.OrthographicSize, b.lens.OrthographicSize, t);
  s.lens.NearClipPlane = glm::mix(a.lens.NearClipPlane, b.lens.NearClipPlane, t);
  s.lens.FarClipPlane = glm::mix(a.lens.FarClipPlane, b.lens.FarClipPlane, t);
  return s;
}

// Follow is applied before LookAt, so the aim is taken from the position the camera has just moved
// to; the other order would aim from the old place.
CameraState VirtualCamera::UpdateState() {
  Transform& t = transform();
  if (Transform* target = Follow.Get()) t.SetPosition(target->position() + FollowOffset);
  if (Transform* target = LookAt.Get()) {
    glm::vec3 towards = target->position() - t.position();
    // Compares squared length, so a target within about 1e-6 units gives no usable direction and
    // the rotation stays as it is.
    if (glm::dot(towards, towards) > 1e-12f) t.SetRotation(LookRotation(towards));
  }
  return State();
}

CameraState VirtualCamera::State() const {
  return {transform().position(), transform().rotation(), Lens};
}

MultiChannelNoise* VirtualCamera::noise() const { return GetComponent<MultiChannelNoise>(); }

MultiChannelNoise& VirtualCamera::GetOrAddNoise() {
  if (MultiChannelNoise* n = noise()) return *n;
  return gameObject().AddComponent<MultiChannelNoise>();
}

void VirtualCamera::OnEnable() { engine().System<VirtualCameraSet>().Add(*this); }

void VirtualCamera::OnDisable() { engine().System<VirtualCameraSet>().Remove(*this); }

void VirtualCameraSet::Add(VirtualCamera& camera) {
  // Every add takes a new serial, even for a camera already listed, which then counts as the
  // latest without being listed twice.
  camera._activation = ++_serial;
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

// The set holds raw pointers, so a camera must leave it before it is destroyed.
void VirtualCameraSet::Remove(VirtualCamera& camera) { std::erase(_cameras, &camera); }

// With priorities 10, 10 and 5 and serials 3, 7 and 9, the camera with serial 7 wins: the serial
// matters only between equal priorities.
VirtualCamera* VirtualCameraSet::Live() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : _cameras)
    if (!best || c->Priority > best->Priority ||
        (c->Priority == best->Priority && c->activationSerial() > best->activationSerial()))
      best = c;
  return best;
}

namespace {
// The member pointer is a template argument, so the two lambdas need no captures.
template <float LensSettings::*Member>
void LensProperty(TypeBuilder<VirtualCamera>& type, const char* name) {
  type.Property<float>(
      name, [](const VirtualCamera& c) { return c.Lens.*Member; }, [](VirtualCamera& c, float v) { c.Lens.*Member = v; });
}
}  // namespace

YEWFIELD_REGISTER_COMPONENT(VirtualCamera) {
  type.Field("Priority", &VirtualCamera::Priority);
  type.Field("Follow", &VirtualCamera::Follow);
  type.Field("LookAt", &VirtualCamera::LookAt);
  type.Field("FollowOffset", &VirtualCamera::FollowOffset);
  LensProperty<&LensSettings::FieldOfView>(type, "FieldOfView");
  LensProperty<&LensSettings::NearClipPlane>(type, "NearClipPlane");
  LensProperty<&LensSettings::FarClipPlane>(type, "FarClipPlane");
  LensProperty<&LensSettings::OrthographicSize>(type, "OrthographicSize");
}

}  // namespace Platform
