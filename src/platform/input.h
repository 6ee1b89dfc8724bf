#pragma once
// Touch input. The backend (SDL events, the bot, a replay, a test) feeds raw pointer events;
// at the start of each frame they become touches with id, position, delta and phase. The left
// mouse button is touch 0. Positions are in screen pixels, origin bottom-left, y up.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventKind : int { Down = 0, Move = 1, Up = 2, Cancel = 3 };

struct PointerEvent {
  int id = 0;
  PointerEventKind kind = PointerEventKind::Down;
  glm::vec2 position{0.0f};
};

class InputState {
 public:
  // Queues a raw event; it takes effect at the start of the next frame.
  void Inject(const PointerEvent& e);
  // Turns the queued events into this frame's touches. Called by the engine first thing in a
  // frame. A touch that went down and up within one frame shows as Began this frame and
  // Ended the next, so no press is lost.
  void BeginFrame(uint64_t frame);

  const std::vector<Touch>& touches() const { return _touches; }
  int touchCount() const { return static_cast<int>(_touches.size()); }
  std::optional<Touch> TouchById(int id) const;
  // Touch 0 as a mouse: held, went down this frame, released this frame.
  bool PointerHeld() const { return _pointerHeld; }
  bool PointerDown() const { return _pointerDown; }
  bool PointerUp() const { return _pointerUp; }
  glm::vec2 pointerPosition() const { return _pointerPosition; }
  // Every event that took effect this frame, for recording.
  const std::vector<PointerEvent>& frameEvents() const { return _frameEvents; }
  // Mouse wheel (or touchpad two-finger scroll) in notches, +y away from the player. Queued
  // like pointer events: what arrived before a frame is that frame's scrollDelta().
  void InjectScroll(const glm::vec2& notches) { _queuedScroll += notches; }
  glm::vec2 scrollDelta() const { return _scrollDelta; }
  void Clear();

 private:
  std::vector<PointerEvent> _queue;
  std::vector<PointerEvent> _frameEvents;
  std::vector<Touch> _touches;
  bool _pointerHeld = false;
  bool _pointerDown = false;
  bool _pointerUp = false;
  glm::vec2 _pointerPosition{0.0f};
  glm::vec2 _queuedScroll{0.0f};
  glm::vec2 _scrollDelta{0.0f};
};

// Reads the current engine's input through static functions, for game code.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static glm::vec2 mouseScrollDelta();
  static void Inject(const PointerEvent& e);
};

// The size of what is drawn into, in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
};

}  // namespace Platform
