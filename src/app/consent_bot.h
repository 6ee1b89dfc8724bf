#pragma once
// The headless bot's consent step (--accept-consent): when the consent window is fully on
// screen it taps the accept box and then OK, each by a touch at the centre of the element on
// screen, as a player's finger would: a press one frame, the release the next. It never calls
// the window's code directly, so a window that cannot be pressed (covered, not interactable,
// off screen) stays unpressed. It presses again whenever the window comes back.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace Yewfield::App {

class ConsentBot {
 public:
  // Looks at the screen and queues at most one touch event for the next frame.
  void BeforeFrame(Platform::Engine& engine);
  int okPresses() const { return _okPresses; }

 private:
  enum class Step { WaitForWindow, ReleaseAccept, WaitForOk, ReleaseOk };
  Step _step = Step::WaitForWindow;
  glm::vec2 _pressedAt{0.0f};
  int _okPresses = 0;
};

}  // namespace Yewfield::App
