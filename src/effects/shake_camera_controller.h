#pragma once
// ShakeCameraController: the toolkit's own screen shake, a scene singleton. Shake events
// (each made from a ShakePreset) are summed every LateUpdate, after all Updates of the frame,
// and the sum is written into the local position and rotation of one transform: the one set
// in _transformForCommonShake, or this component's own. An event given a ShakedTransform
// shakes that transform on its own instead.
//
// The hold shake (EnabledShakeWhenHold) is an endless event that runs while activated; while
// it runs the event list is neither stepped nor applied (events keep their remaining time).
//
// Template fields: "EnabledShakeEvents", "_failShakePreset", "_failShakeActive",
// "_incrementShakePreset", "_incrementShakeActive", "_targetObjectShakePreset",
// "_targetObjectShakeActive", "EnabledShakeWhenHold", "_longShakePreset",
// "_transformForCommonShake" (presets are record paths, e.g. "config/camera/shake_fail").
// Methods by name: "FailureShake", "IncrementShake", "ActivateLongShake",
// "DeactivateLongShake" (TargetObjectShake takes a transform and is called from code).

#include <memory>
#include <optional>
#include <vector>

#include "core/generic_mb_singletone.h"
#include "effects/shake_event.h"
#include "effects/shake_preset.h"
#include "platform/resources/assets.h"

namespace Brightwick::Casual::SDK {

class ShakeCameraController : public GenericMBSingletone<ShakeCameraController> {
 public:
  bool EnabledShakeEvents = true;                            // master switch of the event shakes
  Platform::AssetRef<ShakePreset> _failShakePreset;          // preset of FailureShake
  bool _failShakeActive = false;
  Platform::AssetRef<ShakePreset> _incrementShakePreset;     // preset of IncrementShake
  bool _incrementShakeActive = false;
  Platform::AssetRef<ShakePreset> _targetObjectShakePreset;  // preset of TargetObjectShake
  bool _targetObjectShakeActive = false;
  bool EnabledShakeWhenHold = false;                         // the hold shake exists
  Platform::AssetRef<ShakePreset> _longShakePreset;          // preset of the hold shake
  Platform::Ref<Platform::Transform> _transformForCommonShake;  // this object's own if unset

  // Appends an event for the preset; nothing without one.
  void AddShakeEvent(std::shared_ptr<const ShakePreset> data);
  // The same, shaking targetObjectTransform on its own.
  void AddShakeEvent(std::shared_ptr<const ShakePreset> data, Platform::Transform* targetObjectTransform);

  void FailureShake();
  void IncrementShake();
  void TargetObjectShake(Platform::Transform* targetObjectTransform);
  void ActivateLongShake();
  // Stops the hold shake and puts the common-shake transform back to local zero at once.
  void DeactivateLongShake();

  bool longShakeActive() const { return _longShakeActive; }
  // The live events, oldest first (empty before the first one).
  const std::vector<ShakeEvent>& shakeEvents() const;
  // The transform the common shake is written into.
  Platform::Transform& CommonShakeTransform() const;

  void LateUpdate() override;

 protected:
  void OnAwake() override;

 private:
  // Makes a preset of these values and adds an event for it.
  void AddShakeEvent(float amplitude, float frequency, float duration, const AnimationCurve& blendOverLifetime,
                     ShakePreset::Target target);

  bool _longShakeActive = false;                      // the hold shake is running
  std::optional<std::vector<ShakeEvent>> _shakeEvents;  // created on first use
  std::optional<ShakeEvent> _longShakeEvent;          // made on wake-up when the hold shake exists
};

}  // namespace Brightwick::Casual::SDK
