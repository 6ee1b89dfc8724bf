#pragma once
// A screen-space overlay canvas: the root of a UI tree. Its rect is the whole screen; its
// scale factor turns canvas units (pixels of the reference resolution) into screen pixels.
//
// With ScaleWithScreenSize the factor blends the width ratio and the height ratio of the
// screen to the reference resolution in log space, weighted by matchWidthOrHeight (0 = match
// width, 1 = match height, 0.5 = halfway), so a 0.5 canvas grows with the geometric mean of
// the two ratios; ConstantPixelSize uses scaleFactor as it is.
//
// Canvases are drawn by sortOrder, lowest first (ties in the order they were enabled), and
// the pointer goes to the highest first. A Canvas below another canvas is part of that
// canvas: it is laid out by its own RectTransform, and disabling it hides its subtree.
// Waking a canvas creates the engine's UISystem, which dispatches pointer events and builds
// the draw list.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ui/rect.h"

namespace Platform::UI {

enum class CanvasScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only
  int sortOrder = 0;

  // Screen pixels per canvas unit for the engine's current screen size.
  float ScaleFactor() const;
  // The screen rect with this canvas's unit scale: where its children are laid out.
  LayoutFrame RootFrame() const;
  // The canvas size in canvas units.
  glm::vec2 size() const;
  // True when no canvas sits above this one.
  bool isRootCanvas() const;
  // The topmost canvas at or above the object, or null.
  static Canvas* RootCanvasOf(const SceneObject& object);

  // The pure formula, for tests and tools.
  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform::UI
