/*
 * Turns down, move and lift requests into injected pointer events through one gate that passes a
 * single event per frame until NewFrame reopens it. Held and tap state change only once the gate
 * accepts the event, so a refused step leaves the finger as it was.
 */
#include "app/bot/finger.h"

#include "platform/input.h"

namespace Yewfield::App::Bot {

bool Finger::Inject(Platform::Engine& engine, int kind, glm::vec2 at) {
  if (_steppedThisFrame) return false;
  engine.input().Inject({0, static_cast<Platform::PointerEventKind>(kind), at});
  _steppedThisFrame = true;
  _position = at;
  return true;
}

bool Finger::Down(Platform::Engine& engine, glm::vec2 at) {
  if (_held || !Inject(engine, static_cast<int>(Platform::PointerEventKind::Down), at)) return false;
  _held = true;
  return true;
}

bool Finger::MoveTo(Platform::Engine& engine, glm::vec2 at) {
  return _held && Inject(engine, static_cast<int>(Platform::PointerEventKind::Move), at);
}

bool Finger::Up(Platform::Engine& engine) {
  // Lifts at the last accepted position, since the caller gives none.
  if (!_held || !Inject(engine, static_cast<int>(Platform::PointerEventKind::Up), _position)) return false;
  _held = false;
  _tapPending = false;
  return true;
}

bool Finger::Tap(Platform::Engine& engine, glm::vec2 at) {
  if (!Down(engine, at)) return false;
  _tapPending = true;
  return true;
}

bool Finger::ReleaseTap(Platform::Engine& engine) { return _tapPending && Up(engine); }

}  // namespace Yewfield::App::Bot
