#include "ui/window_touch_gate.h"

#include "platform/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace Brightwick::Casual::SDK {

void WindowTouchGate::Apply() {
  auto* group = GetComponent<Platform::UI::CanvasGroup>();
  if (!group) return;
  bool visible = group->alpha > VisibleAlpha;
  group->blocksRaycasts = visible;
  group->interactable = visible;
}

YEWFIELD_REGISTER_COMPONENT(WindowTouchGate) {
  type.Field("VisibleAlpha", &WindowTouchGate::VisibleAlpha, Platform::FieldBounds::Range(0, 1));
}

}  // namespace Brightwick::Casual::SDK
