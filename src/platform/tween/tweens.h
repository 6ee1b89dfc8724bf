#pragma once
// Creating tweens on the current engine. Every function returns a TweenHandle for the fluent
// options (tween_handle.h); the tween starts with the default ease (OutQuad), no delay, one
// loop, on game time.
//
//   Tweens::LocalMoveY(plate, 0.0f, 0.5f).SetDelay(2).OnComplete(*this, [this] { React(); });
//   Tweens::Colour(getColour, setColour, red, 1.0f).SetLoops(2, LoopType::Yoyo);
//   Tweens::Text(getName, setName, "Ada Lovelace", 1.0f, {.scramble = ScrambleMode::All});
//
// Setters of To/Value/Colour/Text are called only while the tween lives. When they reach into
// an object, bind the tween to it (SetTarget) so its destruction ends the tween.

#include <functional>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/tween/text_reveal.h"
#include "platform/tween/tween_handle.h"

namespace Platform {

class Object;
class Transform;
class IAlphaTarget;
class IColourTarget;

class Tweens {
 public:
  // From the getter's value at start to `end`; T is float, glm::vec2, glm::vec3 or glm::vec4.
  template <class T>
  static TweenHandle To(std::function<std::type_identity_t<T>()> getter,
                        std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                      std::is_same_v<T, glm::vec4>,
                  "Tweens::To takes a float or a glm::vec2/3/4 end value");
    return ToImpl(std::move(getter), std::move(setter), end, duration);
  }
  // A colour (RGBA) from the getter's value to `end`.
  static TweenHandle Colour(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                            float duration);
  // A free value from `from` to `to`, handed to onUpdate every step.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);

  // Transform tweens, bound to the transform.
  static TweenHandle Move(Transform& transform, glm::vec3 end, float duration);
  static TweenHandle LocalMove(Transform& transform, glm::vec3 end, float duration);
  // One axis (0 x, 1 y, 2 z) of the world or local position; the other two are left alone
  // each step, so another tween may move them.
  static TweenHandle MoveAxis(Transform& transform, int axis, float end, float duration);
  static TweenHandle LocalMoveAxis(Transform& transform, int axis, float end, float duration);
  static TweenHandle MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration); }
  static TweenHandle MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration); }
  static TweenHandle MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration); }
  static TweenHandle LocalMoveX(Transform& t, float end, float duration) { return LocalMoveAxis(t, 0, end, duration); }
  static TweenHandle LocalMoveY(Transform& t, float end, float duration) { return LocalMoveAxis(t, 1, end, duration); }
  static TweenHandle LocalMoveZ(Transform& t, float end, float duration) { return LocalMoveAxis(t, 2, end, duration); }
  // To the rotation of these Euler degrees, the short way round (spherical interpolation).
  static TweenHandle Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
  static TweenHandle LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
  static TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);

  // Alpha or colour of a UI element (or anything that implements the interface); bound to the
  // object that implements it.
  static TweenHandle Fade(IAlphaTarget& target, float end, float duration);
  static TweenHandle ColourTo(IColourTarget& target, glm::vec4 end, float duration);

  // Types `end` in over the duration, from the getter's text at start (see text_reveal.h).
  // Scrambled characters come from a generator seeded from the engine's one at creation, so a
  // run is repeatable for a seed; the last step sets `end` exactly.
  static TweenHandle Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                          std::string end, float duration, TextTweenOptions options = {});

  // Kills the tweens bound to the target (or, for a scene object, to any of its components,
  // its transform included). Returns how many.
  static int Kill(const Object& target, bool complete = false);
  static void KillAll(bool complete = false);
  static int ActiveCount();

 private:
  static TweenHandle ToImpl(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static TweenHandle ToImpl(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                            float duration);
  static TweenHandle ToImpl(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                            float duration);
  static TweenHandle ToImpl(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                            float duration);
};

// The same as Tweens::Kill, as a free function.
inline int KillTweens(const Object& target, bool complete = false) { return Tweens::Kill(target, complete); }

}  // namespace Platform
