#pragma once
// The drag plane strategies: given the pick-up hit, the pointer ray of that frame and the
// picked object's world position, each lays the plane the pointer is projected onto while
// the object is held.
//
//   DragPlaneBasedCurrentPositionCreator(up, addY)  normal up, through (pos.x, 0, pos.z) + up * addY:
//                                                   with world up the horizontal plane at height
//                                                   addY, whatever the object's own height
//   DragPlaneBasedCameraCreator()                   normal -ray direction (facing the camera),
//                                                   through the hit point
//   DragPlaneBasedCameraComboCreator(up, addY)      normal -ray direction, through
//                                                   (hit.x, 0, hit.z) + up * addY
//
// MakeDragPlaneCreator builds the strategy of a DragPlaneMode with world up and addY.

#include <memory>

#include <glm/glm.hpp>

#include "input/drag_plane_mode.h"
#include "input/plane.h"
#include "platform/math/ray.h"
#include "platform/physics/physics.h"

namespace Brightwick::Casual::Yewfield {

class IDragPlaneCreator {
 public:
  virtual ~IDragPlaneCreator() = default;
  virtual Plane CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                                const glm::vec3& position) const = 0;
};

class DragPlaneBasedCurrentPositionCreator : public IDragPlaneCreator {
 public:
  DragPlaneBasedCurrentPositionCreator(const glm::vec3& vectorUp, float addY) : _vectorUp(vectorUp), _addY(addY) {}
  Plane CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                        const glm::vec3& position) const override;

 private:
  glm::vec3 _vectorUp;
  float _addY;
};

class DragPlaneBasedCameraCreator : public IDragPlaneCreator {
 public:
  DragPlaneBasedCameraCreator() = default;
  Plane CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                        const glm::vec3& position) const override;
};

class DragPlaneBasedCameraComboCreator : public IDragPlaneCreator {
 public:
  DragPlaneBasedCameraComboCreator(const glm::vec3& vectorUp, float addY) : _vectorUp(vectorUp), _addY(addY) {}
  Plane CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                        const glm::vec3& position) const override;

 private:
  glm::vec3 _vectorUp;
  float _addY;
};

// The strategy of `mode`: the position-based ones with world up (0, 1, 0) and addY.
std::shared_ptr<IDragPlaneCreator> MakeDragPlaneCreator(DragPlaneMode mode, float addY);

}  // namespace Brightwick::Casual::Yewfield
