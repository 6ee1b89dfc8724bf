#pragma once
// The layout of one UI element inside its parent: anchors, pivot and offsets.
//
//   anchor box   = parent rect at [anchorMin, anchorMax] (fractions of the parent)
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box at `pivot` + anchoredPosition
//   rect         = the box of that size placed so `pivot` (a fraction of it) is on the point
//
// Offsets (sizeDelta, anchoredPosition) are canvas units, turned into pixels by the canvas
// scale. The object's Transform adds to that: localPosition.xy is an extra offset in the same
// units, and localScale.xy scales the rect about its pivot and everything below it, so tweens
// and animators that move or scale a UI object work on it unchanged. Rotation is not applied
// (rects stay axis-aligned).
//
// Layout is computed when asked (draw list, raycasts, these queries), never cached, so a
// change shows in the very next query. An object under a canvas without a RectTransform takes
// its parent's rect.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ui/rect.h"

namespace Platform::UI {

class Canvas;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The element's rect, in screen pixels.
  Rect ScreenRect() const;
  // Where the pivot is on screen.
  glm::vec2 ScreenPivot() const;
  // The rect and unit scale the element gives its children.
  LayoutFrame Frame() const;
  // Moves the element (through anchoredPosition) so its pivot lands on a screen point.
  void SetScreenPosition(glm::vec2 screenPoint);

  // Sets all four anchor-related values so the element fills its parent.
  void Stretch();

  // One layout step: the frame of `object` inside its parent's frame. Used by the canvas walk
  // and by the queries above.
  static LayoutFrame ChildFrame(const LayoutFrame& parent, const SceneObject& object);
  // The frame of `object` computed from the root canvas (or the whole screen when there is
  // no canvas above it) down.
  static LayoutFrame FrameOf(const SceneObject& object);
  // The pivot point a rect transform would have in a parent frame, without local scale.
  glm::vec2 PivotIn(const LayoutFrame& parent) const;
};

}  // namespace Platform::UI
