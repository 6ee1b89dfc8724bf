/*
 * Collects raw pointer, key, scroll and pause input in queues and turns it into the state of one
 * frame. Injected events change nothing visible until BeginFrame, which first ages the previous
 * frame's touches, then applies the queues and finally derives the mouse view from touch 0. Events
 * that would hide a press go back into the queue for the next frame. The static Input and Screen
 * functions only forward to the current engine, so they need one to exist.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/engine.h"

namespace Platform {

void InputState::Inject(const PointerEvent& e) { _queue.push_back(e); }

// Drops waiting input as well as the current state. Held touches and keys vanish without an Ended
// or up; an Up that arrives later finds nothing to release and changes no state.
void InputState::Clear() {
  _queue.clear();
  _frameEvents.clear();
  _touches.clear();
  _pointerHeld = _pointerDown = _pointerUp = false;
  _queuedScroll = _scrollDelta = glm::vec2(0.0f);
  _queuedKeys.clear();
  _frameKeys.clear();
  _keysHeld = _keysDown = _keysUp = 0;
  _queuedPauses.clear();
  _framePauses.clear();
}

namespace {
// Each key takes one bit of a 32-bit mask, so the values of Key must stay within 0..31.
uint32_t KeyBit(Key key) { return 1u << static_cast<int>(key); }
}  // namespace

bool InputState::GetKey(Key key) const { return (_keysHeld & KeyBit(key)) != 0; }
bool InputState::GetKeyDown(Key key) const { return (_keysDown & KeyBit(key)) != 0; }
bool InputState::GetKeyUp(Key key) const { return (_keysUp & KeyBit(key)) != 0; }

void ReportApplicationPause(Engine& engine, bool paused) {
  if (engine.applicationPaused() == paused) return;
  // Noted before it is applied, so the change is already queued while the engine reacts to it.
  engine.input().NotePauseChange(paused);
  engine.SetApplicationPaused(paused);
}

std::optional<Touch> InputState::TouchById(int id) const {
  for (const Touch& t : _touches)
    if (t.fingerId == id) return t;
  return std::nullopt;
}

void InputState::BeginFrame(uint64_t) {
  // Touches that ended last frame are gone; the rest hold still unless an event moves them.
  std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  _pointerDown = _pointerUp = false;
  _frameEvents.clear();
  _scrollDelta = _queuedScroll;
  _queuedScroll = glm::vec2(0.0f);
  _framePauses = std::move(_queuedPauses);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly; otherwise old
  // pauses could be listed again.
  _queuedPauses.clear();

  // A key changes at most once a frame: a press released before the frame it went down in is
  // down this frame and up the next, so every press is seen. What comes after a carried event
  // is carried too, to keep the order.
  _keysDown = _keysUp = 0;
  _frameKeys.clear();
  std::vector<KeyEvent> carriedKeys;
  for (const KeyEvent& e : _queuedKeys) {
    uint32_t bit = KeyBit(e.key);
    // Queued down, up, down of one key takes three frames: the first down applies now and the
    // other two wait, the up applies next frame, the last down in the one after.
    if (!carriedKeys.empty() || ((_keysDown | _keysUp) & bit)) {
      carriedKeys.push_back(e);
      continue;
    }
    _frameKeys.push_back(e);
    // A down for a key already held, or an up for one not held, sets no edge but still counts as
    // an event of this frame.
    if (e.down && !(_keysHeld & bit)) {
      _keysHeld |= bit;
      _keysDown |= bit;
    } else if (!e.down && (_keysHeld & bit)) {
      _keysHeld &= ~bit;
      _keysUp |= bit;
    }
  }
  _queuedKeys = std::move(carriedKeys);

  // An id that both went down and up this frame keeps its up for the next frame, so the
  // press is seen as Began once.
  std::vector<PointerEvent> carried;
  std::vector<int> begunNow;
  for (const PointerEvent& e : _queue) {
    // Looked up anew for each event, because the push_back below can invalidate iterators into the
    // touches.
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    bool begun = std::find(begunNow.begin(), begunNow.end(), e.id) != begunNow.end();
    // Only ids that began in this frame are held back. For down, move, up the first two apply now
    // and the up waits; once something waits, later moves of such an id wait too and cannot
    // overtake its up.
    if (begun && (e.kind == PointerEventKind::Up || e.kind == PointerEventKind::Cancel || !carried.empty())) {
      carried.push_back(e);
      continue;
    }
    _frameEvents.push_back(e);
    switch (e.kind) {
      case PointerEventKind::Down:
        if (it == _touches.end()) {
          _touches.push_back({e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
          begunNow.push_back(e.id);
        }
        break;
      case PointerEventKind::Move:
        if (it != _touches.end()) {
          // Moves add up: from x 10 to 13 to 18 gives a delta of 8 for the frame.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          // Began outlasts a move in the same frame, or game code would miss the start of the
          // press.
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        break;
      case PointerEventKind::Up:
      case PointerEventKind::Cancel:
        if (it != _touches.end()) {
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          it->phase = e.kind == PointerEventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
    }
  }
  _queue = std::move(carried);

  auto zero = TouchById(0);
  bool wasHeld = _pointerHeld;
  // An ended touch stays listed for one frame, so it must be ruled out by its phase. In that frame
  // held turns false and, compared with the previous value, up turns true.
  _pointerHeld = zero && zero->phase != TouchPhase::Ended && zero->phase != TouchPhase::Canceled;
  _pointerDown = zero && zero->phase == TouchPhase::Began;
  _pointerUp = wasHeld && !_pointerHeld;
  if (zero) _pointerPosition = zero->position;
}

int Input::touchCount() { return Engine::Current().input().touchCount(); }
Touch Input::GetTouch(int index) {
  const auto& touches = Engine::Current().input().touches();
  // An index out of range gives a default Touch, which reads as finger 0 in phase Began; callers
  // should keep below touchCount().
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<size_t>(index)];
}
bool Input::GetMouseButton(int button) { return button == 0 && Engine::Current().input().PointerHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Current().input().PointerDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Current().input().PointerUp(); }
glm::vec2 Input::mousePosition() { return Engine::Current().input().pointerPosition(); }
glm::vec2 Input::mouseScrollDelta() { return Engine::Current().input().scrollDelta(); }
void Input::Inject(const PointerEvent& e) { Engine::Current().input().Inject(e); }
bool Input::GetKey(Key key) { return Engine::Current().input().GetKey(key); }
bool Input::GetKeyDown(Key key) { return Engine::Current().input().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Engine::Current().input().GetKeyUp(key); }

int Screen::width() { return Engine::Current().screenSize().x; }
int Screen::height() { return Engine::Current().screenSize().y; }
float Screen::dpi() { return Engine::Current().screenDpi(); }

}  // namespace Platform
