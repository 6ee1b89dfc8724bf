#pragma once
// The two stages where the player moves a heavy object with a finger, both drag handlers of
// their own drag controller (input/drag_and_drop_controller.h):
//
//   DragDropOldTombStageData  TombChanging, always the level's opening stage: the old
//                             tombstone (the level controller creates it) is dragged into the
//                             shredder, which completes the stage (ForceComplete).
//   DragDropCoffinStageData   CoffinDragDrop, after the painting: the stage creates the coffin
//                             from the level's CoffinPrefabName; the grave's trigger in the level
//                             template completes it (ForceComplete by name).
//
// Activation: the stage's camera, the tool set's tool, OnActivateStage (the old tomb's behind
// the opening fade), then ActivateDragDrop by name after DragDropActivationDelay seconds:
// the drag set-up with the stage's fields (log line "InitializeDragAndDrop <mode>"), dragging
// enabled, the move hint ("Move the old tomb" / "Move the coffin") shown after 0.1 s. Touches
// before that do nothing. While enabled and the game is being played (the game manager's
// GameOver clear) the stage drives the controller each frame and step, except in the frame of
// a press that lands on the interface: the main screen's start tap picks nothing up.
//
// The first pick-up hides the move hint for good (and stops the old tombstone's idle
// animation). An old-tomb drop switches on the shredder's floor trigger (ShredderFloorTriggerData),
// which puts a stone that lands beside the shredder back. A coffin drop vibrates MediumImpact;
// ResetPositionForCoffin puts a coffin that landed beside the grave back at DefaultPosition
// (local) with its starting rotation, still,
// and vibrates HeavyImpact. ForceComplete stops dragging and completes (the coffin's with a
// HeavyImpact); neither guards a second call: each has one caller. LockControl (old tomb)
// stops dragging without completing.
//
// Template fields (both): "DragDropActivationDelay" (default 1 s), "_addToY" (3),
// "_velocityMultiplier" (10), "_maxDistance" (100), "_dragAndDropLayerName" ("DragDrop"),
// "_dragPlaneMode" (BasedOnCurrentPosition); coffin also "DefaultPosition"
// (default (-0.84, 0, -3.27)), "DefaultRotation". Methods by name: "ActivateDragDrop",
// "ForceComplete"; old tomb also "LockControl".

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "input/drag_and_drop_controller.h"
#include "input/drag_and_drop_handler.h"
#include "input/drag_plane_creators.h"
#include "input/drag_plane_mode.h"
#include "level/stages/a_base_stage_data.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

// What both drag stages share.
class ADragDropStageData : public ABaseStageData, public IDragAndDropHandler {
 public:
  static constexpr const char* ACTIVATE_DRAG_DROP_METHOD = "ActivateDragDrop";

  float DragDropActivationDelay = 1.0f;
  float _addToY = 3.0f;
  float _velocityMultiplier = 10.0f;
  float _maxDistance = 100.0f;
  std::string _dragAndDropLayerName = "DragDrop";
  DragPlaneMode _dragPlaneMode = DragPlaneMode::BasedOnCurrentPosition;

  void OnSpecialReaction() override {}
  bool IncrementProgress() override { return false; }

  virtual void ForceComplete() = 0;
  // Builds the drag controller and enables dragging; runs by name after the delay.
  void ActivateDragDrop();

  void Update() override;
  void FixedUpdate() override;

  bool enabled() const { return _enabled; }
  DragAndDropController* dragAndDropController() const { return _dragAndDropController.get(); }
  const std::shared_ptr<IDragPlaneCreator>& planeCreator() const { return dragPlaneCreator; }
  bool disabledAnimator() const { return _disabledAnimator; }

 protected:
  // The move hint's text.
  virtual const char* MoveHint() const = 0;
  // The first pick-up: hides the move hint once, and tells the stage (OnFirstPickUp).
  void HandleFirstPickUp();
  virtual void OnFirstPickUp() {}
  // Schedules ActivateDragDrop after DragDropActivationDelay.
  void ScheduleDragDrop();
  // Dragging is enabled and the game is being played (not over, nor waiting for the start tap).
  bool Driving() const;

  std::unique_ptr<DragAndDropController> _dragAndDropController;
  std::shared_ptr<IDragPlaneCreator> dragPlaneCreator;
  bool _enabled = false;
  bool _disabledAnimator = false;  // the first pick-up has been handled
};

class DragDropOldTombStageData : public ADragDropStageData {
 public:
  void ActivateStage(ToolsType previousTool) override;
  ToolsType StageTool() const override { return ToolsType::TombChanging; }
  void ForceComplete() override;
  void LockControl();
  void OnStartDrag() override;
  void OnDrop() override;

 protected:
  const char* MoveHint() const override;
  void OnFirstPickUp() override;
};

class DragDropCoffinStageData : public ADragDropStageData {
 public:
  glm::vec3 DefaultPosition{-0.84f, 0.0f, -3.27f};
  glm::vec3 DefaultRotation{0.0f};  // Euler degrees; the coffin's own on activation

  void ActivateStage(ToolsType previousTool) override;
  ToolsType StageTool() const override { return ToolsType::CoffinDragDrop; }
  void ForceComplete() override;
  // Puts the coffin back where it started (its floor trigger calls it).
  void ResetPositionForCoffin(Platform::Transform* target);
  void OnStartDrag() override;
  void OnDrop() override;

  Platform::SceneObject* instance() const { return _instance.Get(); }

 protected:
  const char* MoveHint() const override;

 private:
  Platform::Ref<Platform::SceneObject> _instance;  // the coffin
};

}  // namespace Brightwick::Casual::Yewfield
