/*
 * Turns pointer input into one frame of dragging: a press stores the grab in the caller's offset
 * and distance, and later held frames rebuild the position from them, so the caller must keep both
 * between frames.
 */
#include "tools/screen_offset_move.h"

#include <algorithm>

#include "input/active_zone.h"
#include "platform/camera/camera.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "ui/game_gui.h"

namespace Brightwick::Casual::Yewfield {

float ClampToLimits(float value, const glm::vec2& limits) {
  return std::min(std::max(value, limits.x), limits.y);
}

bool ScreenOffsetMove(Platform::Transform* object, glm::vec3& offset, float& distance, const glm::vec2& xLimits,
                      const glm::vec2& yLimits) {
  const ActiveZoneUIController* zone = ActiveZoneUIController::Instance().Get();
  if (!zone || !zone->IsReadyForShooting) return false;
  const Platform::Camera* camera = Platform::Camera::main();
  if (!camera) return false;
  const Platform::Ray ray = camera->ScreenPointToRay(Platform::Input::mousePosition());
  if (Platform::Input::GetMouseButtonDown(0)) {
    if (GameGUI* gui = GameGUI::Instance().Get()) gui->MoveTutorHide();
    if (const auto hit = Platform::Physics::Raycast(ray, Platform::Physics::kInfinity, Platform::Physics::kAllLayers)) {
      // An object at x 0.10 grabbed at a hit on x 0.04 gets offset 0.06; when the ray's point at
      // that distance later reaches x 0.10, the object goes to 0.16, if the limits allow it.
      if (object) offset = object->position() - hit->point;
      distance = hit->distance;
    }
    return false;
  }
  if (!object || !Platform::Input::GetMouseButton(0)) return false;
  glm::vec3 p = ray.GetPoint(distance) + offset;
  p.x = ClampToLimits(p.x, xLimits);
  p.y = ClampToLimits(p.y, yLimits);
  p.z = object->position().z;
  object->SetPosition(p);
  return true;
}

}  // namespace Brightwick::Casual::Yewfield
