#pragma once
// VacuumController: the vacuum pipe, the tool of the vacuum stage (ToolsType Vacuum) and, with
// any other ToolsType, of the aligner stage. The player drags the pipe over the grave (drag
// framework, offset mode, put down kinematic). While the pointer is held, a ray straight down
// from _raycasterTransform (50 units, layer "DeformableMesh" only) finds the mesh under the
// pipe and its PeelingMeshDeformer squashes what is within _radius; while the pipe is held,
// litter in the suction trigger is pulled to VacuumPoint, shrinking, and goes at the mouth.
//
// Lifecycle:
//   OnEnable   (each activation of the tool's object) a fresh drag controller (Kinematic,
//              UseOffset; log "InitializeDragAndDrop <mode>"), an empty litter list, suction
//              off (VacuumFX, Activator hidden), the tool at DefaultPosition and RootObject at
//              local zero, the move hint ("Move the pipe" after 0.1 s, "Move the tool" after
//              2 s for the aligner), OnStopUse, the graveyard's joystick (GraveyardManager's
//              GraveyardController.DynamicJoystick) shown, _nextBtnShowed cleared. _enabled stays as it
//              is: CanUse (wired in the template) lets the tool take input.
//   Update     only while _enabled: the drag controller's OnUpdate; StopMovement on release;
//              the deform step while the pointer is held; the pull step while suction is on.
//   FixedUpdate only while _enabled: the drag controller's OnFixedUpdate.
//
// Deform step (every held frame, dragging or not): OnStartUse, RootObject to local zero, the
// ray, Deform(hit point, _radius, _stepRadius) on the hit mesh. Its report: a squash
// vibrates (GrassCutVibration); when the stage's meshes are all at its completion share the
// tool stops (_enabled false), the move hint (vacuum) and the next button go, VacuumFX hides,
// the stage is forced complete and the joystick hidden; else when they are all at PercentForShowNext the next
// button is offered once; its tap finishes the stage the same way.
//
// Template fields: "ToolsType", "ScaleSpeed", "ItemMoveSpeed", "VacuumPoint", "OnEnabledTool",
// "OnDisabledTool", "_raycasterTransform", "_radius", "_stepRadius" (> 0), "VacuumFX",
// "Activator", "_addToY", "_velocityMultiplier", "_maxDistance", "_dragAndDropLayerName",
// "_dragPlaneMode" (BasedOnCurrentPosition or BasedOnCamera), "DefaultPosition", "OnStartUse",
// "OnStopUse", "RootObject", "PercentForShowNext", "_body". Methods by name: "CanUse",
// "StartUse", "StopUse", "StopMovement", "Vibrate".

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "input/drag_and_drop_controller.h"
#include "input/drag_and_drop_handler.h"
#include "input/drag_plane_creators.h"
#include "input/drag_plane_mode.h"
#include "level/level_enums.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/dynamic_joystick.h"
#include "tools/vacuum/peeling_mesh_deformer.h"

namespace Brightwick::Casual::Yewfield {

class ProgressStageData;

class VacuumController : public Platform::Component, public IDragAndDropHandler {
 public:
  static constexpr const char* DEFORMABLE_MESH_TAG = "DeformableMesh";  // the deform ray's layer
  static constexpr float DEFORM_RAY_LENGTH = 50.0f;

  Yewfield::ToolsType ToolsType = Yewfield::ToolsType::Vacuum;  // Vacuum, or the aligner stage
  std::vector<Platform::Ref<Platform::Transform>> _itemsForMove;  // litter being pulled
  float ScaleSpeed = 1.0f;       // shrink rate of pulled litter, per second
  float ItemMoveSpeed = 1.0f;    // pull speed, world units per second
  float _scaleSpeed = 0.0f;      // this frame's shrink step
  float _deltaMove = 0.0f;       // this frame's pull step
  Platform::Ref<Platform::Transform> VacuumPoint;  // the pipe's mouth
  bool _magnetizmEnabled = false;                  // litter is pulled (while the pipe is held)
  Platform::Event<> OnEnabledTool;                 // the pipe was picked up
  Platform::Event<> OnDisabledTool;                // the pipe was put down
  Platform::Ref<Platform::Transform> _raycasterTransform;  // origin and orientation of the deform ray
  Platform::Ref<PeelingMeshDeformer> _peelingMeshDeformer;  // the deformer hit last
  float _radius = 0.6f;
  float _stepRadius = 0.1f;
  Platform::Ref<Platform::SceneObject> VacuumFX;   // suction effect, shown while held
  Platform::Ref<Platform::SceneObject> Activator;  // the suction trigger, active while held
  float _addToY = 0.0f;
  float _velocityMultiplier = 10.0f;
  float _maxDistance = 100.0f;
  std::string _dragAndDropLayerName = "DragDrop";
  DragPlaneMode _dragPlaneMode = DragPlaneMode::BasedOnCurrentPosition;
  std::unique_ptr<DragAndDropController> _dragAndDropController;
  std::shared_ptr<IDragPlaneCreator> dragPlaneCreator;
  bool _enabled = false;                // takes input: set by CanUse, cleared when finished
  glm::vec3 DefaultPosition{0.0f};      // local position at enable
  Platform::Event<> OnStartUse;         // every deform step, and StartUse
  Platform::Event<> OnStopUse;          // once at enable, and StopUse
  Platform::Ref<Platform::Transform> RootObject;  // holds the model; kept at local zero
  bool _nextBtnShowed = false;
  float PercentForShowNext = 0.96f;
  Platform::Ref<Platform::UI::DynamicJoystick> _joystick;  // the graveyard's joystick, run time
  Platform::Ref<Platform::Rigidbody> _body;

  void CanUse() { _enabled = true; }
  void StartUse() { OnStartUse.Invoke(); }
  void StopUse() { OnStopUse.Invoke(); }
  // Keeps the litter for pulling, only while the tool is usable.
  void AddItemsForMove(Platform::Transform& nextItem);
  // Destroys the litter and drops it from the list.
  void IncrementProgress(Platform::Transform& nextItem);
  void StopMovement();
  void OnStartDrag() override;
  void OnDrop() override;
  void Vibrate();

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  // One held frame's deform step (Update runs it while the pointer is held).
  void DeformStep();

 private:
  void CheckCompletion(int deformed, int progress, int all);
  void Finish();
  void PullStep();
  // The stage this tool serves in the current level, or null.
  ProgressStageData* Stage() const;
  void ShowSuction(bool show);

  Platform::Ref<Platform::SceneObject> _reportedWithoutDeformer;  // the last such object logged
};

}  // namespace Brightwick::Casual::Yewfield
