/*
 * Collects shake events and turns them into one pose per frame. The trigger methods only append to
 * the list or flip the hold flag; stepping, summing, writing and removal all happen in LateUpdate.
 * The pose is written as absolute local values, not added to what is there, so the shaken
 * transform must have its rest pose at local zero.
 */
#include "effects/shake_camera_controller.h"

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

using Platform::Transform;

void ShakeCameraController::OnAwake() {
  // The flag is read once here to build the event. Switching it on later lets the hold shake be
  // activated but leaves no event for it, which LateUpdate has to check for.
  if (EnabledShakeWhenHold) _longShakeEvent.emplace(_longShakePreset.Get(), true);
}

void ShakeCameraController::AddShakeEvent(std::shared_ptr<const ShakePreset> data) {
  AddShakeEvent(std::move(data), nullptr);
}

void ShakeCameraController::AddShakeEvent(std::shared_ptr<const ShakePreset> data, Transform* targetObjectTransform) {
  // The trigger methods hand over their preset unchecked; a null one ends here, before the list is
  // created.
  if (!data) return;
  if (!_shakeEvents) _shakeEvents.emplace();
  // The reference holds only until the next append, which may move the vector's elements.
  ShakeEvent& event = _shakeEvents->emplace_back(std::move(data));
  event.ShakedTransform = targetObjectTransform;
}

void ShakeCameraController::AddShakeEvent(float amplitude, float frequency, float duration,
                                          const AnimationCurve& blendOverLifetime, ShakePreset::Target target) {
  auto preset = std::make_shared<ShakePreset>();
  preset->Init(amplitude, frequency, duration, blendOverLifetime, target);
  AddShakeEvent(std::move(preset));
}

void ShakeCameraController::FailureShake() {
  if (_failShakeActive) AddShakeEvent(_failShakePreset.Get());
}

void ShakeCameraController::IncrementShake() {
  if (_incrementShakeActive) AddShakeEvent(_incrementShakePreset.Get());
}

void ShakeCameraController::TargetObjectShake(Transform* targetObjectTransform) {
  if (_targetObjectShakeActive) AddShakeEvent(_targetObjectShakePreset.Get(), targetObjectTransform);
}

void ShakeCameraController::ActivateLongShake() {
  if (EnabledShakeWhenHold) _longShakeActive = true;
}

void ShakeCameraController::DeactivateLongShake() {
  if (!EnabledShakeWhenHold) return;
  _longShakeActive = false;
  // LateUpdate stops writing the hold shake once the flag is down, so without this reset the last
  // offset would stay on the transform whenever no events are queued.
  Transform& t = CommonShakeTransform();
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalEulerAngles(glm::vec3(0.0f));
}

const std::vector<ShakeEvent>& ShakeCameraController::shakeEvents() const {
  static const std::vector<ShakeEvent> none;
  return _shakeEvents ? *_shakeEvents : none;
}

Transform& ShakeCameraController::CommonShakeTransform() const {
  if (Transform* t = _transformForCommonShake.Get()) return *t;
  return transform();
}

void ShakeCameraController::LateUpdate() {
  const float dt = static_cast<float>(engine().clock().deltaTime);
  if (EnabledShakeWhenHold && _longShakeActive) {
    // The hold preset may be missing from the data: then there is nothing to shake with.
    if (_longShakeEvent) {
      _longShakeEvent->Update(dt);
      _longShakeEvent->ShakeTransform(CommonShakeTransform());
    }
    return;
  }
  // Nothing is written once the list is empty, so the transform keeps the pose from the pass that
  // removed the last event. A curve that ends at zero leaves it at rest.
  if (!EnabledShakeEvents || !_shakeEvents || _shakeEvents->empty()) return;

  glm::vec3 position(0.0f);
  glm::vec3 rotation(0.0f);
  std::vector<ShakeEvent>& events = *_shakeEvents;
  // Runs from the newest event to the oldest so that erasing is harmless to the walk: with three
  // events, erasing index 1 moves the old index 2 down, and that one has already been stepped.
  // Testing before the decrement keeps the unsigned index from wrapping inside the body.
  for (size_t i = events.size(); i-- > 0;) {
    ShakeEvent& event = events[i];
    event.Update(dt);
    if (event.ShakedTransform != nullptr)
      event.ShakeInnerTransform();
    else if (event.Target() == ShakePreset::Target::Rotation)
      rotation += event.Noise;
    else
      position += event.Noise;
    // Removed after contributing this last time: its final weight is the curve's end.
    if (!event.IsAlive()) events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Also written when each live event has its own target: both sums are then zero, and the common
  // transform is held at local zero.
  Transform& t = CommonShakeTransform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(rotation);
}

// Templates refer to these strings, so changing one breaks existing data even though the code
// still compiles.
YEWFIELD_REGISTER_COMPONENT(ShakeCameraController) {
  using S = ShakeCameraController;
  type.Field("EnabledShakeEvents", &S::EnabledShakeEvents);
  type.Field("_failShakePreset", &S::_failShakePreset);
  type.Field("_failShakeActive", &S::_failShakeActive);
  type.Field("_incrementShakePreset", &S::_incrementShakePreset);
  type.Field("_incrementShakeActive", &S::_incrementShakeActive);
  type.Field("_targetObjectShakePreset", &S::_targetObjectShakePreset);
  type.Field("_targetObjectShakeActive", &S::_targetObjectShakeActive);
  type.Field("EnabledShakeWhenHold", &S::EnabledShakeWhenHold);
  type.Field("_longShakePreset", &S::_longShakePreset);
  type.Field("_transformForCommonShake", &S::_transformForCommonShake);
  type.Method("FailureShake", &S::FailureShake);
  type.Method("IncrementShake", &S::IncrementShake);
  type.Method("ActivateLongShake", &S::ActivateLongShake);
  type.Method("DeactivateLongShake", &S::DeactivateLongShake);
}

}  // namespace Brightwick::Casual::SDK
