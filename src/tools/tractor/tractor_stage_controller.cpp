/*
 * Runs a stage of ground flattening from its opening to its completion. Show readies the meshes
 * and objects and starts the vehicle, whose deform reports come back through CheckCommonProgress
 * until each live mesh has reached the threshold. InitializeStage has to come before Show, because
 * Show copies the stage-start callback into the vehicle. Objects are looked up through their Ref
 * at each use, and missing ones are skipped.
 */
#include "tools/tractor/tractor_stage_controller.h"

#include "platform/transform.h"
#include "platform/type_registry.h"
#include "tools/tractor/movement_controller.h"
#include "tools/vacuum/peeling_mesh_deformer.h"

namespace Brightwick::Casual::Yewfield {

void TractorStageController::InitializeStage(std::function<void()> stageDoneCallback,
                                             std::function<void()> stageStartCallback,
                                             std::function<void(float)> percentCallback) {
  _doneCallback = std::move(stageDoneCallback);
  _stageStartCallback = std::move(stageStartCallback);
  _percentCallback = std::move(percentCallback);
}

void TractorStageController::Show(const std::function<void()>& callback, bool hide) {
  if (!hide) {
    for (const auto& deformable : _deformables)
      if (PeelingMeshDeformer* mesh = deformable.Get()) mesh->InitDeform(PROGRESS_EQUIVALENT);
    for (const auto& object : _stageObjects)
      if (Platform::SceneObject* o = object.Get()) o->SetActive(true);
    // Show does not wait for this task, so the vehicle can already be driven before the stage
    // camera appears.
    StartTask(ShowCameraLater());
  }
  // Runs before the vehicle lookup, so the caller is answered even when no vehicle is set.
  if (callback) callback();
  MovementController* vehicle = _movementController.Get();
  if (!vehicle) return;
  if (hide) {
    vehicle->MovementEnabled = false;
    return;
  }
  const Platform::Ref<TractorStageController> self(this);
  vehicle->Initialize(
      true,
      [self] {
        if (TractorStageController* stage = self.Get()) stage->CheckCommonProgress();
      },
      _stageStartCallback);
}

Platform::Task TractorStageController::ShowCameraLater() {
  co_await Platform::WaitSeconds(CAMERA_DELAY);
  // Looked up after the wait, so a camera destroyed in the meantime is skipped.
  if (Platform::SceneObject* camera = _camera.Get()) camera->SetActive(true);
}

// Hides the objects and locks the vehicle without running any of the owner's callbacks.
void TractorStageController::ForceHide() {
  for (const auto& object : _stageObjects)
    if (Platform::SceneObject* o = object.Get()) o->SetActive(false);
  LockMovement();
}

void TractorStageController::LockMovement() {
  if (MovementController* vehicle = _movementController.Get()) vehicle->MovementEnabled = false;
}

// Null when there is no vehicle, so callers have to check.
Platform::Transform* TractorStageController::GetTransformForFX() const {
  MovementController* vehicle = _movementController.Get();
  return vehicle ? &vehicle->transform() : nullptr;
}

void TractorStageController::CheckCommonProgress() {
  // Reports that arrive after completion end here, so neither callback runs again.
  if (_wasInvoked) return;
  float sum = 0.0f;
  int count = 0;
  bool all = true;
  for (const auto& deformable : _deformables) {
    const PeelingMeshDeformer* mesh = deformable.Get();
    if (!mesh) continue;
    sum += mesh->DeformedProgress();
    ++count;
    // Each mesh has to pass by itself: 1.0 and 0.7 average 0.85 but do not finish a 0.8 stage.
    // With 1000 vertices and the 0.95 equivalent, 760 squashed give 760 / 950 = 0.8.
    all = all && mesh->DeformedProgress() >= _completionThreshold;
  }
  _progress = count > 0 ? sum / static_cast<float>(count) : 0.0f;
  if (_percentCallback) _percentCallback(_progress);
  // With no live mesh all is still true, so the count check is what keeps an empty stage from
  // completing; it has reported 0 by then.
  if (count == 0 || !all) return;
  for (const auto& deformable : _deformables)
    if (PeelingMeshDeformer* mesh = deformable.Get()) mesh->gameObject().SetActive(false);
  // Set before the callback, so a check made from inside it returns at once.
  _wasInvoked = true;
  if (_doneCallback) _doneCallback();
}

YEWFIELD_REGISTER_COMPONENT(TractorStageController) {
  using T = TractorStageController;
  type.Field("_stageObjects", &T::_stageObjects);
  type.Field("_deformables", &T::_deformables);
  type.Field("_movementController", &T::_movementController);
  type.Field("_camera", &T::_camera);
  type.Field("_completionThreshold", &T::_completionThreshold);
  type.Method("ForceHide", &T::ForceHide);
  type.Method("LockMovement", &T::LockMovement);
}

}  // namespace Brightwick::Casual::Yewfield
