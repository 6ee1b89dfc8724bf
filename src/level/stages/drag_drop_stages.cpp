/*
 * Lets the player drag an old tombstone or a coffin as a stage of the level. Activating a stage
 * selects its camera, equips its tool, raises the activation event and starts a delay, after which
 * ActivateDragDrop builds the drag controller and sets _enabled. From then on Update and
 * FixedUpdate forward to that controller for as long as Driving allows it. The first pick-up hides
 * the move hint, and ForceComplete clears _enabled before it reports the stage as done.
 */
#include "level/stages/drag_drop_stages.h"

#include "core/game_manager.h"
#include "effects/haptic_type.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "platform/animation/animator.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/template_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/event_system.h"
#include "tools/shredder/shredder_trigger_data.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {
}  // namespace

// Shared ---------------------------------------------------------------------------------------

void ADragDropStageData::ScheduleDragDrop() { Invoke(ACTIVATE_DRAG_DROP_METHOD, DragDropActivationDelay); }

void ADragDropStageData::ActivateDragDrop() {
  _dragAndDropController = InitializeDragAndDrop(
      {_addToY, _velocityMultiplier, _maxDistance, _dragAndDropLayerName, _dragPlaneMode}, this, gameObject().Path());
  dragPlaneCreator = _dragAndDropController->dragPlaneCreator();
  _enabled = true;
  if (GameGUI::InstanceExist())
    GameGUI::Instance()->MoveTutorShow(MoveHint(), HintTexts::MOVE_TUTOR_DELAY);
  else
    Platform::Log::Error(gameObject().Path() + ": there is no GameGUI for the hint \"" + MoveHint() + "\"");
}

// The shared gate of Update and FixedUpdate. A scene without a GameManager counts as playing, so
// there the drag depends on _enabled and the controller alone.
bool ADragDropStageData::Driving() const {
  // Before the player's start tap the level lies under the main screen: that tap picks nothing up.
  const bool playing = !SDK::GameManager::InstanceExist() || !SDK::GameManager::Instance()->GameOver;
  return _enabled && _dragAndDropController && playing;
}

void ADragDropStageData::Update() {
  if (!Driving()) return;
  // A press on the interface (the main screen's start tap among them) is not a pick-up.
  if (Platform::Input::GetMouseButtonDown(0) && Platform::UI::IsPointerOverUI(0)) return;
  // The interface check skips just the frame in which the button goes down; later frames of the
  // same press still reach the controller.
  _dragAndDropController->OnUpdate();
}

void ADragDropStageData::FixedUpdate() {
  if (Driving()) _dragAndDropController->OnFixedUpdate();
}

// Runs its steps once per stage: _disabledAnimator is the latch, so picking the object up again
// after a drop changes nothing here.
void ADragDropStageData::HandleFirstPickUp() {
  if (_disabledAnimator) return;
  _disabledAnimator = true;
  OnFirstPickUp();
  if (GameGUI::InstanceExist()) GameGUI::Instance()->MoveTutorHide();
}

// Old tombstone --------------------------------------------------------------------------------

void DragDropOldTombStageData::ActivateStage(ToolsType previousTool) {
  ActivateCam();
  // The camera is already chosen while the fade covers the screen. The drag delay is started
  // inside these steps, so on an opening stage it counts from the end of the fade, not from the
  // activation.
  ActivateBehindOpeningFade(previousTool, [this] {
    ActivateStageTool();
    RaiseActivation();
    ScheduleDragDrop();
  });
}

const char* DragDropOldTombStageData::MoveHint() const { return HintTexts::MOVE_THE_OLD_TOMB; }

void DragDropOldTombStageData::OnStartDrag() { HandleFirstPickUp(); }

// An animator left enabled could write its own pose over the dragged one. Without a controller, a
// tombstone or an animator there is nothing to switch off.
void DragDropOldTombStageData::OnFirstPickUp() {
  LevelController* controller = Controller();
  Platform::SceneObject* old = controller ? controller->OldTombObject() : nullptr;
  if (Platform::Animator* animator = old ? old->GetComponent<Platform::Animator>() : nullptr)
    animator->SetEnabled(false);
}

void DragDropOldTombStageData::OnDrop() {
  // The floor round the shredder hears this drop (it switches itself off at its first contact).
  if (ShredderFloorTriggerData::InstanceExist())
    if (Platform::Collider* floor = ShredderFloorTriggerData::Instance()->Collider.Get()) floor->SetEnabled(true);
}

// Stops the dragging without reporting completion; ForceComplete does both.
void DragDropOldTombStageData::LockControl() { _enabled = false; }

void DragDropOldTombStageData::ForceComplete() {
  _enabled = false;
  Complete();
}

// Coffin ---------------------------------------------------------------------------------------

void DragDropCoffinStageData::ActivateStage(ToolsType previousTool) {
  (void)previousTool;  // never an opening stage
  ActivateCam();
  ActivateStageTool();
  RaiseActivation();
  LevelController* controller = Controller();
  const LevelSettingsProfileEntity* settings = controller ? controller->LevelSettings() : nullptr;
  // Without level settings the path comes from a default-constructed entry, which gives
  // "coffins/coffin_01_pref".
  const std::string path = settings ? settings->CoffinPrefabName : LevelSettingsProfileEntity().CoffinPrefabName;
  if (Platform::SceneObject* coffin = Platform::TemplateRef(path).Instantiate(gameObject())) {
    _instance = coffin;
    // Replaces the rotation set on the template with the one the coffin spawned with, so
    // ResetPositionForCoffin restores that. DefaultPosition is not touched here and keeps its
    // field value.
    DefaultRotation = coffin->transform().eulerAngles();
    if (!coffin->GetComponentInChildren<Platform::Rigidbody>(true))
      Platform::Log::Error("DragDropCoffinStageData: the coffin \"" + path +
                           "\" has no Rigidbody; it cannot be picked up");
  }
  ScheduleDragDrop();
}

const char* DragDropCoffinStageData::MoveHint() const { return HintTexts::MOVE_THE_COFFIN; }

void DragDropCoffinStageData::OnStartDrag() { HandleFirstPickUp(); }

void DragDropCoffinStageData::OnDrop() { SDK::PlayHaptic(SDK::HapticType::MediumImpact); }

// Ignores a null target. The Rigidbody is looked up on the target's own object, not its children,
// so pass the transform that carries the body or its speeds are kept.
void DragDropCoffinStageData::ResetPositionForCoffin(Platform::Transform* target) {
  if (!target) return;
  target->SetLocalPosition(DefaultPosition);
  target->SetRotation(Platform::EulerToQuat(DefaultRotation));
  // A coffin put back lies still: what it carried from its fall would throw it off again.
  if (Platform::Rigidbody* body = target->gameObject().GetComponent<Platform::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  SDK::PlayHaptic(SDK::HapticType::HeavyImpact);
}

void DragDropCoffinStageData::ForceComplete() {
  _enabled = false;
  SDK::PlayHaptic(SDK::HapticType::HeavyImpact);
  Complete();
}

YEWFIELD_REGISTER_COMPONENT_BASED(ADragDropStageData, ABaseStageData) {
  using D = ADragDropStageData;
  type.Field("DragDropActivationDelay", &D::DragDropActivationDelay, Platform::FieldBounds::AtLeast(0));
  type.Field("_addToY", &D::_addToY);
  type.Field("_velocityMultiplier", &D::_velocityMultiplier);
  type.Field("_maxDistance", &D::_maxDistance, Platform::FieldBounds::AtLeast(0));
  type.Field("_dragAndDropLayerName", &D::_dragAndDropLayerName);
  type.Field("_dragPlaneMode", &D::_dragPlaneMode);
  // Registered under the same constant that ScheduleDragDrop hands to Invoke, so the delayed call
  // and the method name stay in step.
  type.Method(D::ACTIVATE_DRAG_DROP_METHOD, &D::ActivateDragDrop);
  type.Method("ForceComplete", &D::ForceComplete);
}
YEWFIELD_REGISTER_COMPONENT_BASED(DragDropOldTombStageData, ADragDropStageData) {
  type.Method("LockControl", &DragDropOldTombStageData::LockControl);
}
YEWFIELD_REGISTER_COMPONENT_BASED(DragDropCoffinStageData, ADragDropStageData) {
  type.Field("DefaultPosition", &DragDropCoffinStageData::DefaultPosition);
  type.Field("DefaultRotation", &DragDropCoffinStageData::DefaultRotation);
}

}  // namespace Brightwick::Casual::Yewfield
