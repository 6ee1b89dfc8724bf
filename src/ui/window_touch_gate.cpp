#include "ui/window_touch_gate.h"

#include "platform/animation/animator.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace Brightwick::Casual::SDK {

void WindowTouchGate::Apply() {
  auto* group = GetComponent<Platform::UI::CanvasGroup>();
  if (!group) return;
  // A window on its way out takes no more presses: a second tap on a button that has just
  // closed its window would otherwise act again while the window fades.
  auto* animator = GetComponent<Platform::Animator>();
  bool leaving = animator && animator->IsInState(HIDE_WINDOW_STATE);
  bool visible = group->alpha > VisibleAlpha && !leaving;
  group->blocksRaycasts = visible;
  group->interactable = visible;
}

YEWFIELD_REGISTER_COMPONENT(WindowTouchGate) {
  type.Field("VisibleAlpha", &WindowTouchGate::VisibleAlpha, Platform::FieldBounds::Range(0, 1));
}

}  // namespace Brightwick::Casual::SDK
