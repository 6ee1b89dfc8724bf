#include "platform/tween/tween_system.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene_object.h"
#include "platform/transform.h"

// Sections: pool storage · stepping · kill and complete · system · handle.

namespace Platform {
namespace detail {

namespace {
// Tween times are sums of frame deltas compared with durations given as floats (0.2f is
// 0.2000000030): a tween must end on the frame that reaches its end, not one frame late
// because the sum falls a hair short. A microsecond is far below any frame.
constexpr double kTimeEpsilon = 1e-6;

glm::vec4 QuatToVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat VecToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
}  // namespace

// ---- pool storage --------------------------------------------------------------------------

std::pair<TweenRecord*, uint32_t> TweenPool::Allocate() {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = _slotsUsed++;
    if (index / kChunkSize >= _chunks.size()) _chunks.push_back(std::make_unique<std::array<TweenRecord, kChunkSize>>());
  }
  TweenRecord& r = At(index);
  uint32_t generation = r.generation;
  r = TweenRecord{};
  r.generation = generation;
  r.inUse = true;
  r.firstFrame = _engine.clock().frameCount + 1;
  _order.push_back(index);
  return {&r, index};
}

TweenHandle TweenPool::Handle(uint32_t index) { return TweenHandle(weak_from_this(), index, At(index).generation); }

TweenRecord* TweenPool::Find(uint32_t index, uint32_t generation) {
  if (index >= _slotsUsed) return nullptr;
  TweenRecord& r = At(index);
  if (!r.inUse || r.killed || r.generation != generation) return nullptr;
  return &r;
}

int TweenPool::ActiveCount() const {
  int n = 0;
  for (uint32_t index : _order)
    if (!At(index).killed && !TargetGone(At(index))) ++n;
  return n;
}

void TweenPool::Reclaim() {
  std::vector<uint32_t> dead;
  size_t kept = 0;
  for (uint32_t index : _order) {
    if (At(index).killed) dead.push_back(index);
    else _order[kept++] = index;
  }
  _order.resize(kept);
  // Resetting runs the destructors of captured state; the order is already consistent, so a
  // destructor that makes or kills tweens finds the pool in order.
  for (uint32_t index : dead) {
    TweenRecord& r = At(index);
    uint32_t generation = r.generation + 1;
    TweenRecord old = std::move(r);
    r = TweenRecord{};
    r.generation = generation;
    _free.push_back(index);
  }
}

// ---- stepping --------------------------------------------------------------------------------

void TweenPool::Advance(const GameClock& clock) {
  const uint64_t frame = clock.frameCount;
  const size_t count = _order.size();  // tweens made by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = At(_order[i]);
    if (r.killed || r.paused || r.firstFrame > frame) continue;
    if (TargetGone(r)) {
      r.killed = true;
      continue;
    }
    double dt = r.unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
    if (r.started && dt <= 0) continue;
    r.elapsed += dt;
    if (r.elapsed < r.delay - kTimeEpsilon) continue;
    if (!r.started) {
      Start(r);
      if (r.killed) continue;
    }
    Evaluate(r, r.elapsed - r.delay);
  }
  Reclaim();
}

void TweenPool::Start(TweenRecord& r) {
  r.started = true;
  switch (r.kind) {
    case TweenKind::Float:
      if (r.getFloat) r.from.x = r.getFloat();
      break;
    case TweenKind::Vector:
      if (r.getVector) r.from = r.getVector();
      break;
    case TweenKind::Position: r.from = glm::vec4(r.transform->position(), 0.0f); break;
    case TweenKind::LocalPosition: r.from = glm::vec4(r.transform->localPosition(), 0.0f); break;
    case TweenKind::PositionAxis: r.from.x = r.transform->position()[r.axis]; break;
    case TweenKind::LocalPositionAxis: r.from.x = r.transform->localPosition()[r.axis]; break;
    case TweenKind::Rotation: r.from = QuatToVec(r.transform->rotation()); break;
    case TweenKind::LocalRotation: r.from = QuatToVec(r.transform->localRotation()); break;
    case TweenKind::LocalScale: r.from = glm::vec4(r.transform->localScale(), 0.0f); break;
    case TweenKind::Text:
      if (r.text->get) r.text->start = r.text->get();
      break;
  }
  if (r.relative) {
    if (r.kind == TweenKind::Rotation || r.kind == TweenKind::LocalRotation)
      r.to = QuatToVec(VecToQuat(r.from) * VecToQuat(r.to));
    else if (r.kind != TweenKind::Text)
      r.to += r.from;
  }
}

void TweenPool::Evaluate(TweenRecord& r, double position) {
  if (r.duration <= 0 || (r.loops >= 0 && position >= r.duration * r.loops - kTimeEpsilon)) {
    Finish(r);
    return;
  }
  double pass = std::floor(position / r.duration);
  float t = static_cast<float>((position - pass * r.duration) / r.duration);
  bool backward = r.loopType == LoopType::Yoyo && static_cast<int64_t>(pass) % 2 == 1;
  float linear = backward ? 1.0f - t : t;
  Apply(r, EvaluateEase(r.ease, linear));
  if (!r.killed && r.onUpdate) r.onUpdate();
}

void TweenPool::Apply(TweenRecord& r, float eased) {
  switch (r.kind) {
    case TweenKind::Float:
      if (r.setFloat) r.setFloat(r.from.x + (r.to.x - r.from.x) * eased);
      break;
    case TweenKind::Vector:
      if (r.setVector) r.setVector(r.from + (r.to - r.from) * eased);
      break;
    case TweenKind::Position: r.transform->SetPosition(glm::vec3(r.from + (r.to - r.from) * eased)); break;
    case TweenKind::LocalPosition: r.transform->SetLocalPosition(glm::vec3(r.from + (r.to - r.from) * eased)); break;
    case TweenKind::PositionAxis: {
      glm::vec3 p = r.transform->position();
      p[r.axis] = r.from.x + (r.to.x - r.from.x) * eased;
      r.transform->SetPosition(p);
      break;
    }
    case TweenKind::LocalPositionAxis: {
      glm::vec3 p = r.transform->localPosition();
      p[r.axis] = r.from.x + (r.to.x - r.from.x) * eased;
      r.transform->SetLocalPosition(p);
      break;
    }
    case TweenKind::Rotation: r.transform->SetRotation(glm::slerp(VecToQuat(r.from), VecToQuat(r.to), eased)); break;
    case TweenKind::LocalRotation:
      r.transform->SetLocalRotation(glm::slerp(VecToQuat(r.from), VecToQuat(r.to), eased));
      break;
    case TweenKind::LocalScale: r.transform->SetLocalScale(glm::vec3(r.from + (r.to - r.from) * eased)); break;
    case TweenKind::Text: {
      TextTweenState& text = *r.text;
      if (!text.set) break;
      if (eased >= 1.0f) text.set(text.end);
      else if (eased <= 0.0f) text.set(text.start);
      else text.set(RevealText(text.start, text.end, eased, text.options, text.random));
      break;
    }
  }
}

void TweenPool::Finish(TweenRecord& r) {
  // The end of the last pass: a yoyo with an even loop count is back at its start.
  bool endsBackward = r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops - 1) % 2 == 1;
  float end = endsBackward ? 0.0f : 1.0f;
  r.killed = true;  // before the callbacks: a Complete() or Kill(true) inside them is a no-op
  Apply(r, end);
  if (r.onUpdate) r.onUpdate();
  if (r.onComplete) r.onComplete();
}

// ---- kill and complete -------------------------------------------------------------------------

void TweenPool::Kill(TweenRecord& r, bool complete) {
  if (r.killed) return;
  if (complete) Complete(r);
  else r.killed = true;
}

void TweenPool::Complete(TweenRecord& r) {
  if (r.killed) return;
  if (TargetGone(r)) {
    r.killed = true;
    return;
  }
  if (!r.started) {
    Start(r);
    if (r.killed) return;
  }
  Finish(r);
}

int TweenPool::KillTarget(const Object& target, bool complete) {
  const auto* object = dynamic_cast<const SceneObject*>(&target);
  const Liveness* life = target.liveness().get();
  int killed = 0;
  const size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = At(_order[i]);
    if (r.killed || !r.target) continue;
    bool match = r.target.get() == life;
    if (!match && object && r.target->target) {
      auto* c = dynamic_cast<Component*>(r.target->target);
      match = c && &c->gameObject() == object;
    }
    if (!match) continue;
    Kill(r, complete);
    ++killed;
  }
  return killed;
}

void TweenPool::KillAll(bool complete) {
  const size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) Kill(At(_order[i]), complete);
}

}  // namespace detail

// ---- system ------------------------------------------------------------------------------------

TweenSystem::TweenSystem(Engine& engine) : _pool(std::make_shared<detail::TweenPool>(engine)) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Tweens) _pool->Advance(_pool->engine().clock());
}

// ---- handle --------------------------------------------------------------------------------------

detail::TweenRecord* TweenHandle::Live() const {
  std::shared_ptr<detail::TweenPool> pool = _pool.lock();
  return pool ? pool->Find(_index, _generation) : nullptr;
}

bool TweenHandle::IsActive() const {
  detail::TweenRecord* r = Live();
  return r && !(r->target && !r->target->target);
}

bool TweenHandle::IsPlaying() const {
  detail::TweenRecord* r = Live();
  return r && !r->paused && !(r->target && !r->target->target);
}

double TweenHandle::Elapsed() const {
  detail::TweenRecord* r = Live();
  return r ? r->elapsed : 0.0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* r = Live()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
  if (auto* r = Live()) r->delay = std::max(0.0, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto* r = Live()) {
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  if (auto* r = Live()) r->unscaled = unscaledTime;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
  if (auto* r = Live()) r->target = target.liveness();
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto* r = Live()) r->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto* r = Live()) r->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* r = Live()) r->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Pause() {
  if (auto* r = Live()) r->paused = true;
}

void TweenHandle::Play() {
  if (auto* r = Live()) r->paused = false;
}

void TweenHandle::Kill(bool complete) {
  std::shared_ptr<detail::TweenPool> pool = _pool.lock();
  if (detail::TweenRecord* r = pool ? pool->Find(_index, _generation) : nullptr) pool->Kill(*r, complete);
}

void TweenHandle::Complete() {
  std::shared_ptr<detail::TweenPool> pool = _pool.lock();
  if (detail::TweenRecord* r = pool ? pool->Find(_index, _generation) : nullptr) pool->Complete(*r);
}

}  // namespace Platform
