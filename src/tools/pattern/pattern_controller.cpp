/*
 * Moves the stencil by one ScreenOffsetMove step a frame, with the grab state kept in this
 * component's own fields between frames.
 */
#include "tools/pattern/pattern_controller.h"

#include "core/game_manager.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

YEWFIELD_REGISTER_COMPONENT(PatternController) {
  using T = PatternController;
  type.Field("ObjectForMove", &T::ObjectForMove);
  type.Field("offset", &T::offset);
  type.Field("distance", &T::distance);
  type.Field("XLimits", &T::XLimits);
  type.Field("YLimits", &T::YLimits);
}

// Without a game manager the move still runs; only a manager reporting game over blocks it here.
void PatternController::Update() {
  const SDK::GameManager* manager = SDK::GameManager::Instance().Get();
  if (manager && manager->GameOver) return;
  ScreenOffsetMove(ObjectForMove.Get(), offset, distance, XLimits, YLimits);
}

}  // namespace Brightwick::Casual::Yewfield
