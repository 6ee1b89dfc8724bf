/*
 * Hands its tuning fields, itself as the handler and its object's path to InitializeDragAndDrop,
 * then passes frame and physics ticks on to the controller it gets back. Both ticks need the
 * _enabled flag and a controller, so nothing is driven before Start has finished its set-up.
 * Reinitialize clears the flag around a new set-up for the same reason.
 */
#include "input/drag_and_drop_handler_example.h"

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void DragAndDropHandlerExample::Start() {
  Initialize();
  _enabled = true;
}

void DragAndDropHandlerExample::Reinitialize() {
  _enabled = false;
  Initialize();
  _enabled = true;
}

void DragAndDropHandlerExample::Initialize() {
  // Assigning the new controller destroys the one held before, so a raw pointer taken from
  // dragAndDropController() must not be kept across a Reinitialize.
  _dragAndDropController = InitializeDragAndDrop(
      {_addToY, _velocityMultiplier, _maxDistance, _dragAndDropLayerName, _dragPlaneMode}, this, gameObject().Path());
  dragPlaneCreator = _dragAndDropController->dragPlaneCreator();
}

void DragAndDropHandlerExample::Update() {
  if (_enabled && _dragAndDropController) _dragAndDropController->OnUpdate();
}

void DragAndDropHandlerExample::FixedUpdate() {
  if (_enabled && _dragAndDropController) _dragAndDropController->OnFixedUpdate();
}

void DragAndDropHandlerExample::OnStartDrag() { Platform::Log::Info("OnStartDrag"); }
void DragAndDropHandlerExample::OnDrop() { Platform::Log::Info("OnDrop"); }

YEWFIELD_REGISTER_COMPONENT(DragAndDropHandlerExample) {
  using E = DragAndDropHandlerExample;
  type.Field("_addToY", &E::_addToY);
  type.Field("_velocityMultiplier", &E::_velocityMultiplier);
  type.Field("_maxDistance", &E::_maxDistance, Platform::FieldBounds::AtLeast(0));
  type.Field("_dragAndDropLayerName", &E::_dragAndDropLayerName);
  type.Field("_dragPlaneMode", &E::_dragPlaneMode);
  type.Method("Reinitialize", &E::Reinitialize);
}

}  // namespace Brightwick::Casual::Yewfield
