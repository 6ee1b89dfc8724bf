#pragma once
// The grass saw: a small mower driven by the graveyard's on-screen joystick in the grass-cut
// stage, and its blade.
//
// GrassSawMovementController (on the mower, the object with its rigid body). While driven,
// every physics step reads the joystick (h, v): a non-zero (h, 0, v) hides the move hint, sets
// the body's velocity to (h, 0, v) × MovementSpeed × the physics step (not normalised: a half
// push drives at half speed), turns the body toward the direction of travel by spherical
// interpolation with factor step × 10 (a fifth of the remaining angle per 0.02 s step) and
// turns the wheels; a released joystick stops the body and the wheels at once.
//
// Lifecycle:
//   OnEnable     (each activation of the tool's object) the graveyard's joystick
//                (GraveyardManager's GraveyardController.DynamicJoystick) shown, wheels
//                stopped, velocity zero, the mower back at its local origin, unrotated.
//   Initialize   (wired to the tool's appearance) the same, then driven; _vibrate records
//                whether a VibrationController exists; "Move to drive" after 0.1 s.
//   StopMovement not driven, wheels stopped, velocity zero.
//   OnDisable    (the tool put away when its stage completes) not driven and the joystick
//                hidden: the joystick shows only while the mower is out.
//
// Wheels: _wheels[0..3] play at speed 1 while turning and 0 while stopped; only a change of
// state touches them.
//
// IncrementProgress (one cut from the blade) counts only when _vibrate: the throttled
// vibration runs and the level's GrassCutStageData counts one unit.
//
// SawMove (on the blade's trigger, a child of the mower): a collider of an object tagged
// "grass" that enters stops being a trigger and is counted through MovementController; with
// GrassFx the effect is created under the mower's parent at the tuft and the tuft destroyed at
// once, without it the tuft gets a rigid body thrown along the blade's forward at Force and is
// destroyed a second later. A tuft is cut once: its collider is no trigger any more and the
// object is on its way out.
//
// MovementAxisController: a simpler joystick mover the stages do not use: sideways steering
// (velocity (Speed × frame time × h, 0, 0)) with a constant forward drift of 2 units a second
// along world z; the first steer calls the callback given to Initialize, once.
//
// GrassStageController carries nothing and does nothing (a marker).
//
// Template fields: GrassSawMovementController "MovementSpeed", "_body", "MovementEnabled",
// "_wheels", "_wheelsActive", "_vibrate", "_vibroCounter", "FreqVibr", "hapticType"; methods
// "Initialize", "StopMovement", "IncrementProgress", "Vibrate". SawMove "MovementController",
// "Force", "GrassFx". MovementAxisController "Speed", "_joystick", "_body", "MovementEnabled".

#include <functional>
#include <vector>

#include "effects/throttled_vibration.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/template_ref.h"
#include "platform/ui/dynamic_joystick.h"

namespace Brightwick::Casual::Yewfield {

class GrassSawMovementController : public Platform::Component {
 public:
  static constexpr float TURN_RATE = 10.0f;  // slerp factor per second of physics step
  static constexpr int WHEEL_COUNT = 4;

  float MovementSpeed = 850.0f;
  Platform::Ref<Platform::UI::DynamicJoystick> _joystick;  // the graveyard's, run time
  Platform::Ref<Platform::Rigidbody> _body;
  bool MovementEnabled = false;
  std::vector<Platform::Ref<Platform::Animator>> _wheels;
  bool _wheelsActive = true;
  bool _vibrate = false;
  float _vibroCounter = 0.0f;  // the throttle's timer
  float FreqVibr = 0.1f;       // seconds between pulses
  SDK::HapticType hapticType = SDK::HapticType::LightImpact;

  void Initialize();
  void StopMovement();
  void IncrementProgress();
  void Vibrate();

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void Reset();
  void SetWheelsActive(bool active);
};

class SawMove : public Platform::Component {
 public:
  static constexpr const char* GRASS_TAG = "grass";
  static constexpr double THROWN_LIFETIME = 1.0;  // seconds a thrown tuft lives

  Platform::Ref<GrassSawMovementController> MovementController;
  float Force = 10.0f;
  Platform::TemplateRef GrassFx;  // optional

  void OnTriggerEnter(Platform::Collider& other) override;
};

class MovementAxisController : public Platform::Component {
 public:
  static constexpr float FORWARD_DRIFT = 2.0f;  // units per second along world z

  float Speed = 1000.0f;
  Platform::Ref<Platform::UI::DynamicJoystick> _joystick;
  Platform::Ref<Platform::Rigidbody> _body;
  bool MovementEnabled = false;
  bool _wasInvokedFirstMove = false;
  std::function<void()> _firstMoveCallback;

  void Initialize(bool enableMovement, std::function<void()> firstMoveCallback);

  void Start() override;
  void Update() override;
};

class GrassStageController : public Platform::Component {};

}  // namespace Brightwick::Casual::Yewfield
