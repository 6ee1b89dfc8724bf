/*
 * Turns one pick-up into the plane that the drag then moves on. The strategies differ in what they
 * read: one takes the object's position alone, the two camera ones take the normal from the ray
 * and the point from the hit.
 */
#include "input/drag_plane_creators.h"

namespace Brightwick::Casual::Yewfield {

namespace {
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// A zero direction gives a zero normal instead of a division by zero; Plane keeps it zero and its
// Raycast then reports no meeting.
glm::vec3 FacingCamera(const Platform::Ray& ray) {
  const float length = glm::length(ray.direction);
  return length > 0.0f ? -ray.direction / length : glm::vec3(0.0f);
}
}  // namespace

Plane DragPlaneBasedCurrentPositionCreator::CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                                                            const glm::vec3& position) const {
  (void)hit;
  (void)ray;
  // Position (2, 5, 3) with up (0, 1, 0) and addY 3 gives the point (2, 3, 3), hence a plane with
  // distance -3.
  return Plane(_vectorUp, glm::vec3(position.x, 0.0f, position.z) + _vectorUp * _addY);
}

Plane DragPlaneBasedCameraCreator::CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                                                   const glm::vec3& position) const {
  (void)position;
  return Plane(FacingCamera(ray), hit.point);
}

Plane DragPlaneBasedCameraComboCreator::CreateDragPlane(const Platform::RaycastHit& hit, const Platform::Ray& ray,
                                                        const glm::vec3& position) const {
  (void)position;
  return Plane(FacingCamera(ray), glm::vec3(hit.point.x, 0.0f, hit.point.z) + _vectorUp * _addY);
}

std::shared_ptr<IDragPlaneCreator> MakeDragPlaneCreator(DragPlaneMode mode, float addY) {
  switch (mode) {
    case DragPlaneMode::BasedOnCamera: return std::make_shared<DragPlaneBasedCameraCreator>();
    case DragPlaneMode::Combo: return std::make_shared<DragPlaneBasedCameraComboCreator>(kWorldUp, addY);
    case DragPlaneMode::BasedOnCurrentPosition: break;
  }
  // BasedOnCurrentPosition and values outside the enum both end here, so the result is never null.
  return std::make_shared<DragPlaneBasedCurrentPositionCreator>(kWorldUp, addY);
}

}  // namespace Brightwick::Casual::Yewfield
