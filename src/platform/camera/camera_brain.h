#pragma once
// The camera brain sits on the main camera and makes it show the live virtual camera
// (virtual_camera.h). Each LateUpdate it:
//   1. finds the live virtual camera; when it changed, starts a blend from the pose the
//      camera showed last (a snapshot, so a blend interrupted by another switch continues
//      smoothly from where it was) — or cuts, with DefaultBlend Cut, a zero time, or nothing
//      shown before — and raises CameraActivatedEvent(incoming, outgoing);
//   2. updates the live camera's pose and blends toward it, by game time (unscaled with
//      IgnoreTimeScale); the frame that detects the switch shows the blend's start, and the
//      blend is over once DefaultBlend.Time seconds have passed after it;
//   3. puts the live camera's noise and impulse shake on top of that pose, and writes the
//      result into this object's transform and the lens into its Camera.
// With no live virtual camera the camera is left where it is. A brain shows every virtual
// camera of the engine: the game has one brain.
//
// Template fields: "DefaultBlend" ({"Style": "EaseInOut", "Time": 2}), "IgnoreTimeScale".

#include <optional>

#include "platform/camera/virtual_camera.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/field_codec.h"
#include "platform/object.h"

namespace Platform {

enum class BlendStyle : int { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, Linear = 4 };

struct BlendDefinition {
  BlendStyle Style = BlendStyle::EaseInOut;
  float Time = 2.0f;  // seconds

  // The weight of the incoming camera at normalised time t in [0, 1] (clamped outside).
  float Weight(float t) const;
};

class CameraBrain : public Component {
 public:
  BlendDefinition DefaultBlend;
  bool IgnoreTimeScale = false;
  // Raised when the live virtual camera changes: (incoming, outgoing); either may be null.
  Event<VirtualCamera*, VirtualCamera*> CameraActivatedEvent;

  VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
  bool IsBlending() const { return _blend.has_value(); }
  // Seconds into the current blend and its length; both 0 when not blending.
  float BlendElapsed() const { return _blend ? static_cast<float>(_blend->elapsed) : 0.0f; }
  float BlendDuration() const { return _blend ? _blend->duration : 0.0f; }
  // The camera is shown now: it is the active one or the one a running blend leaves.
  bool IsLive(const VirtualCamera& camera) const;
  // The blended pose last written, before noise and impulses.
  const CameraState& CurrentState() const { return _state; }

  // One step of the brain: what LateUpdate does with this frame's delta time.
  void ManualUpdate(double deltaSeconds);
  void LateUpdate() override;

 private:
  struct Blend {
    CameraState from;
    Ref<VirtualCamera> outgoing;
    double elapsed;
    float duration;
  };
  Ref<VirtualCamera> _active;
  std::optional<Blend> _blend;
  CameraState _state;
  bool _hasState = false;  // something was shown: a switch may blend from it
};

template <>
struct FieldCodec<BlendDefinition> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, BlendDefinition& out);
  static nlohmann::json Write(const BlendDefinition& v);
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::BlendStyle, {{Platform::BlendStyle::Cut, "Cut"},
                                           {Platform::BlendStyle::EaseInOut, "EaseInOut"},
                                           {Platform::BlendStyle::EaseIn, "EaseIn"},
                                           {Platform::BlendStyle::EaseOut, "EaseOut"},
                                           {Platform::BlendStyle::Linear, "Linear"}});
