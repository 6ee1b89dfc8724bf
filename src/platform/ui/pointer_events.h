#pragma once
// Pointer events for UI elements. A component takes an event by implementing its handler
// interface; the event system finds the handler by walking up from the element under the
// pointer to the first object with an active, enabled component that implements it (so a
// Button on a parent takes a click on its child's image), and calls every such component on
// that object.
//
// A press: pointer down goes to the first down handler above the hit element (or, if none,
// the first click handler there); that object is the press target and gets the pointer up,
// wherever the finger is lifted. A click is raised on release when the click handler under
// the finger is the press target and no drag took the press over. Drags start once the
// pointer has moved past the drag threshold (a handler may switch the threshold off in
// OnInitializePotentialDrag); a drag handler other than the press target cancels the press
// (it gets its pointer up, and no click follows).

#include <glm/glm.hpp>

#include "platform/object.h"

namespace Platform {
class SceneObject;
}

namespace Platform::UI {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
  glm::vec2 delta{0.0f};          // movement this frame
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  double pressTime = 0;           // unscaled time of the press
  Ref<SceneObject> hit;           // topmost raycast target under the pointer now
  Ref<SceneObject> pointerPress;  // the press target: gets pointer up and the click
  Ref<SceneObject> rawPointerPress;  // the element that was hit at the press
  Ref<SceneObject> pointerDrag;   // the drag handler found at the press
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace Platform::UI
