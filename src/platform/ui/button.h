#pragma once
// A button: raises onClick when a press and its release both land on it (see
// pointer_events.h), and onPointerDown / onPointerUp as the pointer goes down on it and
// lets go. A button that is not interactable raises nothing and still takes the press, so
// elements under it do not get it either.

#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace Platform::UI {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  // Raises onClick as a tap would (for tools and the bot); nothing when not interactable.
  void Press();
};

}  // namespace Platform::UI
