#pragma once
// The on-screen joystick that appears where the finger goes down. Its object's rect is the
// touch area and needs a raycast target (a transparent image will do). On a press inside it
// the background (hidden until then) is centred under the finger; dragging moves the handle
// toward the finger, at most the background's radius × handleRange from the centre. The
// axes are the handle's offset over that radius, each in −1..1 (the vector never longer than
// 1); past moveThreshold radii the background follows the finger. Inputs shorter than
// deadZone read zero. Releasing (or disabling the joystick) hides the background and zeroes
// the axes in the same frame. While one finger holds it, other fingers are ignored.
//
// The press, drag and release come from the Input phase, so FixedUpdate and Update of the
// same frame read the new axes.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/pointer_events.h"

namespace Platform::UI {

class RectTransform;

enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };

class DynamicJoystick : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
 public:
  float handleRange = 1.0f;
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  float moveThreshold = 1.0f;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  glm::vec2 Direction() const { return _input; }
  bool isHeld() const { return _pointer >= 0; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

  void Start() override;
  void OnDisable() override;

 private:
  void Release();
  glm::vec2 Radius() const;  // of the background, pixels per axis

  glm::vec2 _input{0.0f};
  glm::vec2 _centre{0.0f};  // screen pixels
  int _pointer = -1;
};

}  // namespace Platform::UI
