#pragma once
// ABaseStageData: the contract of one tool stage of a grave. Each stage is a component on the
// level template; the level controller holds one of each and activates them one at a time.
// A stage does not do the player's work itself: activating it selects its camera, prepares its
// objects and raises OnActivateStage; the tool then reports progress (IncrementProgress), its
// special event (OnSpecialReaction) or completion (the stage's ForceComplete). On completion
// the stage calls the level controller's StageComplete with its tool and raises OnCompleteStage.
//
// Opening stages (those that can start a level) receive ToolsType::None and start behind the
// opening fade: their activation steps run once the full-screen fade has hidden, or at once
// when the fade is idle already (or there is none).
//
// Template fields: "CameraIndex" (default 4, an index into the game manager's LevelCameras),
// "CameraView" (optional: a transform of the level whose world pose that camera takes when the
// stage selects it, so one shared camera frames each level's own plate), "OnCompleteStage", "OnActivateStage" (events). Methods by name: "ActivateCam",
// "OnSpecialReaction" (and "ForceComplete" on the stages that have it).

#include <functional>

#include "level/level_enums.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

class LevelController;

class ABaseStageData : public Platform::Component {
 public:
  int CameraIndex = 4;
  Platform::Ref<Platform::Transform> CameraView;
  Platform::Event<> OnCompleteStage;  // raised after the stage reported its completion
  Platform::Event<> OnActivateStage;  // raised when the stage becomes active

  // previousTool: None when the stage opens the level, otherwise the stage's own tool.
  virtual void ActivateStage(ToolsType previousTool) = 0;
  // A special event of the tool; only the grinder reacts to it.
  virtual void OnSpecialReaction() = 0;
  // One unit of progress from the tool; true when this call completed the stage.
  virtual bool IncrementProgress() = 0;
  // The tool this stage belongs to (the value it reports to StageComplete).
  virtual ToolsType StageTool() const = 0;

  // Makes this stage's camera the only active level camera.
  void ActivateCam();

 protected:
  // The level controller of the level this stage belongs to (the nearest one above it, else
  // the game manager's current one); null with an error in the log when there is none.
  LevelController* Controller() const;
  // Runs `steps` behind the opening fade when previousTool is None, else at once.
  void ActivateBehindOpeningFade(ToolsType previousTool, std::function<void()> steps);
  // The activation steps every stage shares: the activation event.
  void RaiseActivation();
  // Equips this stage's tool (StageTool) in the scene's tool set; a scene without one is logged.
  void ActivateStageTool();
  // Tells the level controller, then raises OnCompleteStage.
  void Complete();
};

}  // namespace Brightwick::Casual::Yewfield
