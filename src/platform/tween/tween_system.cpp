#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene_object.h"
#include "platform/transform.h"

// Sections: pool storage · stepping · kill and complete · target index · system · handle.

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

uint32_t TweenPool::Allocate() {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = _slotsUsed++;
    if (index / kChunkSize >= _chunks.size()) _chunks.push_back(std::make_unique<Chunk>());
  }
  // A free slot is already reset (Reclaim); only the frame and the in-use flag are new.
  TweenCore& core = Core(index);
  core.flags = kInUse;
  core.bornFrame = static_cast<uint32_t>(_engine.clock().frameCount);
  Extra(index).born = ++_born;
  _order.push_back(index);
  return index;
}

TweenHandle TweenPool::Handle(uint32_t index) { return TweenHandle(weak_from_this(), index, Extra(index).generation); }

TweenCore* TweenPool::Find(uint32_t index, uint32_t generation) {
  if (index >= _slotsUsed) return nullptr;
  TweenCore& core = Core(index);
  if (!core.Has(kInUse) || core.Has(kKilled) || Extra(index).generation != generation) return nullptr;
  return &core;
}

bool TweenPool::TargetGone(uint32_t index) const {
  return Core(index).Has(kBound) && !Extra(index).target->target;
}

int TweenPool::ActiveCount() const {
  int n = 0;
  for (uint32_t index : _order)
    if (!Core(index).Has(kKilled) && !TargetGone(index)) ++n;
  return n;
}

void TweenPool::Reclaim() {
  if (_killedSinceReclaim == 0) return;
  _killedSinceReclaim = 0;
  size_t kept = 0;
  for (uint32_t index : _order) {
    if (Core(index).Has(kKilled)) _dead.push_back(index);
    else _order[kept++] = index;
  }
  _order.resize(kept);
  // Reset in place. Captured state may have destructors that make or kill tweens: the order is
  // already consistent, and the slot joins the free list only once it is clean, so such a
  // tween never lands in the slot being reset.
  for (size_t i = 0; i < _dead.size(); ++i) {
    const uint32_t index = _dead[i];
    TweenCore& core = Core(index);
    TweenExtra& extra = Extra(index);
    if (core.Has(kBound)) Unlink(index);
    core.setFloat = nullptr;
    core.elapsed = 0;
    core.duration = 0;
    core.from = core.to = 0;
    core.flags = 0;
    core.kind = TweenKind::Float;
    core.ease = static_cast<uint8_t>(kDefaultEase);
    core.axis = 0;
    core.loops = 1;
    core.loopType = 0;
    extra.target.reset();
    extra.targetObject = nullptr;
    extra.updateOwner.reset();
    extra.completeOwner.reset();
    extra.transform = nullptr;
    extra.fromVector = extra.toVector = glm::vec4(0.0f);
    ++extra.generation;
    extra.delay = 0;
    extra.getFloat = nullptr;
    extra.getVector = nullptr;
    extra.setVector = nullptr;
    extra.onUpdate = nullptr;
    extra.onComplete = nullptr;
    extra.text.reset();
    _free.push_back(index);
  }
  _dead.clear();
}

// ---- stepping --------------------------------------------------------------------------------

// Forced inline into Advance: the call's register saves cost as much as the step itself.
[[gnu::always_inline]] inline void TweenPool::Evaluate(uint32_t index, double position) {
  TweenCore& core = Core(index);
  const double duration = core.duration;
  if (duration <= 0 || (core.loops >= 0 && position >= duration * core.loops - kTimeEpsilon)) {
    Finish(index);
    return;
  }
  const double passes = position / duration;
  const double pass = std::floor(passes);
  const float t = static_cast<float>(passes - pass);
  bool backward = core.loopType == static_cast<uint8_t>(LoopType::Yoyo) && static_cast<int64_t>(pass) % 2 == 1;
  float linear = backward ? 1.0f - t : t;
  float eased = EvaluateEase(static_cast<Ease>(core.ease), linear);
  if (core.kind == TweenKind::Float) {
    if (core.setFloat) core.setFloat(core.from + (core.to - core.from) * eased);
  } else {
    Apply(index, eased);
  }
  if (core.Has(kHasUpdate) && !core.Has(kKilled)) CallUpdate(Extra(index));
}

void TweenPool::Advance(const GameClock& clock) {
  const uint32_t frame = static_cast<uint32_t>(clock.frameCount);
  const double scaledDt = clock.deltaTime;
  const double unscaledDt = clock.unscaledDeltaTime;
  const size_t count = _order.size();  // tweens made by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = _order[i];
    TweenCore& core = Core(index);
    if ((core.flags & (kKilled | kPaused)) || core.bornFrame == frame) continue;
    if (core.Has(kBound) && TargetGone(index)) {
      MarkKilled(core);
      continue;
    }
    const double dt = core.Has(kUnscaled) ? unscaledDt : scaledDt;
    const bool started = core.Has(kStarted);
    if (started && dt <= 0) continue;
    core.elapsed += dt;
    if (core.elapsed < -kTimeEpsilon) continue;  // still in its delay
    if (!started) {
      Start(index);
      if (core.Has(kKilled)) continue;
    }
    Evaluate(index, std::max(0.0, core.elapsed));
  }
  Reclaim();
}

void TweenPool::Start(uint32_t index) {
  auto [core, extra] = At(index);
  core.Set(kStarted, true);
  switch (core.kind) {
    case TweenKind::Float:
      if (extra.getFloat) core.from = extra.getFloat();
      break;
    case TweenKind::Vector:
      if (extra.getVector) extra.fromVector = extra.getVector();
      break;
    case TweenKind::Position: extra.fromVector = glm::vec4(extra.transform->position(), 0.0f); break;
    case TweenKind::LocalPosition: extra.fromVector = glm::vec4(extra.transform->localPosition(), 0.0f); break;
    case TweenKind::PositionAxis: core.from = extra.transform->position()[core.axis]; break;
    case TweenKind::LocalPositionAxis: core.from = extra.transform->localPosition()[core.axis]; break;
    case TweenKind::Rotation: extra.fromVector = QuatToVec(extra.transform->rotation()); break;
    case TweenKind::LocalRotation: extra.fromVector = QuatToVec(extra.transform->localRotation()); break;
    case TweenKind::LocalScale: extra.fromVector = glm::vec4(extra.transform->localScale(), 0.0f); break;
    case TweenKind::Text:
      if (extra.text->get) extra.text->start = extra.text->get();
      break;
  }
  if (core.Has(kRelative)) {
    switch (core.kind) {
      case TweenKind::Float:
      case TweenKind::PositionAxis:
      case TweenKind::LocalPositionAxis: core.to += core.from; break;
      case TweenKind::Rotation:
      case TweenKind::LocalRotation:
        extra.toVector = QuatToVec(VecToQuat(extra.fromVector) * VecToQuat(extra.toVector));
        break;
      case TweenKind::Text: break;
      default: extra.toVector += extra.fromVector; break;
    }
  }
}

void TweenPool::Apply(uint32_t index, float eased) {
  auto [core, extra] = At(index);
  const glm::vec4 v = extra.fromVector + (extra.toVector - extra.fromVector) * eased;
  const float x = core.from + (core.to - core.from) * eased;
  Transform* tr = extra.transform;
  switch (core.kind) {
    case TweenKind::Float:
      if (core.setFloat) core.setFloat(x);
      break;
    case TweenKind::Vector:
      if (extra.setVector) extra.setVector(v);
      break;
    case TweenKind::Position: tr->SetPosition(glm::vec3(v)); break;
    case TweenKind::LocalPosition: tr->SetLocalPosition(glm::vec3(v)); break;
    case TweenKind::PositionAxis: {
      glm::vec3 p = tr->position();
      p[core.axis] = x;
      tr->SetPosition(p);
      break;
    }
    case TweenKind::LocalPositionAxis: {
      glm::vec3 p = tr->localPosition();
      p[core.axis] = x;
      tr->SetLocalPosition(p);
      break;
    }
    case TweenKind::Rotation:
      tr->SetRotation(glm::slerp(VecToQuat(extra.fromVector), VecToQuat(extra.toVector), eased));
      break;
    case TweenKind::LocalRotation:
      tr->SetLocalRotation(glm::slerp(VecToQuat(extra.fromVector), VecToQuat(extra.toVector), eased));
      break;
    case TweenKind::LocalScale: tr->SetLocalScale(glm::vec3(v)); break;
    case TweenKind::Text: {
      TextTweenState& text = *extra.text;
      if (!text.set) break;
      if (eased >= 1.0f) text.set(text.end);
      else if (eased <= 0.0f) text.set(text.start);
      else text.set(RevealText(text.start, text.end, eased, text.options, text.random));
      break;
    }
  }
}

void TweenPool::Finish(uint32_t index) {
  TweenCore& core = Core(index);
  // The end of the last pass: a yoyo with an even loop count is back at its start.
  bool endsBackward = core.loopType == static_cast<uint8_t>(LoopType::Yoyo) && core.loops > 0 && (core.loops - 1) % 2 == 1;
  MarkKilled(core);  // before the callbacks: a Complete() or Kill(true) inside them is a no-op
  Apply(index, endsBackward ? 0.0f : 1.0f);
  TweenExtra& extra = Extra(index);
  CallUpdate(extra);
  CallComplete(extra);
}

// ---- kill and complete -------------------------------------------------------------------------

void TweenPool::Kill(uint32_t index, bool complete) {
  TweenCore& core = Core(index);
  if (core.Has(kKilled)) return;
  if (complete) Complete(index);
  else MarkKilled(core);
}

void TweenPool::Complete(uint32_t index) {
  TweenCore& core = Core(index);
  if (core.Has(kKilled)) return;
  if (TargetGone(index)) {
    MarkKilled(core);
    return;
  }
  if (!core.Has(kStarted)) {
    Start(index);
    if (core.Has(kKilled)) return;
  }
  Finish(index);
}

void TweenPool::SetDelay(uint32_t index, double seconds) {
  auto [core, extra] = At(index);
  seconds = std::max(0.0, seconds);
  if (!core.Has(kStarted)) core.elapsed += extra.delay - seconds;  // elapsed counts from the delay's end
  extra.delay = static_cast<float>(seconds);
}

double TweenPool::Elapsed(uint32_t index) { return Core(index).elapsed + Extra(index).delay; }

int TweenPool::KillTarget(const Object& target, bool complete) {
  const Liveness* life = target.liveness().get();
  const TargetHeads* heads = FindHeads(life);
  if (!heads) return 0;
  // A linked slot is in use and bound. The target's own tweens, then (for a scene object) the
  // tweens of its components while the component they are bound to lives.
  if (!complete) {
    // Killing without completing runs no callback. Each killed tween leaves the index and lets
    // go of its target at once (its slot is still reset only at the end of a tween phase), so
    // a target killing its tweens as it is destroyed is freed with its object.
    const uint32_t firstBound = heads->bound;  // the cell may move as keys leave the table
    const uint32_t firstOfComponents = heads->ofComponents;
    int killed = 0;
    for (uint32_t i = firstBound; i != kNoTweenSlot;) {
      const uint32_t next = Extra(i).nextBound;
      TweenCore& core = Core(i);
      if (!core.Has(kKilled)) {
        MarkKilled(core);
        ++killed;
      }
      Release(i);
      i = next;
    }
    for (uint32_t i = firstOfComponents; i != kNoTweenSlot;) {
      const uint32_t next = Extra(i).nextOfObject;
      TweenCore& core = Core(i);
      if (!core.Has(kKilled) && Extra(i).target->target) {
        MarkKilled(core);
        ++killed;
        Release(i);
      }
      i = next;
    }
    return killed;
  }
  // Completing runs callbacks, which may make, bind or kill tweens: a copy in creation order,
  // each checked again before it completes.
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };
  std::vector<Entry> entries;
  for (uint32_t i = heads->bound; i != kNoTweenSlot; i = Extra(i).nextBound)
    if (!Core(i).Has(kKilled)) entries.push_back({i, Extra(i).generation});
  for (uint32_t i = heads->ofComponents; i != kNoTweenSlot; i = Extra(i).nextOfObject)
    if (!Core(i).Has(kKilled) && Extra(i).target->target) entries.push_back({i, Extra(i).generation});
  std::sort(entries.begin(), entries.end(),
            [this](const Entry& a, const Entry& b) { return Extra(a.index).born < Extra(b.index).born; });
  int killed = 0;
  for (const Entry& e : entries) {
    TweenCore* core = Find(e.index, e.generation);
    if (!core || !core->Has(kBound) || !Files(e.index, life)) continue;
    const TweenExtra& extra = Extra(e.index);
    if (extra.target.get() != life && !extra.target->target) continue;
    Kill(e.index, true);
    ++killed;
  }
  return killed;
}

void TweenPool::Bind(uint32_t index, const Object& target) {
  auto [core, extra] = At(index);
  if (core.Has(kBound)) Unlink(index);
  extra.target = target.liveness();
  extra.targetObject = nullptr;
  if (auto* component = dynamic_cast<const Component*>(&target))
    extra.targetObject = component->gameObject().liveness();
  core.Set(kBound, true);
  Link(index);
}

void TweenPool::Release(uint32_t index) {
  Unlink(index);
  Core(index).Set(kBound, false);
  TweenExtra& extra = Extra(index);
  extra.target.reset();
  extra.targetObject = nullptr;
}

bool TweenPool::Files(uint32_t index, const Liveness* key) const {
  const TweenExtra& extra = Extra(index);
  return extra.target.get() == key || extra.targetObject.get() == key;
}

// ---- target index ----------------------------------------------------------------------------

void TweenPool::Link(uint32_t index) {
  TweenExtra& extra = Extra(index);
  TargetHeads& own = AddHeads(extra.target.get());
  extra.prevBound = kNoTweenSlot;
  extra.nextBound = own.bound;
  if (own.bound != kNoTweenSlot) Extra(own.bound).prevBound = index;
  own.bound = index;
  if (!extra.targetObject) return;
  TargetHeads& object = AddHeads(extra.targetObject.get());  // may move the cells: `own` is done with
  extra.prevOfObject = kNoTweenSlot;
  extra.nextOfObject = object.ofComponents;
  if (object.ofComponents != kNoTweenSlot) Extra(object.ofComponents).prevOfObject = index;
  object.ofComponents = index;
}

void TweenPool::Unlink(uint32_t index) {
  TweenExtra& extra = Extra(index);
  // Takes the slot out of one list; the first of a list moves its key's head, and a key whose
  // lists are both empty leaves the table.
  auto unlink = [this, index](const Liveness* key, uint32_t TargetHeads::*head, uint32_t TweenExtra::*next,
                              uint32_t TweenExtra::*prev) {
    TweenExtra& e = Extra(index);
    if (e.*next != kNoTweenSlot) Extra(e.*next).*prev = e.*prev;
    if (e.*prev != kNoTweenSlot) {
      Extra(e.*prev).*next = e.*next;
    } else if (TargetHeads* heads = FindHeads(key)) {
      heads->*head = e.*next;
      if (heads->bound == kNoTweenSlot && heads->ofComponents == kNoTweenSlot) EraseHeads(key);
    }
    e.*next = e.*prev = kNoTweenSlot;
  };
  unlink(extra.target.get(), &TargetHeads::bound, &TweenExtra::nextBound, &TweenExtra::prevBound);
  if (extra.targetObject)
    unlink(extra.targetObject.get(), &TargetHeads::ofComponents, &TweenExtra::nextOfObject, &TweenExtra::prevOfObject);
}

size_t TweenPool::HomeCell(const Liveness* key) const {
  uint64_t h = reinterpret_cast<uintptr_t>(key);
  h ^= h >> 17;
  h *= 0x9E3779B97F4A7C15ull;  // spreads heap addresses, which share their low bits
  return static_cast<size_t>(h >> 32) & (_heads.size() - 1);
}

TweenPool::~TweenPool() {
  // Records that keep heads for this pool let them go: another pool may later sit at this address.
  for (uint32_t i = 0; i < _slotsUsed; ++i) {
    TweenExtra& extra = Extra(i);
    for (const Liveness* key : {extra.target.get(), extra.targetObject.get()})
      if (key && key->tweenHeads.key == this) key->tweenHeads = TargetHeads{};
  }
}

TweenPool::TargetHeads* TweenPool::FindHeads(const Liveness* key) {
  if (key->tweenHeads.key == this) return &key->tweenHeads;
  if (_heads.empty()) return nullptr;
  const size_t mask = _heads.size() - 1;
  for (size_t i = HomeCell(key);; i = (i + 1) & mask) {
    if (_heads[i].key == key) return &_heads[i];
    if (!_heads[i].key) return nullptr;
  }
}

TweenPool::TargetHeads& TweenPool::AddHeads(const Liveness* key) {
  if (TargetHeads* heads = FindHeads(key)) return *heads;
  if (!key->tweenHeads.key) {
    key->tweenHeads.key = this;
    return key->tweenHeads;
  }
  if ((_headCount + 1) * 2 > _heads.size()) {
    // At most half full, so probes stay short; the cells are placed again at the new size.
    std::vector<TargetHeads> old = std::move(_heads);
    _heads.assign(std::max<size_t>(64, old.size() * 2), TargetHeads{});
    const size_t mask = _heads.size() - 1;
    for (const TargetHeads& cell : old) {
      if (!cell.key) continue;
      size_t i = HomeCell(static_cast<const Liveness*>(cell.key));
      while (_heads[i].key) i = (i + 1) & mask;
      _heads[i] = cell;
    }
  }
  const size_t mask = _heads.size() - 1;
  size_t i = HomeCell(key);
  while (_heads[i].key) i = (i + 1) & mask;
  _heads[i].key = key;
  ++_headCount;
  return _heads[i];
}

void TweenPool::EraseHeads(const Liveness* key) {
  if (key->tweenHeads.key == this) {
    key->tweenHeads = TargetHeads{};
    return;
  }
  TargetHeads* found = FindHeads(key);
  if (!found) return;
  // Backward-shift deletion: the cells after the hole that would no longer be found from their
  // home cell move back into it, so no tombstones are left.
  const size_t mask = _heads.size() - 1;
  size_t hole = static_cast<size_t>(found - _heads.data());
  for (size_t j = (hole + 1) & mask; _heads[j].key; j = (j + 1) & mask) {
    const size_t home = HomeCell(static_cast<const Liveness*>(_heads[j].key));
    // The cell at j stays only if its home lies cyclically in (hole, j].
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    _heads[hole] = _heads[j];
    hole = j;
  }
  _heads[hole] = TargetHeads{};
  --_headCount;
}

void TweenPool::CallUpdate(TweenExtra& extra) {
  if (!extra.onUpdate) return;
  if (extra.updateOwner && !extra.updateOwner->target) {
    extra.updateOwner.reset();
    std::function<void()> dropped = std::move(extra.onUpdate);
    extra.onUpdate = nullptr;
    return;
  }
  extra.onUpdate();
}

void TweenPool::CallComplete(TweenExtra& extra) {
  if (!extra.onComplete) return;
  if (extra.completeOwner && !extra.completeOwner->target) {
    extra.completeOwner.reset();
    std::function<void()> dropped = std::move(extra.onComplete);
    extra.onComplete = nullptr;
    return;
  }
  extra.onComplete();
}

void TweenPool::KillAll(bool complete) {
  const size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) Kill(_order[i], complete);
}

}  // namespace detail

// ---- system ------------------------------------------------------------------------------------

namespace {
// The pool of the engine that made a tween last: creating tweens is frequent, and finding the
// system is a map lookup by type. A system clears it when it goes.
Engine* g_cachedEngine = nullptr;
detail::TweenPool* g_cachedPool = nullptr;
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : _pool(std::make_shared<detail::TweenPool>(engine)) {}

TweenSystem::~TweenSystem() {
  if (g_cachedPool == _pool.get()) {
    g_cachedPool = nullptr;
    g_cachedEngine = nullptr;
  }
}

detail::TweenPool& TweenSystem::CurrentPool() {
  Engine& engine = Engine::Current();
  if (&engine != g_cachedEngine) {
    g_cachedPool = &engine.System<TweenSystem>().pool();
    g_cachedEngine = &engine;
  }
  return *g_cachedPool;
}

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Tweens) _pool->Advance(_pool->engine().clock());
}

// ---- handle --------------------------------------------------------------------------------------

std::shared_ptr<detail::TweenPool> TweenHandle::Live() const {
  std::shared_ptr<detail::TweenPool> pool = _pool.lock();
  return pool && pool->Find(_index, _generation) ? pool : nullptr;
}

bool TweenHandle::IsActive() const {
  auto pool = Live();
  return pool && !pool->TargetGone(_index);
}

bool TweenHandle::IsPlaying() const {
  auto pool = Live();
  return pool && !pool->TargetGone(_index) && !pool->At(_index).core.Has(detail::kPaused);
}

double TweenHandle::Elapsed() const {
  auto pool = Live();
  return pool ? pool->Elapsed(_index) : 0.0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto pool = Live()) pool->At(_index).core.ease = static_cast<uint8_t>(ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
  if (auto pool = Live()) pool->SetDelay(_index, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto pool = Live()) {
    detail::TweenCore& core = pool->At(_index).core;
    core.loops = static_cast<int16_t>(loops < 0 ? -1 : std::clamp(loops, 1, detail::TweenPool::kMaxLoops));
    core.loopType = static_cast<uint8_t>(type);
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  if (auto pool = Live()) pool->At(_index).core.Set(detail::kUnscaled, unscaledTime);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& target) {
  if (auto pool = Live()) pool->Bind(_index, target);
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto pool = Live()) pool->At(_index).core.Set(detail::kRelative, relative);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto pool = Live()) {
    auto [core, extra] = pool->At(_index);
    core.Set(detail::kHasUpdate, static_cast<bool>(callback));
    extra.onUpdate = std::move(callback);
    extra.updateOwner.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(const Object& owner, std::function<void()> callback) {
  if (auto pool = Live()) {
    OnUpdate(std::move(callback));
    pool->At(_index).extra.updateOwner = owner.liveness();
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto pool = Live()) {
    auto& extra = pool->At(_index).extra;
    extra.onComplete = std::move(callback);
    extra.completeOwner.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(const Object& owner, std::function<void()> callback) {
  if (auto pool = Live()) {
    OnComplete(std::move(callback));
    pool->At(_index).extra.completeOwner = owner.liveness();
  }
  return *this;
}

void TweenHandle::Pause() {
  if (auto pool = Live()) pool->At(_index).core.Set(detail::kPaused, true);
}

void TweenHandle::Play() {
  if (auto pool = Live()) pool->At(_index).core.Set(detail::kPaused, false);
}

void TweenHandle::Kill(bool complete) {
  if (auto pool = Live()) pool->Kill(_index, complete);
}

void TweenHandle::Complete() {
  if (auto pool = Live()) pool->Complete(_index);
}

}  // namespace Platform
