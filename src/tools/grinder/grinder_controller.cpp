/*
 * Turns the first finger on the screen into a moving, cutting disc, and the disc's contacts into
 * stage progress. Update starts and stops cutting through SetCutting, which keeps the trigger
 * collider, sparks and spin in step. Contacts arrive separately through OnTriggerEnterEvent, where
 * the tag decides between IncrementProgress and OnSpecialReaction. _enabled links the two paths:
 * OnEnable sets it, and the piece that completes the stage clears it, after which touches are
 * ignored until the next activation.
 */
#include "tools/grinder/grinder_controller.h"

#include <algorithm>

#include "core/game_manager.h"
#include "effects/audio_manager.h"
#include "effects/impulse_shake_camera_controller.h"
#include "effects/particle_controller.h"
#include "effects/vibration_controller.h"
#include "input/touches_helper.h"
#include "level/level_controller.h"
#include "level/stages/grinder_stage_data.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "tools/grinder/saw_grinder_controller.h"
#include "tools/move_towards.h"
#include "tools/tool_context.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {



}  // namespace

// Falls back to this component's own transform, so ObjectForMove can be left unset.
Platform::Transform& GrinderController::Moved() {
  Platform::Transform* moved = ObjectForMove.Get();
  return moved ? *moved : transform();
}

// Looked up afresh on each call; the result is null without a game manager, level or grinder
// stage, so callers have to check it.
GrinderStageData* GrinderController::Stage() {
  if (!SDK::GameManager::InstanceExist()) return nullptr;
  LevelController* level = SDK::GameManager::Instance()->CurrentLevelController.Get();
  return level ? level->GrinderStageData.Get() : nullptr;
}

void GrinderController::OnEnable() {
  SetCutting(false);
  Platform::Transform& moved = Moved();
  moved.SetLocalPosition(DefaultPosition);
  moved.SetLocalEulerAngles(DefaultRotation);
  _enabled = true;
  _waitForLift = Platform::Input::touchCount() > 0;
  _hintPending = true;  // shown once the level is played, not under the main screen
  if (!GameIsOver()) ShowHint();
}

void GrinderController::ShowHint() {
  _hintPending = false;
  if (GameGUI* gui = CurrentGui()) gui->MoveTutorShow(HintTexts::MOVE_TO_CLEAN, HintTexts::MOVE_TUTOR_DELAY);
}

// The flag and the collider change even when no disc is linked; only sparks and spin need one.
void GrinderController::SetCutting(bool on) {
  _cutting = on;
  if (Platform::Collider* collider = Collider.Get()) collider->SetEnabled(on);
  Yewfield::SawGrinderController* disc = SawGrinderController.Get();
  if (!disc) return;
  if (Platform::SceneObject* sparks = disc->Sparks.Get()) sparks->SetActive(on);
  if (Platform::Animator* animator = disc->Animator.Get()) animator->SetEnabled(on);
}

void GrinderController::Update() {
  if (GameIsOver()) {  // the tap that starts the level is not a touch on the grinder
    // Set again on each such frame, so a finger held down across the start is still ignored in the
    // first played frame.
    _waitForLift = true;
    return;
  }
  if (!_enabled) return;
  if (_hintPending) ShowHint();
  Platform::Transform& moved = Moved();
  // Facing is worked out from the position before this frame's drag, and also while a finger is
  // being waited out.
  if (const Platform::Transform* look = Look.Get()) moved.LookAt(look->position(), glm::vec3(0, 0, -1));

  const std::vector<Platform::Touch> touches = TouchesHelper::GetTouches();
  if (_waitForLift) {
    // The frame that reports the lift only clears the flag; cutting starts with a later Began.
    _waitForLift = !touches.empty() && touches.front().phase != Platform::TouchPhase::Ended &&
                       touches.front().phase != Platform::TouchPhase::Canceled;
    return;
  }
  if (touches.empty()) return;
  const Platform::Touch& touch = touches.front();
  switch (touch.phase) {
    case Platform::TouchPhase::Began:
      if (GameGUI* gui = CurrentGui()) gui->MoveTutorHide();
      SetCutting(true);
      break;
    case Platform::TouchPhase::Moved: {
      const glm::vec3 position = moved.position();
      const glm::vec3 target = position + glm::vec3(touch.deltaPosition.x, touch.deltaPosition.y, 0.0f);
      // A drag of (30, 40) pixels is 50 long; at speed 1.5 and a 0.02 s frame the step is capped
      // at 0.03, which gives (0.018, 0.024).
      glm::vec3 next = MoveTowards(position, target, SpeedTouch * Platform::Time::deltaTime());
      // std::clamp requires a lower bound no greater than the upper one; with swapped limits the
      // max makes both equal and x is pinned to XLimits.x.
      next.x = std::clamp(next.x, XLimits.x, std::max(XLimits.x, XLimits.y));
      next.y = std::clamp(next.y, YLimits.x, std::max(YLimits.x, YLimits.y));
      next.z = position.z;
      moved.SetPosition(next);
      break;
    }
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled: SetCutting(false); break;
    case Platform::TouchPhase::Stationary: break;
  }
}

void GrinderController::OnTriggerEnterEvent(Platform::Collider& other) {
  Platform::SceneObject& object = other.gameObject();
  if (object.CompareTag(PIECE_TAG)) {
    // Read before Destroy, because the rock burst is placed here after the piece has been given
    // up.
    const glm::vec3 at = object.transform().position();
    Platform::Destroy(object);
    // Each effect is looked up and skipped on its own, so a missing one does not keep the piece
    // from counting.
    if (SDK::ParticleController* particles = SDK::ParticleController::Instance().Get()) {
      LevelController* level =
          SDK::GameManager::InstanceExist() ? SDK::GameManager::Instance()->CurrentLevelController.Get() : nullptr;
      particles->SpawnRocksFX(level ? &level->gameObject() : nullptr, at);
    }
    if (SDK::VibrationController* vibration = SDK::VibrationController::Instance().Get())
      vibration->Vibrate(SDK::HapticType::MediumImpact);
    if (auto* impulse = SDK::ImpulseShakeCameraController::Instance().Get()) impulse->GenerateImpulse(PIECE_IMPULSE);
    if (SDK::AudioManager* audio = SDK::AudioManager::Instance().Get()) audio->PlaySound(SDK::AudioClipsEnum::Impact);
    IncrementProgress();
  } else if (object.CompareTag(MAIN_PIECE_TAG)) {
    OnSpecialReaction();
  }
}

void GrinderController::IncrementProgress() {
  GrinderStageData* stage = Stage();
  if (!stage || !stage->IncrementProgress()) return;
  _enabled = false;
  SetCutting(false);
}

void GrinderController::OnSpecialReaction() {
  if (GameIsOver() || !_enabled) return;
  if (GrinderStageData* stage = Stage()) stage->OnSpecialReaction();
}

YEWFIELD_REGISTER_COMPONENT(GrinderController) {
  using G = GrinderController;
  type.Field("ObjectForMove", &G::ObjectForMove);
  type.Field("Look", &G::Look);
  type.Field("SpeedTouch", &G::SpeedTouch, Platform::FieldBounds::AtLeast(0));
  type.Field("SawGrinderController", &G::SawGrinderController);
  type.Field("DefaultPosition", &G::DefaultPosition);
  type.Field("DefaultRotation", &G::DefaultRotation);
  type.Field("XLimits", &G::XLimits);
  type.Field("YLimits", &G::YLimits);
  type.Field("Collider", &G::Collider);
  type.Field("_enabled", &G::_enabled);
}

}  // namespace Brightwick::Casual::Yewfield
