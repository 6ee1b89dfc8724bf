/*
 * Plays timed states and writes their sampled tracks to scene objects. Step drives it: it moves
 * the state's time, writes the pose with ApplyPose, sends the events passed with FireEvents and
 * enters the next state when the current one ends. Play and OnEnable pick states through Enter,
 * which resets the time, the first-step flag and the track binding. State entries, disabling and a
 * controller swap all raise _serial, and a running step that finds it changed stops. A controller
 * must be resolved before a state can be entered; tracks are bound at the first pose after an
 * entry.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/alpha_target.h"
#include "platform/animation/animator_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

// Sections: registration · controller and parameters · playing · stepping · pose · events.

namespace Platform {

YEWFIELD_REGISTER_COMPONENT(Animator) {
  type.Field("Controller", &Animator::Controller);
  type.Field("Speed", &Animator::speed);
  type.Field("UpdateMode", &Animator::updateMode);
  type.Field("KeepStateOnDisable", &Animator::KeepStateOnDisable);
  type.Method("Play", &Animator::PlayByName);
}

namespace {
// Times are sums of frame deltas compared with lengths given as floats (0.2f is 0.2000000030):
// an end or event must fire on the frame that reaches it, not one frame late because the sum
// falls a hair short. A microsecond is far below any frame.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxHops = 64;         // state changes followed in one step (next -> next -> ...)
constexpr int64_t kMaxPasses = 256;  // loop passes whose events one step fires
}  // namespace

Animator::~Animator() {
  if (_system) _system->Unregister(*this);
}

// ---- controller and parameters -------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // Counts as resolved even when the new controller is null, so ResolveController does not bring
  // one back by the Controller name.
  _resolveTried = true;
  _floats = _controller ? _controller->parameters : decltype(_floats){};
  // With no state left, a disabled animator takes the new controller's default state in OnEnable
  // even if KeepStateOnDisable is set.
  _state = -1;
  _boundState = -1;
  ++_serial;
  if (_controller && isActiveAndEnabled()) EnterDefault(true);
}

bool Animator::ResolveController() {
  if (_controller) return true;
  // A name is looked up once, and a failed lookup is not repeated. An empty name does not use up
  // the try, so one assigned later is still resolved.
  if (_resolveTried || Controller.empty()) return false;
  _resolveTried = true;
  _controller = engine().System<AnimatorSystem>().ControllerByName(Controller);
  if (_controller) _floats = _controller->parameters;
  return _controller != nullptr;
}

void Animator::SetFloat(const std::string& parameter, float value) { _floats[parameter] = value; }

float Animator::GetFloat(const std::string& parameter) const {
  auto it = _floats.find(parameter);
  return it == _floats.end() ? 0.0f : it->second;
}

// ---- playing -----------------------------------------------------------------------------------

const AnimatorState* Animator::CurrentState() const {
  return _controller && _state >= 0 ? &_controller->states[static_cast<size_t>(_state)] : nullptr;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;
  const AnimatorState* s = CurrentState();
  return s ? s->name : kNone;
}

float Animator::NormalizedTime() const {
  const AnimatorState* s = CurrentState();
  return s ? static_cast<float>(_time / s->length) : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (const AnimatorState* s = CurrentState()) {
    info.name = s->name;
    info.normalizedTime = NormalizedTime();
    info.length = s->length;
    info.speed = s->speed;
    info.loop = s->loop;
  }
  return info;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  std::string where = gameObject().Path();
  if (!ResolveController()) {
    WarnOnce("play without controller", "Animator on '" + where + "' has no controller; Play(\"" + state + "\") does nothing");
    return;
  }
  if (layer > 0) {
    Log::Warning("Animator on '" + where + "' has one layer; Play(\"" + state + "\", " + std::to_string(layer) + ") does nothing");
    return;
  }
  int index = _controller->FindState(state);
  if (index < 0) {
    Log::Warning("Animator on '" + where + "': controller " + _controller->name + " has no state \"" + state + "\"");
    return;
  }
  double length = _controller->states[static_cast<size_t>(index)].length;
  // Negative and non-finite positions become 0, but there is no upper limit: 1.5 on a 2 second
  // state starts at 3 seconds. The pose itself is written by the next Step.
  Enter(index, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * length : 0.0, true);
}

void Animator::Enter(int state, double time, bool playedNow) {
  _state = state;
  _time = time;
  _firstStep = true;
  // Forces the tracks to be looked up again even when the same state is re-entered, so objects
  // added or replaced since the last entry are found.
  _boundState = -1;
  ++_serial;
  Engine& e = engine();
  _playedFrame = playedNow && e.inFrame() ? e.clock().frameCount : 0;
}

void Animator::EnterDefault(bool playedNow) { Enter(_controller->defaultState, 0.0, playedNow); }

void Animator::OnEnable() {
  // Registration comes before the controller check, so an animator enabled without a controller is
  // already registered when SetController supplies one. Until then Step returns at once for lack
  // of a state.
  engine().System<AnimatorSystem>().Register(*this);
  if (!ResolveController()) return;
  if (_state < 0 || !KeepStateOnDisable) EnterDefault(true);
}

void Animator::OnDisable() {
  ++_serial;  // a step in progress (this animator disabled by its own event) stops
  if (_system) _system->Unregister(*this);
}

// ---- stepping ----------------------------------------------------------------------------------

double Animator::EffectiveSpeed(const AnimatorState& state) const {
  double rate = static_cast<double>(speed) * state.speed;
  // A parameter that was never set reads 0, which holds the state at its current time.
  if (!state.speedParameter.empty()) rate *= GetFloat(state.speedParameter);
  return rate;
}

bool Animator::Interrupted(uint64_t serial) const { return serial != _serial || !isActiveAndEnabled(); }

void Animator::Step(double dt) {
  if (!CurrentState()) return;
  // Handlers may replace the controller; the states walked here must outlive the step.
  std::shared_ptr<const AnimatorController> keep = _controller;
  uint64_t serial = _serial;
  double real = dt;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    const AnimatorState& state = keep->states[static_cast<size_t>(_state)];
    double rate = EffectiveSpeed(state);
    double from = _time;
    double to = from + real * rate;
    // Requiring a positive rate keeps a held or backward state from ending and makes the division
    // below valid.
    bool ends = !state.loop && state.nextIndex >= 0 && rate > 0 && to >= state.length - kTimeEpsilon;
    double leftover = 0;  // frame seconds past the end, carried into `next`
    if (ends) {
      // Dividing by the rate turns state time back into frame time, since the next state may run
      // at another speed. Length 0.2, time 0.15, rate 2 and a 0.05 s frame reach 0.25, leaving
      // 0.025 s. The max covers an end accepted by the epsilon just short of the length.
      leftover = std::max(0.0, (to - state.length) / rate);
      to = state.length;
    }
    if (!state.loop && to < 0) to = 0;
    _time = to;

    // The pose goes first, so event handlers see the objects as they stand at the new time. If a
    // track switches off this animator's object, the events are not sent.
    ApplyPose(state);
    if (Interrupted(serial)) return;
    if (!FireEvents(state, from, to)) return;
    if (!ends) return;
    Enter(state.nextIndex, 0.0, false);
    // Enter has just raised _serial; without reading it again the next hop would take this step's
    // own transition for an interruption.
    serial = _serial;
    real = leftover;
  }
}

// ---- pose --------------------------------------------------------------------------------------

void Animator::BindTracks() {
  const AnimatorState& state = *CurrentState();
  _targets.clear();
  for (const AnimationTrack& track : state.tracks) {
    SceneObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
    if (!target)
      WarnOnce("path " + state.name + "/" + track.path, "Animator on '" + gameObject().Path() + "': state \"" + state.name +
                                                          "\" of " + _controller->name + " animates \"" + track.path +
                                                          "\", which is not there");
    // A missing object still gets an empty slot, because ApplyPose pairs targets with tracks by
    // index.
    _targets.emplace_back(target);
  }
  _boundState = _state;
}

void Animator::ApplyPose(const AnimatorState& state) {
  if (_boundState != _state) BindTracks();
  double n = _time / state.length;
  // Looping time wraps, also below zero: 1.5 samples at 0.5 and -0.25 at 0.75. Other states hold
  // their first or last pose outside the range.
  float t = static_cast<float>(state.loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0));
  for (size_t i = 0; i < state.tracks.size() && i < _targets.size(); ++i) {
    SceneObject* target = _targets[i].Get();
    if (!target) continue;
    const AnimationTrack& track = state.tracks[i];
    glm::vec4 v = track.Sample(t);
    Transform& tr = target->transform();
    switch (track.property) {
      case AnimatedProperty::Position: tr.SetLocalPosition(glm::vec3(v)); break;
      case AnimatedProperty::Rotation: tr.SetLocalEulerAngles(glm::vec3(v)); break;
      case AnimatedProperty::Scale: tr.SetLocalScale(glm::vec3(v)); break;
      case AnimatedProperty::Active: {
        bool active = v.x >= 0.5f;
        if (target->activeSelf() != active) target->SetActive(active);
        if (!isActiveAndEnabled()) return;  // it switched off this animator's own object
        break;
      }
      case AnimatedProperty::Alpha:
      case AnimatedProperty::Colour: {
        bool found = false;
        for (int c = 0; c < target->componentCount(); ++c) {
          Component& component = target->component(c);
          // An empty component name matches every live component, and the loop does not stop at
          // the first hit: all that accept the value receive it.
          if (!component.IsAlive() || (!track.component.empty() && component.TypeName() != track.component)) continue;
          if (track.property == AnimatedProperty::Alpha) {
            if (auto* a = dynamic_cast<IAlphaTarget*>(&component)) {
              a->SetAlpha(v.x);
              found = true;
            }
          } else if (auto* col = dynamic_cast<IColourTarget*>(&component)) {
            col->SetColour(v);
            found = true;
          }
        }
        if (!found)
          WarnOnce("target " + state.name + "/" + track.path,
                   "Animator on '" + gameObject().Path() + "': state \"" + state.name + "\" sets " +
                       (track.property == AnimatedProperty::Alpha ? "alpha" : "colour") + " on '" + target->Path() +
                       "', which has no component that takes it");
        break;
      }
    }
  }
}

// ---- events ------------------------------------------------------------------------------------

bool Animator::FireEvents(const AnimatorState& state, double from, double to) {
  // Cleared even when the state has no events or runs backwards, so the entry time is included for
  // one step only.
  bool inclusive = std::exchange(_firstStep, false);
  if (state.events.empty() || to < from) return true;
  uint64_t serial = _serial;
  // The same epsilon on both ends keeps an event from firing twice. One at 0.5 fires in a step
  // ending at 0.4999995; the next step starts there and skips it, as 0.5 is not past 0.5000005.
  auto passes = [&](double t) { return (t > from + kTimeEpsilon || (inclusive && t >= from - kTimeEpsilon)) && t <= to + kTimeEpsilon; };
  auto fire = [&](const AnimationEvent& event) {
    if (gameObject().SendMessage(event.method, event.argument) == 0)
      WarnOnce("event " + event.method, "Animator on '" + gameObject().Path() + "': event \"" + event.method + "\" of state \"" +
                                            state.name + "\" has no receiver");
    return !Interrupted(serial);
  };
  double length = state.length;
  if (!state.loop) {
    for (const AnimationEvent& event : state.events)
      if (passes(event.time * length) && !fire(event)) return false;
    return true;
  }
  int64_t first = static_cast<int64_t>(std::floor(from / length));
  int64_t last = static_cast<int64_t>(std::floor((to + kTimeEpsilon) / length));
  // After a huge step the oldest passes are dropped and the latest ones kept.
  first = std::max(first, last - kMaxPasses);
  // Event times are fractions of the length, offset by the pass. With length 2 and a step from 1.5
  // to 4.5, an event at 0.25 falls at 0.5, 2.5 and 4.5, and the last two fire.
  for (int64_t pass = first; pass <= last; ++pass)
    for (const AnimationEvent& event : state.events)
      if (passes((static_cast<double>(pass) + event.time) * length) && !fire(event)) return false;
  return true;
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
  // Keys are remembered for this animator's lifetime, so a fault met every frame is logged once.
  if (_warned.insert(key).second) Log::Warning(message);
}

}  // namespace Platform
