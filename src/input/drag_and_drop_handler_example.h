#pragma once
// DragAndDropHandlerExample: the framework's reference user, the whole set-up in its simplest
// form. On its first frame it runs the set-up (InitializeDragAndDrop) with its own fields and
// enables dragging; while enabled it drives the controller every frame and physics step.
// Reinitialize disables dragging, runs the set-up again and enables it (the engine has no
// keyboard: a designer's event or a test calls it by name). Its handler calls write
// "OnStartDrag" and "OnDrop" to the log. Only the BasedOnCurrentPosition and BasedOnCamera
// modes are meant for it; Combo is the drag stages'.
//
// Template fields: "_addToY" (default 3), "_velocityMultiplier" (10), "_maxDistance" (100),
// "_dragAndDropLayerName" ("DragDrop"), "_dragPlaneMode". Methods by name: "Reinitialize".

#include <memory>
#include <string>

#include "input/drag_and_drop_controller.h"
#include "platform/component.h"

namespace Brightwick::Casual::Yewfield {

class DragAndDropHandlerExample : public Platform::Component, public IDragAndDropHandler {
 public:
  float _addToY = 3.0f;
  float _velocityMultiplier = 10.0f;
  float _maxDistance = 100.0f;
  std::string _dragAndDropLayerName = "DragDrop";
  DragPlaneMode _dragPlaneMode = DragPlaneMode::BasedOnCurrentPosition;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Reinitialize();

  void OnStartDrag() override;
  void OnDrop() override;

  DragAndDropController* dragAndDropController() const { return _dragAndDropController.get(); }
  bool enabled() const { return _enabled; }

 private:
  void Initialize();

  std::unique_ptr<DragAndDropController> _dragAndDropController;
  std::shared_ptr<IDragPlaneCreator> dragPlaneCreator;
  bool _enabled = false;
};

}  // namespace Brightwick::Casual::Yewfield
