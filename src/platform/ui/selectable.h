#pragma once
// The shared part of buttons, toggles and sliders: whether the player may use it, and the
// colour transition that shows it. The target graphic (the Graphic on its own object when
// none is set) is tinted with normalColor, pressedColor while a pointer is down on it, or
// disabledColor when it is not interactable, each times colorMultiplier. The tint switches
// at once.
//
// A selectable is interactable when `interactable` is set and every canvas group above it
// allows interaction. One that is not still takes the pointer (it is the handler the press
// found) and does nothing with it.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/pointer_events.h"

namespace Platform::UI {

class Graphic;

enum class SelectableTransition : int { None = 0, ColorTint = 1 };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;

  bool IsInteractable() const;
  // A pointer is down on it (and it was interactable when it went down).
  bool isPointerDown() const { return _pointerDown; }
  // The graphic the transition tints: targetGraphic, or the Graphic on this object.
  Graphic* TargetGraphic() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  // Follows interactable changes made by code or by canvas groups.
  void LateUpdate() override;

 protected:
  Selectable() = default;
  // Applies the tint of the current state to the target graphic.
  void UpdateTransition();

 private:
  bool _pointerDown = false;
};

}  // namespace Platform::UI
