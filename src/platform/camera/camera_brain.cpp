/*
 * Drives the camera from whichever virtual camera is live, once per frame. LateUpdate only picks
 * the clock; ManualUpdate does the work in a fixed order: detect a switch, advance the blend,
 * compute _state, add shake, write the transform and lens. Shake is added to local copies and
 * never to _state, so a later blend starts from the steady pose and shake does not build up from
 * frame to frame. The codec at the end reads and writes the blend settings as JSON.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/multi_channel_noise.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Platform {

namespace {
// Accumulated frame times fall a hair short of round numbers (60 x 1/60 < 1).
constexpr double kBlendEndSlack = 1e-6;
}  // namespace

float BlendDefinition::Weight(float t) const {
  // At t = 0.25 the curves give 0.156 for EaseInOut, 0.0625 for EaseIn, 0.4375 for EaseOut and
  // 0.25 for Linear.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (Style) {
    case BlendStyle::Cut: return 1.0f;
    case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case BlendStyle::EaseIn: return t * t;
    case BlendStyle::EaseOut: return t * (2.0f - t);
    case BlendStyle::Linear: return t;
  }
  // Reached only when Style holds a value outside the enum, which then acts as Linear.
  return t;
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
  return _active.Get() == &camera || (_blend && _blend->outgoing.Get() == &camera);
}

void CameraBrain::LateUpdate() {
  const GameClock& clock = engine().clock();
  ManualUpdate(IgnoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
}

void CameraBrain::ManualUpdate(double deltaSeconds) {
  VirtualCamera* live = engine().System<VirtualCameraSet>().Live();
  bool switched = live != _active.Get();
  if (switched) {
    VirtualCamera* outgoing = _active.Get();
    bool blend = live && _hasState && DefaultBlend.Style != BlendStyle::Cut && DefaultBlend.Time > 0.0f;
    if (blend) _blend = Blend{_state, outgoing, 0.0, DefaultBlend.Time};
    else _blend.reset();
    _active = live;
    // Raised after _active and _blend are set, so handlers already see the new camera and whether
    // a blend runs, while CurrentState() still gives the previous pose.
    CameraActivatedEvent.Invoke(live, outgoing);
  }
  // _state and _hasState are kept here, so a virtual camera that goes live later can blend from
  // the pose last shown.
  if (!live) return;

  CameraState target = live->UpdateState();
  if (_blend) {
    // The max keeps a negative step from running the blend backwards.
    if (!switched) _blend->elapsed += std::max(0.0, deltaSeconds);
    if (_blend->elapsed >= static_cast<double>(_blend->duration) - kBlendEndSlack) _blend.reset();
  }
  // Only the start pose is frozen; the target is fresh each frame, so the blend follows a moving
  // camera. The duration was fixed at the switch, but Style is read now, so changing it midway
  // changes the curve at once.
  _state = _blend ? CameraState::Lerp(_blend->from, target,
                                      DefaultBlend.Weight(static_cast<float>(_blend->elapsed / _blend->duration)))
                  : target;
  _hasState = true;

  // Shake on top. Nothing is composed when nothing shakes, so a still camera sits exactly on
  // its pose.
  glm::vec3 position = _state.position;
  glm::quat rotation = _state.rotation;
  if (MultiChannelNoise* noise = live->noise(); noise && noise->HasNoise()) {
    noise->Advance(deltaSeconds);
    glm::vec3 offset, angles;
    noise->Offset(offset, angles);
    // Noise offsets are turned into the camera's own axes, whereas the impulse offset below is
    // added as it is, along world axes.
    position += rotation * offset;
    rotation = glm::normalize(rotation * EulerToQuat(angles));
  }
  if (ImpulseListener* listener = live->GetComponent<ImpulseListener>(); listener && listener->isActiveAndEnabled()) {
    glm::vec3 offset, angles;
    if (listener->Shake(offset, angles)) {
      position += offset;
      if (angles != glm::vec3(0.0f)) rotation = glm::normalize(rotation * EulerToQuat(angles));
    }
  }
  transform().SetPositionAndRotation(position, rotation);

  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = _state.lens.FieldOfView;
    camera->orthographicSize = _state.lens.OrthographicSize;
    camera->nearClipPlane = _state.lens.NearClipPlane;
    camera->farClipPlane = _state.lens.FarClipPlane;
  }
}

void FieldCodec<BlendDefinition>::Read(const nlohmann::json& v, FieldContext& ctx, BlendDefinition& out) {
  if (!v.is_object()) detail::ThrowExpected("a blend {\"Style\", \"Time\"}", v);
  // Filling a fresh value means that missing keys get the defaults, not what `out` held before,
  // and that an error leaves `out` untouched. {"Time": 1} gives EaseInOut over one second.
  BlendDefinition d;
  for (auto it = v.begin(); it != v.end(); ++it) {
    try {
      if (it.key() == "Style") FieldCodec<BlendStyle>::Read(*it, ctx, d.Style);
      else if (it.key() == "Time") FieldCodec<float>::Read(*it, ctx, d.Time);
      else throw FieldError("unknown key (Style or Time)");
    } catch (const FieldError& e) {
      // The unknown-key error thrown above is caught here too, so it also names its key.
      throw FieldError("blend \"" + it.key() + "\": " + e.what());
    }
  }
  out = d;
}

nlohmann::json FieldCodec<BlendDefinition>::Write(const BlendDefinition& v) {
  return {{"Style", FieldCodec<BlendStyle>::Write(v.Style)}, {"Time", v.Time}};
}

YEWFIELD_REGISTER_COMPONENT(CameraBrain) {
  type.Field("DefaultBlend", &CameraBrain::DefaultBlend);
  type.Field("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale);
}

}  // namespace Platform
