/*
 * Keeps a raw number, reads it through the range, and shows it by moving anchors or a fill amount.
 * A pointer position becomes a fraction of the slide area in SetFromPointer, then a value in
 * SetNormalizedValue, and reaches SetValue, which stores it, updates the visuals and raises the
 * event. SetValueWithoutNotify is the same path without the event.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/resources/event_codec.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

YEWFIELD_ENUM_NAMES(Platform::UI::SliderDirection, {{Platform::UI::SliderDirection::LeftToRight, "LeftToRight"},
                                                    {Platform::UI::SliderDirection::RightToLeft, "RightToLeft"},
                                                    {Platform::UI::SliderDirection::BottomToTop, "BottomToTop"},
                                                    {Platform::UI::SliderDirection::TopToBottom, "TopToBottom"}});

namespace Platform::UI {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Clamp(float v) const {
  // The ends are put in order first because std::clamp needs lo <= hi, so a range with minValue
  // above maxValue works and simply runs backwards.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float before = value();
  SetValueWithoutNotify(v);
  // Compares values as read, not as passed in: with a range of 0 to 10 and the value at 10,
  // setting 12 raises nothing. The visuals are already up to date when listeners run.
  if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
  _value = v;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below; it reads as the start of the slider.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = Vertical(direction) ? 1 : 0;
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->fillAmount = n;
    } else {
      // Only the slide axis: the designer's anchors across it stay.
      fill->anchorMin[axis] = Reversed(direction) ? 1.0f - n : 0.0f;
      // With a fraction of 0.75, LeftToRight spans anchors 0 to 0.75 and RightToLeft spans 0.25 to
      // 1, so the fill grows from the opposite end.
      fill->anchorMax[axis] = Reversed(direction) ? 1.0f : n;
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin[axis] = handle->anchorMax[axis] = Reversed(direction) ? 1.0f - n : n;
  }
}

void Slider::SetFromPointer(glm::vec2 p) {
  const RectTransform* area = nullptr;
  // The first rect that is set and has a parent decides the area. If that parent has no
  // RectTransform, the slider's own rect is used, without trying the fill.
  if (RectTransform* h = handleRect.Get(); h && h->gameObject().parent())
    area = h->gameObject().parent()->GetComponent<RectTransform>();
  else if (RectTransform* f = fillRect.Get(); f && f->gameObject().parent())
    area = f->gameObject().parent()->GetComponent<RectTransform>();
  Rect r = area ? area->ScreenRect() : RectTransform::FrameOf(gameObject()).rect;
  int axis = Vertical(direction) ? 1 : 0;
  float length = r.size()[axis];
  // An area with no length gives no fraction, so the value stays as it was.
  if (length <= 0) return;
  // For an area starting at x = 100 and 200 pixels long, a pointer at 150 gives 0.25, which
  // RightToLeft turns into 0.75.
  float n = std::clamp((p[axis] - r.min[axis]) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed(direction) ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

YEWFIELD_REGISTER_COMPONENT_BASED(Slider, Selectable) {
  type.Field("minValue", &Slider::minValue);
  type.Field("maxValue", &Slider::maxValue);
  type.Field("wholeNumbers", &Slider::wholeNumbers);
  // Writing the property is silent; the registered SetValue method raises onValueChanged.
  type.Property<float>(
      "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
  type.Field("direction", &Slider::direction);
  type.Field("fillRect", &Slider::fillRect);
  type.Field("handleRect", &Slider::handleRect);
  type.Field("onValueChanged", &Slider::onValueChanged);
  type.Method("SetValue", &Slider::SetValue);
}

}  // namespace Platform::UI
