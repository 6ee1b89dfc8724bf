/*
 * Steps the registered animators once per animator phase and caches controllers by resource name.
 * Register appends to the list and notes the slot in the animator, so Unregister can blank that
 * entry without a search. Blank slots stay until Compact closes them, before and after the walk in
 * OnPhase, since moving entries during the walk would make the index skip some. The animator's
 * `_system` pointer marks membership, which makes a repeated Register or Unregister do nothing.
 */
#include "platform/animation/animator_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/scene_object.h"

namespace Platform {

namespace {
// A resource name may not leave the resource folder or name anything but a file in it.
bool IsResourceName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  // "ui/window" is checked as "ui", then "window". The last part ends at the name's size, so start
  // moves one past it and the loop stops. An empty part, as in "a//b", is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string_view part(name.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

AnimatorSystem::~AnimatorSystem() {
  // Clears the back pointers, so an animator that outlives the system is not left pointing at it.
  for (Animator* a : _live)
    if (a) a->_system = nullptr;
}

void AnimatorSystem::Register(Animator& animator) {
  if (animator._system == this) return;
  animator._system = this;
  animator._systemSlot = _live.size();
  _live.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
  if (animator._system != this) return;
  if (animator._systemSlot < _live.size() && _live[animator._systemSlot] == &animator) _live[animator._systemSlot] = nullptr;
  animator._system = nullptr;
  _holes = true;
}

void AnimatorSystem::Compact() {
  if (!_holes || _walking) return;
  size_t kept = 0;
  // Packs in place and keeps the enabling order, updating the slots Unregister relies on: in [A,
  // null, C], C moves from slot 2 to 1.
  for (Animator* a : _live) {
    if (!a) continue;
    a->_systemSlot = kept;
    _live[kept++] = a;
  }
  _live.resize(kept);
  _holes = false;
}

int AnimatorSystem::LiveCount() const {
  return static_cast<int>(std::count_if(_live.begin(), _live.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Animators) return;
  Compact();
  const GameClock& clock = _engine.clock();
  _walking = true;
  const size_t count = _live.size();  // animators enabled by handlers start next frame
  for (size_t i = 0; i < count; ++i) {
    Animator* a = _live[i];
    if (!a) continue;
    double dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    if (a->_playedFrame == clock.frameCount) dt = 0;  // entered this frame: counts from now
    // A standard exception is logged here, so the animators after this one still step and
    // `_walking` is reset below.
    try {
      a->Step(dt);
    } catch (const std::exception& e) {
      Log::Exception("Animator on '" + a->gameObject().Path() + "': " + e.what());
    }
  }
  _walking = false;
  Compact();
}

void AnimatorSystem::OnObjectDestroyed(Object& object) {
  if (auto* a = dynamic_cast<Animator*>(&object)) Unregister(*a);
}

std::shared_ptr<const AnimatorController> AnimatorSystem::ControllerByName(const std::string& name) {
  auto it = _controllers.find(name);
  if (it != _controllers.end()) return it->second;
  std::shared_ptr<const AnimatorController> controller;
  if (!IsResourceName(name)) {
    Log::Error("Animator controller \"" + name + "\" is not a resource name (letters, digits, _ - . between / separators)");
  } else if (_loader) {
    controller = _loader(name);
  } else {
    controller = LoadAnimatorController(_root / "animators" / (name + ".json"));
  }
  // Null is stored too. Names already asked for keep this answer even after SetResourceRoot or
  // SetLoader.
  _controllers[name] = controller;
  return controller;
}

}  // namespace Platform
