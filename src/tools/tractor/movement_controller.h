#pragma once
// MovementController: the vehicle of a tractor stage (tractor_stage_controller.h), steered with
// an on-screen joystick; whatever deformable ground it drives over is flattened under it.
//
// First frame: the body's velocity zero, the vehicle at the world origin, unrotated.
//
// Every physics step while MovementEnabled, with the joystick's (h, v) and s = step × Speed:
//   m = (s·h, 0, s·v). When m is not zero: the first such step calls the first-move callback
//   (once in the vehicle's life); the body turns to face its current forward + m (so it swings
//   toward the push, more the harder it is pushed); its velocity becomes (s·h, its own vertical
//   velocity, s·v); then the ground step. Otherwise the velocity is zero.
//   With Speed 4.5 and a 0.02 s step a full forward push is 0.09 units a second along z:
//   designers set Speed per vehicle (the shipped tractor drives at 1.6 m/s).
//
// Ground step: a ray from _raycasterTransform along its own down, 50 units, against the layer
// "Default" only. An object hit that is tagged "DeformableMesh" has its PeelingMeshDeformer
// squash what is within reach of the hit point (Deform with _radius, _stepRadius); the report
// logs "deformed {count}" through SdkLogger when the call squashed something, then calls the
// common-progress callback. Anything else hit (untagged ground, a tagged object without a
// deformer, reported once) deforms nothing and runs no progress check.
//
// Template fields: "Speed", "_joystick", "_body", "_raycasterTransform", "_radius",
// "_stepRadius", "MovementEnabled". Method by name: "StopMovement" (not driven, velocity zero).

#include <functional>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/ui/dynamic_joystick.h"

namespace Platform {
class Transform;
}

namespace Brightwick::Casual::Yewfield {

class PeelingMeshDeformer;

class MovementController : public Platform::Component {
 public:
  static constexpr const char* DEFORMABLE_MESH_TAG = "DeformableMesh";
  static constexpr float GROUND_RAY_LENGTH = 50.0f;

  float Speed = 4.5f;
  Platform::Ref<Platform::UI::DynamicJoystick> _joystick;
  Platform::Ref<Platform::Rigidbody> _body;
  Platform::Ref<Platform::Transform> _raycasterTransform;
  Platform::Ref<PeelingMeshDeformer> _peelingMeshDeformer;  // the deformer hit last
  float _radius = 0.6f;
  float _stepRadius = 0.1f;
  bool MovementEnabled = false;
  std::function<void()> _checkCommonProgress;
  bool _wasInvoked = false;
  std::function<void()> _firstMoveCallback;

  // Stores both callbacks and sets MovementEnabled.
  void Initialize(bool enableMovement, std::function<void()> checkCommonProgress, std::function<void()> firstMoveCallback);
  void StopMovement();
  // The ray down and the deform under it; public so an owner can flatten where the vehicle
  // stands without a push.
  void GroundStep();

  void Start() override;
  void FixedUpdate() override;

 private:
  Platform::Ref<Platform::SceneObject> _reportedWithoutDeformer;
};

}  // namespace Brightwick::Casual::Yewfield
