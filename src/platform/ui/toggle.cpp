/*
 * Holds an on/off state that a click flips, and shows it through the alpha of the mark graphic.
 * Both setters store the state before updating the mark, and SetIsOn raises the event last, so
 * listeners see the new state.
 */
#include "platform/ui/toggle.h"

#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/resources/event_codec.h"
#include "platform/ui/graphic.h"

namespace Platform::UI {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  UpdateMark();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Brings the mark in line with the state even if no setter has run.
  UpdateMark();
}

void Toggle::UpdateMark() {
  if (Graphic* mark = graphic.Get()) mark->SetFadeAlpha(_isOn ? 1.0f : 0.0f);
}

YEWFIELD_REGISTER_COMPONENT_BASED(Toggle, Selectable) {
  type.Property<bool>(
      "isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); });
  type.Field("graphic", &Toggle::graphic);
  type.Field("onValueChanged", &Toggle::onValueChanged);
  type.Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace Platform::UI
