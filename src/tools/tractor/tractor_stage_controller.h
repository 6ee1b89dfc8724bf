#pragma once
// TractorStageController: a self-contained stage of the toolkit in which a joystick-driven
// vehicle (MovementController) flattens deformable ground meshes. Its owner hands it three
// callbacks with InitializeStage and starts or stops it with Show; no shipped level stage owns
// one (samples/tractor_sample stands one up on its own).
//
// Show(callback, false): every deformable counts 0.95 of its vertices as all of them
// (InitDeform), the stage objects are shown, a second later the stage camera is shown; then
// callback (if any), then the vehicle is driven with CheckCommonProgress as its progress check
// and the owner's stage-start callback as its first-move callback.
// Show(callback, true): callback, then the vehicle stops; the stage objects stay as they are.
//
// CheckCommonProgress (after each deform call of the vehicle), until completion was reported:
// the mean of the deformables' DeformedProgress goes to the percent callback, as a ratio (1
// is a mesh counted fully squashed); when every deformable's DeformedProgress is at least
// _completionThreshold (on that same ratio scale, default 0.8), each deformable's object is
// hidden, the stage remembers it is done and the done callback runs, once in the component's
// life. Destroyed deformables are left out of the mean and the test.
//
// Template fields: "_stageObjects", "_deformables", "_movementController", "_camera",
// "_completionThreshold". Methods by name: "ForceHide", "LockMovement".

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/task.h"

namespace Platform {
class Transform;
}

namespace Brightwick::Casual::Yewfield {

class MovementController;
class PeelingMeshDeformer;

class TractorStageController : public Platform::Component {
 public:
  static constexpr float PROGRESS_EQUIVALENT = 0.95f;
  static constexpr double CAMERA_DELAY = 1.0;  // seconds from Show to the stage camera

  std::vector<Platform::Ref<Platform::SceneObject>> _stageObjects;
  std::vector<Platform::Ref<PeelingMeshDeformer>> _deformables;
  Platform::Ref<MovementController> _movementController;
  Platform::Ref<Platform::SceneObject> _camera;
  std::function<void(float)> _percentCallback;
  std::function<void()> _doneCallback;
  bool _wasInvoked = false;
  float _progress = 0.0f;
  std::function<void()> _stageStartCallback;
  // Each mesh's DeformedProgress that counts as flattened, on the ratio's own scale.
  float _completionThreshold = 0.8f;

  void InitializeStage(std::function<void()> stageDoneCallback, std::function<void()> stageStartCallback,
                       std::function<void(float)> percentCallback);
  void Show(const std::function<void()>& callback, bool hide);
  void ForceHide();
  void LockMovement();
  Platform::Transform* GetTransformForFX() const;
  void CheckCommonProgress();

 private:
  Platform::Task ShowCameraLater();
};

}  // namespace Brightwick::Casual::Yewfield
