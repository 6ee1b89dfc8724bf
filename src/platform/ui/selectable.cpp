/*
 * Turns the interactable flag, canvas groups and pointer presses into a tint on a graphic, and
 * into button events. Each state change here ends in UpdateTransition, which works the colour out
 * from scratch, and LateUpdate runs it again so that changes made elsewhere show too. Button adds
 * its events on top of the press state: on a press it runs the Selectable handler first, on a
 * release it reads the state before that handler clears it.
 */
#include "platform/ui/selectable.h"

#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/resources/event_codec.h"
#include "platform/ui/graphic.h"

YEWFIELD_ENUM_NAMES(Platform::UI::SelectableTransition, {{Platform::UI::SelectableTransition::None, "None"},
                                                         {Platform::UI::SelectableTransition::ColorTint, "ColorTint"}});

namespace Platform::UI {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

void Selectable::OnEnable() { UpdateTransition(); }

void Selectable::OnDisable() {
  // Forgets the press, so an element enabled again starts from normalColor or disabledColor, not
  // pressedColor.
  _pointerDown = false;
  if (Graphic* g = TargetGraphic(); g && transition == SelectableTransition::ColorTint) g->SetTint(glm::vec4(1.0f));
}

void Selectable::LateUpdate() { UpdateTransition(); }

void Selectable::OnPointerDown(PointerEventData&) {
  _pointerDown = IsInteractable();
  UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  _pointerDown = false;
  UpdateTransition();
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::UpdateTransition() {
  Graphic* g = TargetGraphic();
  if (!g || transition != SelectableTransition::ColorTint) return;
  // Disabled wins over pressed: an element that stops being interactable while held shows
  // disabledColor, and pressedColor again if it recovers before the release.
  glm::vec4 c = !IsInteractable() ? disabledColor : _pointerDown ? pressedColor : normalColor;
  g->SetTint(c * colorMultiplier);
}

void Button::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
  bool wasDown = isPointerDown();
  Selectable::OnPointerUp(e);
  // Depends only on the press, so a button that stopped being interactable while held still raises
  // onPointerUp.
  if (wasDown) onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

YEWFIELD_REGISTER_COMPONENT(Selectable) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("transition", &Selectable::transition);
  type.Field("targetGraphic", &Selectable::targetGraphic);
  type.Field("normalColor", &Selectable::normalColor);
  type.Field("pressedColor", &Selectable::pressedColor);
  type.Field("disabledColor", &Selectable::disabledColor);
  type.Field("colorMultiplier", &Selectable::colorMultiplier);
}

YEWFIELD_REGISTER_COMPONENT_BASED(Button, Selectable) {
  type.Field("onClick", &Button::onClick);
  type.Field("onPointerDown", &Button::onPointerDown);
  type.Field("onPointerUp", &Button::onPointerUp);
  type.Method("Press", &Button::Press);
}

}  // namespace Platform::UI
