/*
 * Starts one fixed animator state on request, from code or by name; while ScreenAnimator resolves
 * to nothing, the request does nothing.
 */
#include "effects/black_hole_screen_controller.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void BlackHoleScreenController::PlayBlackScreen() {
  if (Platform::Animator* animator = ScreenAnimator.Get()) animator->Play(PLAY_STATE);
}

YEWFIELD_REGISTER_COMPONENT(BlackHoleScreenController) {
  type.Field("ScreenAnimator", &BlackHoleScreenController::ScreenAnimator);
  type.Method("PlayBlackScreen", &BlackHoleScreenController::PlayBlackScreen);
}

}  // namespace Brightwick::Casual::SDK
