/*
 * Starts the fade and flash animations by state name and raises the two one-shot events. Show and
 * Hide read the fade animator's current state before playing, so repeating either call does not
 * restart its fade. Neither raises an event: that happens in InvokeOnShown and InvokeOnHide, which
 * are called separately.
 */
#include "effects/full_screen_controller.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

Platform::Animator* FullScreenController::FadeAnimator() const {
  SDK::BlackScreenData* data = BlackScreenData.Get();
  // Both the holder and the animator inside it can be missing, and callers see either case as
  // null.
  return data ? data->Animator.Get() : nullptr;
}

void FullScreenController::Show() {
  Platform::Animator* animator = FadeAnimator();
  if (!animator) return;
  animator->speed = FullScreenSpeed;
  if (animator->IsInState(IDLE_STATE)) animator->Play(SHOW_STATE);
}

bool FullScreenController::Hide() {
  if (Platform::Animator* animator = FadeAnimator()) {
    animator->speed = FullScreenSpeed;
    if (!animator->IsInState(IDLE_STATE) && !animator->IsInState(HIDE_STATE)) {
      animator->Play(HIDE_STATE);
      return true;
    }
  }
  // Reached without an animator, from idle, and while a hide is already playing; in that last case
  // the listeners waiting for the running hide are dropped too.
  FullScreenOnHide.RemoveAllListeners();
  return false;
}

void FullScreenController::Blink() {
  Platform::Animator* animator = BlinkAnimator.Get();
  if (!animator) return;
  animator->speed = BlinkSpeed;
  animator->Play(BLINK_STATE);
}

void FullScreenController::InvokeOnShown() {
  FullScreenOnShown.Invoke();
  // Removal comes after the call, so a listener that adds another to this event while it runs
  // loses the new one here.
  FullScreenOnShown.RemoveAllListeners();
}

void FullScreenController::InvokeOnHide() {
  FullScreenOnHide.Invoke();
  FullScreenOnHide.RemoveAllListeners();
}

struct FullScreenControllerMethods {
  static void Register(Platform::TypeBuilder<FullScreenController>& type) {
    // HideByName drops the bool result of Hide; it is private, which is why this struct is a
    // friend.
    type.Method("Hide", &FullScreenController::HideByName);
  }
};

YEWFIELD_REGISTER_COMPONENT(FullScreenController) {
  using F = FullScreenController;
  type.Field("FullScreenSpeed", &F::FullScreenSpeed);
  type.Field("BlinkSpeed", &F::BlinkSpeed);
  type.Field("BlackScreenData", &F::BlackScreenData);
  type.Field("FullScreenOnShown", &F::FullScreenOnShown);
  type.Field("FullScreenOnHide", &F::FullScreenOnHide);
  type.Field("BlinkAnimator", &F::BlinkAnimator);
  type.Method("Show", &F::Show);
  type.Method("Blink", &F::Blink);
  FullScreenControllerMethods::Register(type);
}

}  // namespace Brightwick::Casual::SDK
