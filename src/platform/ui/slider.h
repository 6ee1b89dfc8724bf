#pragma once
// A slider: value in [minValue, maxValue] (whole numbers when wholeNumbers), shown by the
// fill rect (its anchors, or its fill amount when the fill is a Filled image) and the handle
// rect (its anchors). Pressing or dragging sets the value from where the pointer is along
// the slide area: the handle's parent rect, else the fill's parent rect, else the slider's
// own rect. Dragging starts at once, without the drag threshold.

#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/selectable.h"

namespace Platform::UI {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  // The value, clamped to the range (and rounded when wholeNumbers).
  float value() const { return Clamp(_value); }
  // Raises onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screenPoint);
  float _value = 0.0f;  // as set; read through value(), so a range set later still applies
};

}  // namespace Platform::UI
