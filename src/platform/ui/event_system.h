#pragma once
// Pointer dispatch for the UI. Each frame, in the engine's Input phase (right after the
// frame's touches are known, before the fixed steps and Update), every touch is raycast
// against the canvases and turned into pointer down / up / click / drag events on the
// topmost element under it that accepts them (the rules are in pointer_events.h).
//
// What is hit: the topmost graphic with raycastTarget, enabled, in an active object, inside
// its masks, with no canvas group above it that has blocksRaycasts false. Being hit does not
// depend on having a handler or on being interactable: a non-interactable button still
// takes the press (its image is hit and the button is the handler) and does nothing with it,
// so nothing below it hears the press either.
//
// A cancelled touch releases its press without a click. A touch that disappears without
// an end (input cleared) is released the same way.

#include <map>
#include <vector>

#include "platform/input.h"
#include "platform/ui/pointer_events.h"

namespace Platform::UI {

class UISystem;
struct GraphicEntry;

class EventSystem {
 public:
  explicit EventSystem(UISystem& ui) : _ui(ui) {}

  float dragThreshold = 10.0f;  // pixels a pointer moves before a drag starts

  // Dispatches this frame's touches.
  void Process(const std::vector<Touch>& touches, double unscaledTime);

  // Whether the pointer was over a raycast target this frame (also in the frame it was
  // released, so a tap that ends on a button is not also taken by the 3D tools).
  bool IsPointerOverUI(int pointerId) const;
  // The event data of a pointer that is down, or null.
  const PointerEventData* PointerData(int pointerId) const;

 private:
  void Press(PointerEventData& e);
  void Release(PointerEventData& e, bool allowClick);
  void Move(PointerEventData& e);

  UISystem& _ui;
  std::map<int, PointerEventData> _pointers;  // pointers that are down
  std::map<int, bool> _over;                  // this frame's touches: over a raycast target
};

// On the current engine: false when it has no UI.
bool IsPointerOverUI(int pointerId = 0);

}  // namespace Platform::UI
