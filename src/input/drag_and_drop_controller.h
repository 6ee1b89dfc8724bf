#pragma once
// DragAndDropController: picks up a rigid body under the pointer, carries it across a drag
// plane and throws it on release. A plain object that its user (a stage, a tool) owns and
// drives: OnUpdate every frame and OnFixedUpdate every physics step while the interaction is
// active.
//
// Per frame (OnUpdate):
//   1. the camera's ray through the primary pointer (touch 0; the mouse's left button);
//   2. pointer down this frame: the ray (up to maxDistance, hitMask layers only) picks a body
//      and Drag lays the plane;
//   3. while dragging, where the ray meets the plane: _previous = _moveTo, then the target is
//      the meeting point, or in offset mode ray origin + direction * distance * SenseAdd +
//      offset with the body's own height; then the held object's constraints clamp and freeze
//      it (DragAndDropConstraintsData). A ray that misses the plane (parallel, or the plane
//      behind it) leaves target and previous as they were;
//   4. pointer up this frame while dragging: Drop.
// Step 2 runs before step 3, so the target is computed in the frame of the pick-up already;
// Drag keeps the old target, so in that frame _previous is what the last drag left.
//
// Per physics step (OnFixedUpdate), while dragging an object that still exists: the throw
// velocity = (target - position) * velocityMultiplier, then the object is put at the target.
// Until the pointer ray has met the plane once in this drag (a plane laid above the camera,
// say) there is no target of this drag, and the object stays where it is instead of jumping
// to the last drag's target.
// Drop: kinematic without gravity (Kinematic) or dynamic with gravity, the throw velocity
// given, the handler told.
//
// InitializeDragAndDrop is the set-up every user repeats: the plane strategy of its mode, the
// data (handler, the one layer's bit, the main camera), the controller, and the log line
// "InitializeDragAndDrop <mode>".

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "input/drag_and_drop_constraints_data.h"
#include "input/drag_and_drop_handler.h"
#include "input/drag_plane_creators.h"
#include "input/drag_plane_mode.h"
#include "input/plane.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

struct DragAndDropData {
  IDragAndDropHandler* dragAndDropHandler = nullptr;  // may be absent; must outlive the controller
  int hitMask = 0;                                    // layers the pick-up ray may hit
  Platform::Ref<Platform::Camera> camera;             // the camera whose screen the pointer is on
  float velocityMultiplier = 10.0f;                   // last step's displacement to throw velocity
  float maxDistance = 100.0f;                         // length of the pick-up ray
};

class DragAndDropController {
 public:
  DragAndDropController(DragAndDropData dragAndDropData, std::shared_ptr<IDragPlaneCreator> dragPlaneCreator);

  bool Kinematic = false;  // a drop leaves the body kinematic without gravity
  float SenseAdd = 1.0f;   // scale of the pointer-ray distance in offset mode
  bool UseOffset = false;  // keep the grab offset and the body's height
  glm::vec3 offset{0.0f};  // body position minus hit point, at pick-up
  float distance = 0.0f;   // hit distance along the pick-up ray

  // Every frame: reads the engine's pointer and camera (see the top of this file).
  void OnUpdate();
  // Every physics step.
  void OnFixedUpdate();
  // The pick-up of step 2 and the release of step 4.
  void Drag(const Platform::RaycastHit& hit, const Platform::Ray& ray);
  void Drop();
  // Step 3 alone: the new target from this frame's pointer ray, while dragging.
  void MoveTarget(const Platform::Ray& ray);

  bool isDragging() const { return _isDragging; }
  const Plane& dragPlane() const { return _dragPlane; }
  Platform::Rigidbody* draggingBody() const { return _draggingBody.Get(); }
  Platform::SceneObject* draggingGO() const { return _draggingGO.Get(); }
  glm::vec3 moveTo() const { return _moveTo; }
  glm::vec3 previous() const { return _previous; }
  glm::vec3 draggingBodyVelocity() const { return _draggingBodyVelocity; }
  DragAndDropConstraintsData* currentConstrains() const { return _currentConstrains.Get(); }
  const std::shared_ptr<IDragPlaneCreator>& dragPlaneCreator() const { return _dragPlaneCreator; }
  const DragAndDropData& dragAndDropData() const { return _dragAndDropData; }

 private:
  bool _isDragging = false;
  bool _hasTarget = false;  // the ray has met the plane since the pick-up
  Plane _dragPlane;
  Platform::Ref<Platform::Rigidbody> _draggingBody;
  Platform::Ref<Platform::SceneObject> _draggingGO;
  glm::vec3 _moveTo{0.0f};
  glm::vec3 _draggingBodyVelocity{0.0f};
  glm::vec3 _previous{0.0f};
  std::shared_ptr<IDragPlaneCreator> _dragPlaneCreator;
  DragAndDropData _dragAndDropData;
  Platform::Ref<DragAndDropConstraintsData> _currentConstrains;
};

// What a user of the framework sets for its drags.
struct DragAndDropSettings {
  float addToY = 3.0f;                    // height of the position-based planes
  float velocityMultiplier = 10.0f;
  float maxDistance = 100.0f;
  std::string dragAndDropLayerName = "DragDrop";  // the one layer the pick-up ray may hit
  DragPlaneMode dragPlaneMode = DragPlaneMode::BasedOnCurrentPosition;
};

// The shared set-up: strategy of the mode, data with `handler`, the layer's bit and the main
// camera, the controller; writes "InitializeDragAndDrop <mode>" to the log. An unknown layer
// name is logged as an error naming `owner` and leaves a mask that hits nothing.
std::unique_ptr<DragAndDropController> InitializeDragAndDrop(const DragAndDropSettings& settings,
                                                             IDragAndDropHandler* handler,
                                                             const std::string& owner);

}  // namespace Brightwick::Casual::Yewfield
