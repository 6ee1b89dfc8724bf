#include "platform/ui/dynamic_joystick.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/ui/rect_transform.h"

YEWFIELD_ENUM_NAMES(Platform::UI::AxisOptions, {{Platform::UI::AxisOptions::Both, "Both"},
                                                {Platform::UI::AxisOptions::Horizontal, "Horizontal"},
                                                {Platform::UI::AxisOptions::Vertical, "Vertical"}});

namespace Platform::UI {

void DynamicJoystick::Start() {
  if (!isHeld())
    if (RectTransform* bg = background.Get()) bg->gameObject().SetActive(false);
}

void DynamicJoystick::OnDisable() { Release(); }

glm::vec2 DynamicJoystick::Radius() const {
  RectTransform* bg = background.Get();
  glm::vec2 r = bg ? bg->ScreenRect().size() * 0.5f : glm::vec2(0.0f);
  return glm::max(r, glm::vec2(1e-3f));  // a missing or empty background must not divide by zero
}

void DynamicJoystick::OnPointerDown(PointerEventData& e) {
  if (isHeld()) return;
  _pointer = e.pointerId;
  _centre = e.position;
  if (RectTransform* bg = background.Get()) {
    bg->SetScreenPosition(_centre);
    bg->gameObject().SetActive(true);
  }
  OnDrag(e);
}

void DynamicJoystick::OnDrag(PointerEventData& e) {
  if (e.pointerId != _pointer) return;
  glm::vec2 radius = Radius();
  glm::vec2 input = (e.position - _centre) / radius;
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  float magnitude = glm::length(input);
  glm::vec2 normal = magnitude > 0 ? input / magnitude : glm::vec2(0.0f);
  if (magnitude > moveThreshold) {
    _centre += normal * (magnitude - moveThreshold) * radius;
    if (RectTransform* bg = background.Get()) bg->SetScreenPosition(_centre);
  }
  if (magnitude <= deadZone || magnitude == 0) input = glm::vec2(0.0f);
  else if (magnitude > 1) input = normal;
  _input = glm::clamp(input, glm::vec2(-1.0f), glm::vec2(1.0f));
  if (RectTransform* h = handle.Get()) h->SetScreenPosition(_centre + _input * radius * handleRange);
}

void DynamicJoystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == _pointer) Release();
}

void DynamicJoystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void DynamicJoystick::Release() {
  _pointer = -1;
  _input = glm::vec2(0.0f);
  if (RectTransform* h = handle.Get()) h->anchoredPosition = glm::vec2(0.0f);
  if (RectTransform* bg = background.Get()) bg->gameObject().SetActive(false);
}

YEWFIELD_REGISTER_COMPONENT(DynamicJoystick) {
  type.Field("handleRange", &DynamicJoystick::handleRange);
  type.Field("deadZone", &DynamicJoystick::deadZone);
  type.Field("axisOptions", &DynamicJoystick::axisOptions);
  type.Field("moveThreshold", &DynamicJoystick::moveThreshold);
  type.Field("background", &DynamicJoystick::background);
  type.Field("handle", &DynamicJoystick::handle);
}

}  // namespace Platform::UI
