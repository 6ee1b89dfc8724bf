#pragma once
// A switch: a click flips isOn and raises onValueChanged(isOn). `graphic` (the check mark)
// is drawn while it is on and faded out while it is off.

#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/selectable.h"

namespace Platform::UI {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void UpdateMark();
  bool _isOn = true;
};

}  // namespace Platform::UI
