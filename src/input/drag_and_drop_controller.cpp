/*
 * Carries a picked object in two rhythms: frame updates compute a target from the pointer ray, and
 * physics steps move the object there and derive the throw velocity. The two meet in _moveTo,
 * which counts only while _isDragging and _hasTarget are both set. Drag fills the state of one
 * carry, and Drop ends it with the velocity of the last step that moved the object.
 */
#include "input/drag_and_drop_controller.h"

#include <utility>

#include "platform/field_codec.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources/layers.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

DragAndDropController::DragAndDropController(DragAndDropData dragAndDropData,
                                             std::shared_ptr<IDragPlaneCreator> dragPlaneCreator)
    : _dragPlaneCreator(std::move(dragPlaneCreator)), _dragAndDropData(std::move(dragAndDropData)) {}

void DragAndDropController::OnUpdate() {
  Platform::Camera* camera = _dragAndDropData.camera.Get();
  if (!camera) return;
  const Platform::Ray ray = camera->ScreenPointToRay(Platform::Input::mousePosition());
  if (Platform::Input::GetMouseButtonDown(0)) {
    if (std::optional<Platform::RaycastHit> hit =
            Platform::Physics::Raycast(ray, _dragAndDropData.maxDistance, _dragAndDropData.hitMask))
      Drag(*hit, ray);
  }
  MoveTarget(ray);
  if (Platform::Input::GetMouseButtonUp(0) && _isDragging) Drop();
}

void DragAndDropController::MoveTarget(const Platform::Ray& ray) {
  if (!_isDragging) return;
  float enter = 0.0f;
  if (!_dragPlane.Raycast(ray, enter)) return;
  _previous = _moveTo;
  _hasTarget = true;
  if (UseOffset) {
    // The plane only decides whether the target moves here; enter is not used. With SenseAdd 1,
    // the pick-up ray itself leads back to the hit point, and adding offset gives the body's own
    // position, so the object does not jump when grabbed. With distance 10 and SenseAdd 1.5 the
    // point lies 15 along the ray.
    _moveTo = ray.origin + ray.direction * distance * SenseAdd + offset;
    if (Platform::Rigidbody* body = _draggingBody.Get())
      _moveTo.y = body->position().y;
    else if (Platform::SceneObject* held = _draggingGO.Get())
      _moveTo.y = held->transform().position().y;
  } else {
    _moveTo = ray.GetPoint(enter);
  }
  // Runs after the height is set, so the limits and frozen axes have the last word on y too.
  if (const DragAndDropConstraintsData* constraints = _currentConstrains.Get())
    _moveTo = constraints->Apply(_moveTo, _previous);
}

void DragAndDropController::Drag(const Platform::RaycastHit& hit, const Platform::Ray& ray) {
  _isDragging = true;
  _hasTarget = false;
  _draggingBody = hit.rigidbody;
  Platform::Transform* hitTransform = hit.transform.Get();
  _draggingGO = hitTransform ? &hitTransform->gameObject() : nullptr;
  if (Platform::Rigidbody* body = _draggingBody.Get()) {
    body->SetIsKinematic(false);
    // With gravity off, the body does not fall between the steps that place it.
    body->SetUseGravity(false);
  }
  Platform::SceneObject* held = _draggingGO.Get();
  _currentConstrains = held ? held->GetComponent<DragAndDropConstraintsData>() : nullptr;
  // The plane is laid through the object's own position rather than the touched point, which
  // serves only when the hit has no transform.
  const glm::vec3 position = held ? held->transform().position() : hit.point;
  _dragPlane = _dragPlaneCreator->CreateDragPlane(hit, ray, position);
  // At this call the held object, constraints and plane are set, but offset and distance are still
  // those of the previous drag.
  if (IDragAndDropHandler* handler = _dragAndDropData.dragAndDropHandler) handler->OnStartDrag();
  const Platform::Rigidbody* body = _draggingBody.Get();
  // A body at (1, 0, 2) touched at (1, 0.5, 1.5) gives the offset (0, -0.5, 0.5).
  offset = (body ? body->position() : position) - hit.point;
  distance = hit.distance;
}

void DragAndDropController::OnFixedUpdate() {
  if (!_isDragging || !_hasTarget) return;
  Platform::SceneObject* held = _draggingGO.Get();
  if (!held) return;
  // Must come before SetPosition, or the difference would be zero. From x 1.0 to a target of 1.2,
  // a multiplier of 10 gives a velocity of 2.
  _draggingBodyVelocity = (_moveTo - held->transform().position()) * _dragAndDropData.velocityMultiplier;
  held->transform().SetPosition(_moveTo);
}

void DragAndDropController::Drop() {
  if (Platform::Rigidbody* body = _draggingBody.Get()) {
    body->SetIsKinematic(Kinematic);
    body->SetUseGravity(!Kinematic);
  }
  _isDragging = false;
  if (Platform::Rigidbody* body = _draggingBody.Get()) body->SetVelocity(_draggingBodyVelocity);
  _draggingGO = nullptr;
  // Told last: inside OnDrop isDragging() is false and draggingGO() is null, while draggingBody()
  // still gives the thrown body.
  if (IDragAndDropHandler* handler = _dragAndDropData.dragAndDropHandler) handler->OnDrop();
}

std::unique_ptr<DragAndDropController> InitializeDragAndDrop(const DragAndDropSettings& settings,
                                                             IDragAndDropHandler* handler,
                                                             const std::string& owner) {
  std::shared_ptr<IDragPlaneCreator> creator = MakeDragPlaneCreator(settings.dragPlaneMode, settings.addToY);
  DragAndDropData data;
  data.dragAndDropHandler = handler;
  const int layer = Platform::LayerMask::NameToLayer(settings.dragAndDropLayerName);
  if (layer < 0)
    Platform::Log::Error("InitializeDragAndDrop: " + owner + " names the layer \"" + settings.dragAndDropLayerName +
                         "\", which config/layers.json does not have; nothing can be picked up");
  // Layer 8 gives the mask 256. A negative layer cannot be shifted, so it becomes 0.
  data.hitMask = layer < 0 ? 0 : 1 << layer;
  data.camera = Platform::Camera::main();
  data.velocityMultiplier = settings.velocityMultiplier;
  data.maxDistance = settings.maxDistance;
  auto controller = std::make_unique<DragAndDropController>(std::move(data), std::move(creator));
  Platform::Log::Info("InitializeDragAndDrop " + std::string(Platform::EnumName(settings.dragPlaneMode)));
  return controller;
}

}  // namespace Brightwick::Casual::Yewfield
