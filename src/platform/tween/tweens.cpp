#include "platform/tween/tweens.h"

#include "platform/animation/alpha_target.h"
#include "platform/transform.h"
#include "platform/tween/tween_system.h"

namespace Platform {

namespace {

detail::TweenPool& Pool() { return Engine::Current().System<TweenSystem>().pool(); }

struct NewTween {
  detail::TweenRecord* record;
  uint32_t index;
};

NewTween Make(detail::TweenKind kind, float duration) {
  auto [record, index] = Pool().Allocate();
  record->kind = kind;
  record->duration = std::max(0.0f, duration);
  return {record, index};
}

TweenHandle Finish(NewTween t) { return Pool().Handle(t.index); }

TweenHandle TransformTween(detail::TweenKind kind, Transform& transform, glm::vec4 end, float duration, int axis = 0) {
  NewTween t = Make(kind, duration);
  t.record->transform = &transform;
  t.record->target = transform.liveness();
  t.record->to = end;
  t.record->axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
  return Finish(t);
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
  NewTween t = Make(detail::TweenKind::Vector, duration);
  if (getter) t.record->getVector = [g = std::move(getter)] { return Widen(g()); };
  if (setter) t.record->setVector = [s = std::move(setter)](const glm::vec4& v) { s(Narrow<V>(v)); };
  t.record->to = Widen(end);
  return Finish(t);
}

}  // namespace

TweenHandle Tweens::ToImpl(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  NewTween t = Make(detail::TweenKind::Float, duration);
  t.record->getFloat = std::move(getter);
  t.record->setFloat = std::move(setter);
  t.record->to.x = end;
  return Finish(t);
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
  NewTween t = Make(detail::TweenKind::Vector, duration);
  if (getter) t.record->getVector = std::move(getter);
  if (setter) t.record->setVector = [s = std::move(setter)](const glm::vec4& v) { s(v); };
  t.record->to = end;
  return Finish(t);
}

TweenHandle Tweens::Colour(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                           float duration) {
  return ToImpl(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  NewTween t = Make(detail::TweenKind::Float, duration);
  t.record->setFloat = std::move(onUpdate);
  t.record->from.x = from;
  t.record->to.x = to;
  return Finish(t);
}

TweenHandle Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(detail::TweenKind::Position, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(detail::TweenKind::LocalPosition, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::MoveAxis(Transform& transform, int axis, float end, float duration) {
  return TransformTween(detail::TweenKind::PositionAxis, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration, axis);
}

TweenHandle Tweens::LocalMoveAxis(Transform& transform, int axis, float end, float duration) {
  return TransformTween(detail::TweenKind::LocalPositionAxis, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration,
                        axis);
}

TweenHandle Tweens::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
  return TransformTween(detail::TweenKind::Rotation, transform, QuatToVec(EulerToQuat(eulerDegrees)), duration);
}

TweenHandle Tweens::LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
  return TransformTween(detail::TweenKind::LocalRotation, transform, QuatToVec(EulerToQuat(eulerDegrees)), duration);
}

TweenHandle Tweens::Scale(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(detail::TweenKind::LocalScale, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle Tweens::Fade(IAlphaTarget& target, float end, float duration) {
  IAlphaTarget* p = &target;
  TweenHandle h = ToImpl([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, end, duration);
  if (auto* object = dynamic_cast<const Object*>(p)) h.SetTarget(*object);
  return h;
}

TweenHandle Tweens::ColourTo(IColourTarget& target, glm::vec4 end, float duration) {
  IColourTarget* p = &target;
  TweenHandle h = ToImpl([p] { return p->colour(); }, [p](glm::vec4 c) { p->SetColour(c); }, end, duration);
  if (auto* object = dynamic_cast<const Object*>(p)) h.SetTarget(*object);
  return h;
}

TweenHandle Tweens::Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                         std::string end, float duration, TextTweenOptions options) {
  uint64_t seed = Engine::Current().random().NextU64();
  NewTween t = Make(detail::TweenKind::Text, duration);
  t.record->text = std::make_unique<detail::TextTweenState>();
  detail::TextTweenState& text = *t.record->text;
  text.end = std::move(end);
  text.options = std::move(options);
  text.random.Seed(seed);
  text.get = std::move(getter);
  text.set = std::move(setter);
  return Finish(t);
}

int Tweens::Kill(const Object& target, bool complete) { return Pool().KillTarget(target, complete); }
void Tweens::KillAll(bool complete) { Pool().KillAll(complete); }
int Tweens::ActiveCount() { return Pool().ActiveCount(); }

}  // namespace Platform
