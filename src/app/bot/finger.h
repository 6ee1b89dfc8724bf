#pragma once
// The bot's one finger: it goes down, moves and lifts through the engine's input injection,
// the same path a real touch takes, at most one step per frame (a finger cannot be in two
// places in one frame). A step asked for a second time in a frame is refused.

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace Yewfield::App::Bot {

class Finger {
 public:
  // Called once at the start of each frame the bot plays.
  void NewFrame() { _steppedThisFrame = false; }

  bool Down(Platform::Engine& engine, glm::vec2 at);
  bool MoveTo(Platform::Engine& engine, glm::vec2 at);
  bool Up(Platform::Engine& engine);
  // A tap: down now, up on the next frame's first step (ReleaseTap).
  bool Tap(Platform::Engine& engine, glm::vec2 at);
  // Lifts a tap's finger; true when it did (the frame's step is spent).
  bool ReleaseTap(Platform::Engine& engine);

  bool held() const { return _held; }
  bool free() const { return !_steppedThisFrame; }
  glm::vec2 position() const { return _position; }

 private:
  bool Inject(Platform::Engine& engine, int kind, glm::vec2 at);

  bool _held = false;
  bool _tapPending = false;
  bool _steppedThisFrame = false;
  glm::vec2 _position{0.0f};
};

}  // namespace Yewfield::App::Bot
