#pragma once
// Animator: plays the states of an animator controller (animator_controller.h) on its object.
// One layer. Each frame's animator phase advances the current state's time by
// frame time × speed × state speed × the state's speed parameter, writes the state's
// property tracks, fires the events passed and follows `next` when a non-looping state ends.
//
// Time: NormalizedTime() is the state's time over its length and keeps counting past 1: a
// looping state at 1.5 is halfway through its second pass; a non-looping state without
// `next` rests on its last pose while the number grows (so "finished" reads >= 1). A state
// that ends into `next` carries the time left over into it, so a long frame loses nothing.
// Negative speeds play backwards (a non-looping state stops at 0); events fire only forwards.
//
// Events fire once per pass: every event whose time the step passes fires, also when one
// long frame passes it (or passes several loops: once per loop), in time order. An event at 0
// fires when the state is entered. An event handler may Play another state, disable the
// animator or deactivate the object; the rest of that step is then dropped.
//
// Play in a frame starts counting from that frame, like a tween made then: the state of
// length d played at game time T ends in the frame whose time reaches T + d.
//
// Enabling (OnEnable) enters the default state at time 0 unless KeepStateOnDisable is set
// and the animator had a state; a disabled animator (or one on an inactive object) does not
// advance and leaves the pose it last wrote. States do not reset properties their tracks do
// not name: a property keeps the value the last state wrote.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/object.h"

namespace Platform {

class AnimatorSystem;
class SceneObject;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;      // seconds at speed 1
  float speed = 1;       // the state's own speed (without the animator's or the parameter)
  bool loop = false;
  bool IsName(const std::string& state) const { return name == state; }
};

class Animator : public Component {
 public:
  enum class UpdateMode : int { Normal, UnscaledTime };

  // Designer fields.
  std::string Controller;          // resource name: animators/<Controller>.json
  float speed = 1.0f;              // playback speed of the whole animator (0 holds it)
  UpdateMode updateMode = UpdateMode::Normal;
  bool KeepStateOnDisable = false;

  ~Animator() override;

  // Replaces the controller; parameters reset to its values. When enabled, enters its
  // default state at once.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return _controller.get(); }

  // Enters the state at that normalised time (0: the start), also when it is the current one.
  // Layer 0 or -1 (the only layer). An unknown state logs a warning and changes nothing.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
  // The current state's name; "" without a controller.
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& state) const { return _state >= 0 && CurrentStateName() == state; }
  float NormalizedTime() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  void SetFloat(const std::string& parameter, float value);
  float GetFloat(const std::string& parameter) const;  // 0 for a parameter never set

  // Advances by dt seconds of frame time (before speeds) and writes the pose. The animator
  // system calls it in the animator phase; tools may call it to pose an animator at once.
  void Step(double dt);

  void OnEnable() override;
  void OnDisable() override;

  // Play(state) for calls by name (events, persistent listeners, SendMessage "Play").
  void PlayByName(const std::string& state) { Play(state); }

 private:
  friend class AnimatorSystem;

  const AnimatorState* CurrentState() const;
  double EffectiveSpeed(const AnimatorState& state) const;
  void Enter(int state, double time, bool playedNow);
  void EnterDefault(bool playedNow);
  bool ResolveController();
  void BindTracks();
  void ApplyPose(const AnimatorState& state);
  // Fires the events in (from, to] ([from, to] on a state's first step). False when a handler
  // interrupted the step.
  bool FireEvents(const AnimatorState& state, double from, double to);
  bool Interrupted(uint64_t serial) const;
  void WarnOnce(const std::string& key, const std::string& message);

  std::shared_ptr<const AnimatorController> _controller;
  std::map<std::string, float, std::less<>> _floats;
  int _state = -1;
  double _time = 0;                 // seconds into the current state (grows past its length)
  bool _firstStep = false;          // events at the entry time still to fire
  uint64_t _playedFrame = 0;        // frame in which Play/enable entered the state, or 0
  uint64_t _serial = 0;             // bumped by every state entry and disable
  int _boundState = -1;             // the state _targets were resolved for
  std::vector<Ref<SceneObject>> _targets;  // one per track of the bound state
  std::set<std::string> _warned;
  bool _resolveTried = false;

  AnimatorSystem* _system = nullptr;  // set while registered
  size_t _systemSlot = 0;
};

// Plays `state` on the referenced animator; an empty or destroyed reference plays nothing.
inline void Play(const Ref<Animator>& animator, const std::string& state) {
  if (Animator* a = animator.Get()) a->Play(state);
}

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::Animator::UpdateMode, {{Platform::Animator::UpdateMode::Normal, "Normal"},
                                                     {Platform::Animator::UpdateMode::UnscaledTime, "UnscaledTime"}});
