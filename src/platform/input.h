#pragma once
// Touch input. The backend (SDL events, the bot, a replay, a test) feeds raw pointer events;
// at the start of each frame they become touches with id, position, delta and phase. The left
// mouse button is touch 0. Positions are in screen pixels, origin bottom-left, y up.
// Presses of the device's keys (the back key) and the scroll wheel are queued the same way.
// The application's pause and resume (window focus, minimise) take effect at once and are
// listed with the next frame's input, so that a recording sees every input of a frame.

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

// The device keys the game can react to. The window's Escape is the phone's back key.
enum class Key : int { Back = 0 };

struct KeyEvent {
  Key key = Key::Back;
  bool down = true;  // false: released
};

class Engine;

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
  // A key went down or up; queued like pointer events.
  void InjectKey(const KeyEvent& e) { _queuedKeys.push_back(e); }
  // Held, went down this frame, released this frame.
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  // The key events that took effect this frame, for recording.
  const std::vector<KeyEvent>& frameKeyEvents() const { return _frameKeys; }
  // The pause changes (true: paused) reported since the previous frame began, in order: the
  // ones this frame started after, for recording. See ReportApplicationPause.
  const std::vector<bool>& framePauseChanges() const { return _framePauses; }
  void NotePauseChange(bool paused) { _queuedPauses.push_back(paused); }  // by ReportApplicationPause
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
  std::vector<KeyEvent> _queuedKeys;
  std::vector<KeyEvent> _frameKeys;
  uint32_t _keysHeld = 0, _keysDown = 0, _keysUp = 0;  // bit per Key
  std::vector<bool> _queuedPauses;
  std::vector<bool> _framePauses;
};

// The application went to the background (focus lost, window minimised: true) or came back
// (false), as the backend or a replay reports it. A change is applied at once (every
// component's OnApplicationPause, Engine::SetApplicationPaused) and noted for the next
// frame's framePauseChanges(); a report that changes nothing is dropped.
void ReportApplicationPause(Engine& engine, bool paused);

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
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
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
