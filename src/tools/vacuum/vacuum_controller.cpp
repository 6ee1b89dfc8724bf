/*
 * Turns a held pointer into mesh squashing and litter pulling, and ends the stage when enough is
 * squashed. Update drives both steps, while OnStartDrag and OnDrop, called through the drag
 * controller's handler interface, switch the pull on and off. DeformStep hands the hit mesh a
 * callback that leads to CheckCompletion, which either ends the stage itself or offers a button
 * that runs Finish. Both endings clear _enabled, the flag that gates Update, FixedUpdate and the
 * adding of litter. OnEnable has to run first, since it builds the drag controller and finds the
 * joystick.
 */
#include "tools/vacuum/vacuum_controller.h"

#include <algorithm>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/resources/layers.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "tools/move_towards.h"
#include "tools/tool_context.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {


}  // namespace

void VacuumController::OnEnable() {
  DragPlaneMode mode = _dragPlaneMode;
  // Only the local copy is corrected; _dragPlaneMode keeps its value, so the error is logged again
  // at each enable.
  if (mode != DragPlaneMode::BasedOnCurrentPosition && mode != DragPlaneMode::BasedOnCamera) {
    Platform::Log::Error("VacuumController on \"" + gameObject().Path() + "\": _dragPlaneMode " +
                         Platform::EnumName(mode) + " is not one the pipe can use; BasedOnCurrentPosition is used");
    mode = DragPlaneMode::BasedOnCurrentPosition;
  }
  _dragAndDropController = InitializeDragAndDrop({.addToY = _addToY, .velocityMultiplier = _velocityMultiplier,
                                                  .maxDistance = _maxDistance, .dragAndDropLayerName = _dragAndDropLayerName,
                                                  .dragPlaneMode = mode},
                                                 this, gameObject().Path());
  _dragAndDropController->Kinematic = true;
  _dragAndDropController->UseOffset = true;
  dragPlaneCreator = _dragAndDropController->dragPlaneCreator();

  // Forgets the litter without destroying it. ShowSuction is called directly rather than through
  // OnDrop, so enabling the tool does not raise OnDisabledTool.
  _itemsForMove.clear();
  _magnetizmEnabled = false;
  ShowSuction(false);

  transform().SetLocalPosition(DefaultPosition);
  if (Platform::Transform* root = RootObject.Get()) root->SetLocalPosition(glm::vec3(0.0f));

  if (GameGUI* gui = CurrentGui()) {
    if (ToolsType == ToolsType::Vacuum)
      gui->MoveTutorShow(HintTexts::MOVE_THE_PIPE, HintTexts::MOVE_TUTOR_DELAY);
    else
      gui->MoveTutorShow(HintTexts::MOVE_THE_TOOL, HintTexts::OTHER_TOOL_MOVE_TUTOR_DELAY);
  }
  OnStopUse.Invoke();
  // Cleared before the lookup, so that without a graveyard the later hide and show calls find null
  // instead of a joystick from an earlier activation.
  _joystick = nullptr;
  if (GraveyardManager::InstanceExist())
    if (Yewfield::GraveyardController* graveyard = GraveyardManager::Instance()->GraveyardController.Get())
      _joystick = graveyard->DynamicJoystick;
  if (Platform::UI::DynamicJoystick* joystick = _joystick.Get()) joystick->gameObject().SetActive(true);
  _nextBtnShowed = false;
}

void VacuumController::Update() {
  if (!_enabled) return;
  if (_dragAndDropController) _dragAndDropController->OnUpdate();
  if (Platform::Input::GetMouseButtonUp(0)) StopMovement();
  // Deform reports back during the call, so this step can clear _enabled. The flag is tested only
  // at the top, so PullStep may still run once in that same frame.
  if (Platform::Input::GetMouseButton(0)) DeformStep();
  if (_magnetizmEnabled) PullStep();
}

void VacuumController::FixedUpdate() {
  if (_enabled && _dragAndDropController) _dragAndDropController->OnFixedUpdate();
}

void VacuumController::StopMovement() {
  if (Platform::Rigidbody* body = _body.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void VacuumController::OnStartDrag() {
  if (GameGUI* gui = CurrentGui()) gui->MoveTutorHide();
  if (Platform::Transform* root = RootObject.Get()) root->SetLocalPosition(glm::vec3(0.0f));
  _magnetizmEnabled = true;
  ShowSuction(true);
  OnEnabledTool.Invoke();
}

void VacuumController::OnDrop() {
  _magnetizmEnabled = false;
  ShowSuction(false);
  OnDisabledTool.Invoke();
}

void VacuumController::ShowSuction(bool show) {
  if (Platform::SceneObject* fx = VacuumFX.Get()) fx->SetActive(show);
  if (Platform::SceneObject* activator = Activator.Get()) activator->SetActive(show);
}

void VacuumController::Vibrate() {
  if (SDK::VibrationController::InstanceExist()) SDK::VibrationController::Instance()->GrassCutVibration();
}

// Duplicates are not filtered: an item added twice is moved and shrunk twice a frame, until
// IncrementProgress erases all its entries together.
void VacuumController::AddItemsForMove(Platform::Transform& nextItem) {
  if (_enabled) _itemsForMove.emplace_back(&nextItem);
}

void VacuumController::IncrementProgress(Platform::Transform& nextItem) {
  // Entries are matched by address, before the object is destroyed. This erases from the vector
  // PullStep iterates over, so it must not be called from inside that loop.
  std::erase_if(_itemsForMove, [&](const Platform::Ref<Platform::Transform>& item) { return item.Get() == &nextItem; });
  Platform::Destroy(nextItem.gameObject());
}

// Deform ----------------------------------------------------------------------------------------

void VacuumController::DeformStep() {
  // Raised ahead of the early returns below, so listeners hear it even when the ray finds no mesh.
  OnStartUse.Invoke();
  if (Platform::Transform* root = RootObject.Get()) root->SetLocalPosition(glm::vec3(0.0f));
  const Platform::Transform* raycaster = _raycasterTransform.Get();
  if (!raycaster) return;
  const int layer = Platform::LayerMask::NameToLayer(DEFORMABLE_MESH_TAG);
  // A negative layer cannot be used as a shift count in the mask below.
  if (layer < 0) return;
  // The direction is turned by the raycaster's own rotation, so tilting that transform tilts the
  // ray away from world down.
  const auto hit = Platform::Physics::Raycast(raycaster->position(), raycaster->TransformDirection(glm::vec3(0, -1, 0)),
                                              DEFORM_RAY_LENGTH, 1 << layer);
  if (!hit || !hit->collider) return;
  PeelingMeshDeformer* deformer = hit->collider->GetComponent<PeelingMeshDeformer>();
  if (!deformer) {
    Platform::SceneObject& object = hit->collider->gameObject();
    // Only the last reported object is remembered: passing over A, B and then A again logs three
    // lines.
    if (_reportedWithoutDeformer.Get() != &object) {  // once per object, not every held frame
      _reportedWithoutDeformer = &object;
      Platform::Log::Error("VacuumController: \"" + object.Path() + "\" is on the " + DEFORMABLE_MESH_TAG +
                           " layer without a PeelingMeshDeformer; the pipe leaves it as it is");
    }
    return;
  }
  _peelingMeshDeformer = deformer;
  // The callback holds a Ref instead of a bare this, and does nothing if the controller can no
  // longer be reached through it.
  const Platform::Ref<VacuumController> self(this);
  deformer->Deform(hit->point, _radius, _stepRadius, [self](int deformed, int progress, int all) {
    if (VacuumController* vacuum = self.Get()) vacuum->CheckCompletion(deformed, progress, all);
  });
}

// Looked up afresh on each call, so a change of level is picked up. With null, CheckCompletion
// still vibrates but decides nothing.
ProgressStageData* VacuumController::Stage() const {
  if (!SDK::GameManager::InstanceExist()) return nullptr;
  LevelController* level = SDK::GameManager::Instance()->CurrentLevelController.Get();
  if (!level) return nullptr;
  if (ToolsType == ToolsType::Vacuum) return level->VacuumStageData.Get();
  return level->AlignerStageData.Get();
}

// The mesh's own counts are ignored beyond the vibration, because completion is asked of the
// stage, which may span several meshes.
void VacuumController::CheckCompletion(int deformed, int, int) {
  if (deformed > 0) Vibrate();
  ProgressStageData* stage = Stage();
  if (!stage) return;
  if (stage->IsComplete()) {
    // Clearing _enabled also stops the pull, although _magnetizmEnabled stays as it is, because
    // Update then returns at once. Setting _nextBtnShowed keeps a later report from offering the
    // button.
    _enabled = false;
    _nextBtnShowed = true;
    if (GameGUI* gui = CurrentGui()) {
      if (ToolsType == ToolsType::Vacuum) gui->MoveTutorHide();
      gui->NextHide();
    }
    if (Platform::SceneObject* fx = VacuumFX.Get()) fx->SetActive(false);
    stage->ForceComplete();
    if (Platform::UI::DynamicJoystick* joystick = _joystick.Get()) joystick->gameObject().SetActive(false);
    return;
  }
  // Reached only while the stage is incomplete, so the button is not offered in the report that
  // completes it.
  if (stage->CheckMinimalPercent(PercentForShowNext) && !_nextBtnShowed) {
    _nextBtnShowed = true;
    if (GameGUI* gui = CurrentGui()) gui->NextBtnGOShow(*this, [this] { Finish(); });
  }
}

// Runs from the next button's callback, below the completion share, so ForceComplete closes a
// stage that has not completed by itself.
void VacuumController::Finish() {
  _enabled = false;
  GameGUI* gui = CurrentGui();
  if (gui) gui->NextHide();
  if (Platform::SceneObject* fx = VacuumFX.Get()) fx->SetActive(false);
  if (ProgressStageData* stage = Stage()) stage->ForceComplete();
  if (Platform::UI::DynamicJoystick* joystick = _joystick.Get()) joystick->gameObject().SetActive(false);
  if (ToolsType == ToolsType::Vacuum) {
    if (gui) gui->MoveTutorHide();
  } else {
    _nextBtnShowed = true;
  }
}

// Pull ------------------------------------------------------------------------------------------

void VacuumController::PullStep() {
  const float dt = Platform::Time::deltaTime();
  // Both steps scale with frame time: a speed of 1 at 0.02 s gives 0.02. They are stored even when
  // there is no mouth to pull towards.
  _deltaMove = ItemMoveSpeed * dt;
  _scaleSpeed = ScaleSpeed * dt;
  const Platform::Transform* mouth = VacuumPoint.Get();
  if (!mouth) return;
  const glm::vec3 target = mouth->position();
  // The clamp keeps the scale factor between 0 and 1. A ScaleSpeed of 4 in a 0.3 s frame gives
  // 1.2, which unclamped would make the factor -0.2 and mirror the item.
  const float shrink = std::clamp(_scaleSpeed, 0.0f, 1.0f);
  for (const auto& entry : _itemsForMove) {
    Platform::Transform* item = entry.Get();
    // Entries that resolve to null are skipped but stay listed until OnEnable clears the list.
    if (!item) continue;
    item->SetPosition(MoveTowards(item->position(), target, _deltaMove));
    // The shrink compounds: at 0.02 a frame the scale is multiplied by 0.98 each time, leaving
    // about 0.36 after 50 frames. Arrived litter is not removed here; that is left to
    // IncrementProgress.
    item->SetLocalScale(item->localScale() * (1.0f - shrink));
  }
}

// The strings are the names templates use, so renaming a member must leave its string alone.
// Run-time state such as _enabled and _itemsForMove is not registered.
YEWFIELD_REGISTER_COMPONENT(VacuumController) {
  using V = VacuumController;
  type.Field("ToolsType", &V::ToolsType);
  type.Field("ScaleSpeed", &V::ScaleSpeed);
  type.Field("ItemMoveSpeed", &V::ItemMoveSpeed);
  type.Field("VacuumPoint", &V::VacuumPoint);
  type.Field("OnEnabledTool", &V::OnEnabledTool);
  type.Field("OnDisabledTool", &V::OnDisabledTool);
  type.Field("_raycasterTransform", &V::_raycasterTransform);
  type.Field("_radius", &V::_radius);
  // The lower bound matters because a step of 0 or less makes Deform reach no vertex.
  type.Field("_stepRadius", &V::_stepRadius, Platform::FieldBounds::AtLeast(1e-6));
  type.Field("VacuumFX", &V::VacuumFX);
  type.Field("Activator", &V::Activator);
  type.Field("_addToY", &V::_addToY);
  type.Field("_velocityMultiplier", &V::_velocityMultiplier);
  type.Field("_maxDistance", &V::_maxDistance);
  type.Field("_dragAndDropLayerName", &V::_dragAndDropLayerName);
  type.Field("_dragPlaneMode", &V::_dragPlaneMode);
  type.Field("DefaultPosition", &V::DefaultPosition);
  type.Field("OnStartUse", &V::OnStartUse);
  type.Field("OnStopUse", &V::OnStopUse);
  type.Field("RootObject", &V::RootObject);
  type.Field("PercentForShowNext", &V::PercentForShowNext);
  type.Field("_body", &V::_body);
  type.Method("CanUse", &V::CanUse);
  type.Method("StartUse", &V::StartUse);
  type.Method("StopUse", &V::StopUse);
  type.Method("StopMovement", &V::StopMovement);
  type.Method("Vibrate", &V::Vibrate);
}

}  // namespace Brightwick::Casual::Yewfield
