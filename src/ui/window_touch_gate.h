#pragma once
// Keeps a faded-out window from taking touches. A window that follows the window convention
// is hidden by fading its canvas group to alpha 0, and an invisible graphic still catches the
// pointer; so after the animators have written the frame's pose, this component lets the
// group take presses (blocksRaycasts and interactable) only while its alpha is above
// VisibleAlpha. A window's template sets the starting alpha (0 for pop-ups); the gate
// follows whatever the window's animator writes from there. A window whose animator plays
// "HideWindow" takes no presses from the start of its fade.

#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class WindowTouchGate : public Platform::Component {
 public:
  static constexpr const char* HIDE_WINDOW_STATE = "HideWindow";

  float VisibleAlpha = 0.05f;  // below this the window lets touches through

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
};

}  // namespace Brightwick::Casual::SDK
