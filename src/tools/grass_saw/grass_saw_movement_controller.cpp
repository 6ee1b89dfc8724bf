/*
 * Drives a mower from an on-screen joystick and lets its blade cut tagged tufts of grass. Enabling
 * puts the mower at rest, Initialize starts it, and FixedUpdate then turns joystick input into
 * velocity, heading and wheel animation until StopMovement or OnDisable clears MovementEnabled.
 * The blade works from trigger contacts instead: an accepted tuft is reported to the mower's
 * IncrementProgress, then destroyed or thrown. The axis mover at the end shares none of this state
 * and steps once per rendered frame.
 */
#include "tools/grass_saw/grass_saw_movement_controller.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/type_registry.h"
#include "tools/tool_context.h"
#include "tools/tool_scene_helpers.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {



}  // namespace

// Mower ------------------------------------------------------------------------------------------

void GrassSawMovementController::Reset() {
  _joystick = GraveyardJoystick();
  if (Platform::UI::DynamicJoystick* joystick = _joystick.Get()) joystick->gameObject().SetActive(true);
  SetWheelsActive(false);
  // Velocity is cleared along with the pose; otherwise motion left from an earlier run would carry
  // the mower off its origin.
  if (Platform::Rigidbody* body = _body.Get()) body->SetVelocity(glm::vec3(0.0f));
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void GrassSawMovementController::OnEnable() { Reset(); }

// With the flag cleared here, a mower that is enabled again stands still until Initialize runs.
void GrassSawMovementController::OnDisable() {
  MovementEnabled = false;
  if (Platform::UI::DynamicJoystick* joystick = _joystick.Get()) joystick->gameObject().SetActive(false);
}

void GrassSawMovementController::Initialize() {
  Reset();
  MovementEnabled = true;
  _vibrate = SDK::VibrationController::InstanceExist();
  if (GameGUI* gui = CurrentGui()) gui->MoveTutorShow(HintTexts::MOVE_TO_DRIVE, HintTexts::MOVE_TUTOR_DELAY);
}

void GrassSawMovementController::StopMovement() {
  MovementEnabled = false;
  SetWheelsActive(false);
  if (Platform::Rigidbody* body = _body.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void GrassSawMovementController::FixedUpdate() {
  if (!MovementEnabled) return;
  const Platform::UI::DynamicJoystick* joystick = _joystick.Get();
  if (!joystick) return;
  Platform::Rigidbody* body = _body.Get();
  const glm::vec3 direction(joystick->Horizontal(), 0.0f, joystick->Vertical());
  // Handled before the turning code because a zero vector gives LookRotation no heading.
  if (direction == glm::vec3(0.0f)) {
    SetWheelsActive(false);
    if (body) body->SetVelocity(glm::vec3(0.0f));
    return;
  }
  if (GameGUI* gui = CurrentGui()) gui->MoveTutorHide();
  const float step = Platform::Time::fixedDeltaTime();
  if (body) {
    // With the default speed of 850 and a 0.02 s step, a full push along one axis gives 850 × 0.02
    // = 17, a half push 8.5.
    body->SetVelocity(direction * MovementSpeed * step);
    const glm::quat facing = Platform::LookRotation(glm::vec3(direction.x, 0.0f, direction.z));
    // A step longer than 0.1 s would push the factor above 1 and swing the mower past its target
    // heading, hence the cap.
    body->MoveRotation(glm::slerp(body->rotation(), facing, std::clamp(step * TURN_RATE, 0.0f, 1.0f)));
  }
  SetWheelsActive(true);
}

void GrassSawMovementController::SetWheelsActive(bool active) {
  // _wheelsActive is true by default, so the first SetWheelsActive(false) gets through and really
  // writes speed 0 to the animators.
  if (_wheelsActive == active) return;
  _wheelsActive = active;
  const int count = std::min<int>(WHEEL_COUNT, static_cast<int>(_wheels.size()));
  for (int i = 0; i < count; ++i)
    if (Platform::Animator* wheel = _wheels[i].Get()) wheel->speed = active ? 1.0f : 0.0f;
}

void GrassSawMovementController::IncrementProgress() {
  if (!_vibrate) return;
  // The pulse comes first, so a cut still reaches the throttle when no game manager, level or
  // stage can count it.
  Vibrate();
  if (!SDK::GameManager::InstanceExist()) return;
  LevelController* level = SDK::GameManager::Instance()->CurrentLevelController.Get();
  if (!level) return;
  if (Yewfield::GrassCutStageData* stage = level->GrassCutStageData.Get()) stage->IncrementProgress();
}

void GrassSawMovementController::Vibrate() {
  // The throttle object lives for one call, so its timer is copied in and back out; otherwise each
  // call would start from the same timer value.
  SDK::ThrottledVibration throttle{FreqVibr, hapticType, _vibroCounter};
  throttle.Vibrate();
  _vibroCounter = throttle._vibroCounter;
}

// Blade ------------------------------------------------------------------------------------------

void SawMove::OnTriggerEnter(Platform::Collider& other) {
  Platform::SceneObject& grass = other.gameObject();
  if (!grass.CompareTag(GRASS_TAG) || !other.isTrigger() || grass.IsPendingDestroy()) return;
  // From here on the isTrigger test above turns away further contacts, which matters most for a
  // thrown tuft that lives on for a second.
  other.SetIsTrigger(false);
  GrassSawMovementController* mower = MovementController.Get();
  if (mower) mower->IncrementProgress();
  if (!GrassFx.empty()) {
    Platform::Transform* parent = mower ? mower->transform().parent() : nullptr;
    // Without a parent to hold it, the effect goes into the blade's own scene.
    Platform::SceneObject* fx = parent ? GrassFx.Instantiate(parent->gameObject()) : GrassFx.Instantiate(*gameObject().scene());
    if (fx) fx->transform().SetPosition(grass.transform().position());
    Platform::Destroy(grass);
    return;
  }
  auto* body = grass.GetComponent<Platform::Rigidbody>();
  if (!body) body = &grass.AddComponent<Platform::Rigidbody>();
  body->SetVelocity(transform().forward() * Force);
  Platform::Destroy(grass, THROWN_LIFETIME);
}

// Axis mover -------------------------------------------------------------------------------------

void MovementAxisController::Initialize(bool enableMovement, std::function<void()> firstMoveCallback) {
  _firstMoveCallback = std::move(firstMoveCallback);
  MovementEnabled = enableMovement;
}

void MovementAxisController::Start() {
  if (Platform::Rigidbody* body = _body.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void MovementAxisController::Update() {
  if (!MovementEnabled) return;
  Platform::Rigidbody* body = _body.Get();
  const Platform::UI::DynamicJoystick* joystick = _joystick.Get();
  const float dt = Platform::Time::deltaTime();
  const float s = Speed * dt;
  const float h = joystick ? joystick->Horizontal() : 0.0f;
  const float v = joystick ? joystick->Vertical() : 0.0f;
  // A purely vertical push passes too: it counts as the first move, although only h reaches the
  // velocity.
  if (glm::vec3(s * h, 0.0f, s * v) != glm::vec3(0.0f)) {
    if (!_wasInvokedFirstMove) {
      // Initialize does not clear this flag, so a callback handed over after the first steer is
      // not called.
      _wasInvokedFirstMove = true;
      if (_firstMoveCallback) _firstMoveCallback();
    }
    if (body) body->SetVelocity(glm::vec3(s * h, 0.0f, 0.0f));
  } else if (body) {
    body->SetVelocity(glm::vec3(0.0f));
  }
  // The drift moves the transform directly and needs neither joystick nor body: a 0.02 s frame
  // adds 2 × 0.02 = 0.04 units.
  transform().SetPosition(transform().position() + glm::vec3(0.0f, 0.0f, FORWARD_DRIFT * dt));
}

YEWFIELD_REGISTER_COMPONENT(GrassSawMovementController) {
  using G = GrassSawMovementController;
  type.Field("MovementSpeed", &G::MovementSpeed);
  type.Field("_body", &G::_body);
  type.Field("MovementEnabled", &G::MovementEnabled);
  type.Field("_wheels", &G::_wheels);
  type.Field("_wheelsActive", &G::_wheelsActive);
  type.Field("_vibrate", &G::_vibrate);
  type.Field("_vibroCounter", &G::_vibroCounter);
  type.Field("FreqVibr", &G::FreqVibr);
  type.Field("hapticType", &G::hapticType);
  type.Method("Initialize", &G::Initialize);
  type.Method("StopMovement", &G::StopMovement);
  type.Method("IncrementProgress", &G::IncrementProgress);
  type.Method("Vibrate", &G::Vibrate);
}

YEWFIELD_REGISTER_COMPONENT(SawMove) {
  type.Field("MovementController", &SawMove::MovementController);
  type.Field("Force", &SawMove::Force);
  type.Field("GrassFx", &SawMove::GrassFx);
}

YEWFIELD_REGISTER_COMPONENT(MovementAxisController) {
  using M = MovementAxisController;
  type.Field("Speed", &M::Speed);
  // The mower finds its joystick in Reset; this mover does no lookup, so the reference has to be
  // supplied from outside.
  type.Field("_joystick", &M::_joystick);
  type.Field("_body", &M::_body);
  type.Field("MovementEnabled", &M::MovementEnabled);
}

YEWFIELD_REGISTER_COMPONENT(GrassStageController) {}

}  // namespace Brightwick::Casual::Yewfield
