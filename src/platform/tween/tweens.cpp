/*
 * Turns each creation call into one filled slot of the current engine's tween pool and gives back
 * a handle to it. Each creation path goes through Make, which allocates the slot and sets kind and
 * duration; the helper or caller then stores the end value, the callbacks or the bound transform,
 * and takes the handle last. Nothing is interpolated here: stepping belongs to the pool, and apart
 * from Value no function sets a start value. Two- and three-component vectors share the
 * four-component record through Widen and Narrow.
 */
#include "platform/tween/tweens.h"

#include "platform/animation/alpha_target.h"
#include "platform/transform.h"
#include "platform/tween/tween_system.h"

namespace Platform {

namespace {

using detail::TweenKind;

detail::TweenPool& Pool() { return TweenSystem::CurrentPool(); }

// A new slot of that kind; fill it through At(), then hand it out with Handle().
struct NewTween {
  detail::TweenPool& pool;
  uint32_t index;
  // References into the slot, not copies: writes land in the pool, and they stay usable while
  // other slots are allocated because chunks never move.
  detail::TweenCore& core;
  detail::TweenExtra& extra;
};

NewTween Make(TweenKind kind, float duration) {
  detail::TweenPool& pool = Pool();
  uint32_t index = pool.Allocate();
  auto [core, extra] = pool.At(index);
  core.kind = kind;
  // A negative duration becomes 0, and so does NaN, because std::max returns its first argument
  // when the comparison is false.
  core.duration = std::max(0.0f, duration);
  return {pool, index, core, extra};
}

TweenHandle TransformTween(TweenKind kind, Transform& transform, glm::vec4 end, float duration, int axis = 0) {
  NewTween t = Make(kind, duration);
  // Only the address is kept; the bind that follows ties the tween to the transform's lifetime.
  t.extra.transform = &transform;
  t.pool.Bind(t.index, transform);
  t.extra.toVector = end;
  // The axis kinds keep their end in core.to, and their callers pass it in x whatever the axis:
  // MoveAxis(t, 1, 5, d) arrives as (5, 0, 0, 0) and gives to = 5 with axis = 1.
  t.core.to = end.x;
  // Clamped before narrowing to a byte: -1 becomes 0 and 7 becomes 2.
  t.core.axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
  return t.pool.Handle(t.index);
}

glm::vec4 QuatToVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// Widens a 2- or 3-vector to the record's 4-vector (zeros after) and narrows it back.
template <class V>
glm::vec4 Widen(const V& v) {
  glm::vec4 out(0.0f);
  for (int i = 0; i < V::length(); ++i) out[i] = v[i];
  return out;
}
template <class V>
V Narrow(const glm::vec4& v) {
  V out;
  for (int i = 0; i < V::length(); ++i) out[i] = v[i];
  return out;
}

template <class V>
TweenHandle VectorTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  NewTween t = Make(TweenKind::Vector, duration);
  if constexpr (std::is_same_v<V, glm::vec4>) {
    t.extra.getVector = std::move(getter);
    // An empty callback is left empty: a lambda wrapped around it would make the std::function
    // look set and throw std::bad_function_call when invoked.
    if (setter) t.extra.setVector = [s = std::move(setter)](const glm::vec4& v) { s(v); };
  } else {
    if (getter) t.extra.getVector = [g = std::move(getter)] { return Widen(g()); };
    if (setter) t.extra.setVector = [s = std::move(setter)](const glm::vec4& v) { s(Narrow<V>(v)); };
  }
  t.extra.toVector = Widen(end);
  return t.pool.Handle(t.index);
}

}  // namespace

TweenHandle Tweens::ToImpl(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  NewTween t = Make(TweenKind::Float, duration);
  t.extra.getFloat = std::move(getter);
  t.core.setFloat = std::move(setter);
  t.core.to = end;
  return t.pool.Handle(t.index);
}

TweenHandle Tweens::ToImpl(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                           float duration) {
  return VectorTween(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToImpl(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                           float duration) {
  return VectorTween(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::ToImpl(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                           float duration) {
  return VectorTween(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::Colour(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                           float duration) {
  return ToImpl(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  NewTween t = Make(TweenKind::Float, duration);
  t.core.setFloat = std::move(onUpdate);
  // There is no getter to read from later, so the start value has to be stored at creation.
  t.core.from = from;
  t.core.to = to;
  return t.pool.Handle(t.index);
}

TweenHandle Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(TweenKind::Position, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(TweenKind::LocalPosition, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::MoveAxis(Transform& transform, int axis, float end, float duration) {
  return TransformTween(TweenKind::PositionAxis, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration, axis);
}

TweenHandle Tweens::LocalMoveAxis(Transform& transform, int axis, float end, float duration) {
  return TransformTween(TweenKind::LocalPositionAxis, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration, axis);
}

TweenHandle Tweens::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
  // The angles become a quaternion once, at creation, so the goal stays fixed even if the
  // transform turns during the delay.
  return TransformTween(TweenKind::Rotation, transform, QuatToVec(EulerToQuat(eulerDegrees)), duration);
}

TweenHandle Tweens::LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
  return TransformTween(TweenKind::LocalRotation, transform, QuatToVec(EulerToQuat(eulerDegrees)), duration);
}

TweenHandle Tweens::Scale(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(TweenKind::LocalScale, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::Fade(IAlphaTarget& target, float end, float duration) {
  // The lambdas capture this pointer, not the target's value, so the target must outlive the
  // tween's callbacks.
  IAlphaTarget* p = &target;
  TweenHandle h = ToImpl([p] { return p->GetAlpha(); }, [p](float a) { p->SetAlpha(a); }, end, duration);
  // Binding works only if the concrete class also derives from Object. For other implementers the
  // cast gives null, the tween stays unbound, and the caller must kill it before the target goes
  // away.
  if (auto* object = dynamic_cast<const Object*>(p)) h.SetTarget(*object);
  return h;
}

TweenHandle Tweens::ColourTo(IColourTarget& target, glm::vec4 end, float duration) {
  IColourTarget* p = &target;
  TweenHandle h = ToImpl([p] { return p->GetColour(); }, [p](glm::vec4 c) { p->SetColour(c); }, end, duration);
  if (auto* object = dynamic_cast<const Object*>(p)) h.SetTarget(*object);
  return h;
}

TweenHandle Tweens::Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                         std::string end, float duration, TextTweenOptions options) {
  // One number is drawn per text tween, whatever its options; the tween then has its own
  // generator, so its steps need not advance the engine's.
  uint64_t seed = Engine::Current().random().NextU64();
  NewTween t = Make(TweenKind::Text, duration);
  t.extra.text = std::make_unique<detail::TextTweenState>();
  detail::TextTweenState& text = *t.extra.text;
  text.end = std::move(end);
  text.options = std::move(options);
  text.random.Seed(seed);
  text.get = std::move(getter);
  text.set = std::move(setter);
  return t.pool.Handle(t.index);
}

int Tweens::Kill(const Object& target, bool complete) { return Pool().KillTarget(target, complete); }
void Tweens::KillAll(bool complete) { Pool().KillAll(complete); }
int Tweens::ActiveCount() { return Pool().ActiveCount(); }

}  // namespace Platform
