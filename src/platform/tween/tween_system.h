#pragma once
// The tween system: owns every tween of one engine and steps them in the frame's tween phase
// (after tasks, before animators).
//
// Timing: a tween's clock starts when it is created. Its first step is in the next frame's
// tween phase, so a tween of d seconds made at game time T ends in the frame whose time
// reaches T + d, as a WaitSeconds(d) started at the same moment would. Start values (the
// getter, the transform's pose) are read when the delay is over.
//
// Storage: slots live in fixed-size chunks that never move, so a callback that creates tweens
// never invalidates the slot being stepped. Killed slots are reclaimed only at the end of a
// tween phase, never while one of their callbacks may be running; a reclaimed slot bumps its
// generation so old handles read inactive.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/tween/ease.h"
#include "platform/tween/text_reveal.h"
#include "platform/tween/tween_handle.h"

namespace Platform {

class Transform;

namespace detail {

enum class TweenKind : uint8_t {
  Float,          // setFloat(value)
  Vector,         // setVector(value), for colours and 2/3/4-vectors
  Position,       // world position
  LocalPosition,
  PositionAxis,   // one world axis (axis)
  LocalPositionAxis,
  Rotation,       // world rotation; the extra's vectors hold quaternions (x, y, z, w)
  LocalRotation,
  LocalScale,
  Text,
};

// Flags of a TweenCore.
enum TweenFlag : uint8_t {
  kInUse = 1 << 0,
  kKilled = 1 << 1,
  kStarted = 1 << 2,    // delay over, start value read
  kPaused = 1 << 3,
  kUnscaled = 1 << 4,
  kRelative = 1 << 5,
  kBound = 1 << 6,      // has a target whose death ends the tween
  kHasUpdate = 1 << 7,  // has an OnUpdate callback
};

// What one step of a float tween reads and writes, in one cache line: stepping thousands of
// tweens is bound by memory traffic, so everything else lives in the TweenExtra beside it and
// is touched only by the kinds and options that need it.
struct alignas(64) TweenCore {
  std::function<void(float)> setFloat;
  double elapsed = 0;      // tween seconds past the delay: negative while the delay runs
  float duration = 0;
  float from = 0;          // the float and axis kinds; the others keep theirs in the extra
  float to = 0;
  uint32_t bornFrame = 0;  // low bits of the frame count when made: not stepped in that frame
  uint8_t flags = 0;
  TweenKind kind = TweenKind::Float;
  uint8_t ease = static_cast<uint8_t>(kDefaultEase);
  uint8_t axis = 0;        // 0 x, 1 y, 2 z for the axis kinds
  int16_t loops = 1;       // -1: endless
  uint8_t loopType = 0;    // LoopType
  uint8_t unused = 0;

  bool Has(TweenFlag f) const { return (flags & f) != 0; }
  void Set(TweenFlag f, bool on) { flags = on ? (flags | f) : (flags & ~f); }
};
static_assert(sizeof(TweenCore) == 64, "a tween's hot state is one cache line");

struct TextTweenState {
  std::string start;
  std::string end;
  TextTweenOptions options;
  RandomGenerator random;  // seeded once from the engine's generator at creation
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};

// No slot: the end of a target list.
inline constexpr uint32_t kNoTweenSlot = UINT32_MAX;

// The rest of a tween, in a parallel array.
struct TweenExtra {
  std::shared_ptr<Liveness> target;   // bound target (kBound)
  // A component target's scene object, for kill-by-object; held while the tween is filed
  // under it, since the object's record may keep the heads of that list.
  std::shared_ptr<Liveness> targetObject;
  uint64_t born = 0;                  // creation order, for kill-by-target
  // Owners of the callbacks: once one is destroyed its callback is dropped, never called.
  std::shared_ptr<Liveness> updateOwner;
  std::shared_ptr<Liveness> completeOwner;
  Transform* transform = nullptr;     // for the transform kinds; valid while target lives
  glm::vec4 fromVector{0.0f};
  glm::vec4 toVector{0.0f};
  uint32_t generation = 1;            // bumped when the slot is reclaimed
  float delay = 0;
  std::function<float()> getFloat;
  std::function<glm::vec4()> getVector;
  std::function<void(const glm::vec4&)> setVector;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::unique_ptr<TextTweenState> text;
  // Links of the target index (see TweenPool): the other tweens bound to the same target, and
  // the other tweens bound to a component of the same scene object.
  uint32_t nextBound = kNoTweenSlot;
  uint32_t prevBound = kNoTweenSlot;
  uint32_t nextOfObject = kNoTweenSlot;
  uint32_t prevOfObject = kNoTweenSlot;
};

// One slot's two halves.
struct TweenRef {
  TweenCore& core;
  TweenExtra& extra;
};

class TweenPool : public std::enable_shared_from_this<TweenPool> {
 public:
  static constexpr uint32_t kChunkSize = 256;
  static constexpr int kMaxLoops = 32767;

  explicit TweenPool(Engine& engine) : _engine(engine) {}
  ~TweenPool();

  // A fresh slot, first stepped in the next frame's tween phase; fill it, then Handle() it.
  uint32_t Allocate();
  TweenRef At(uint32_t index) { return {Core(index), Extra(index)}; }
  TweenHandle Handle(uint32_t index);
  // The live slot of a handle, or null.
  TweenCore* Find(uint32_t index, uint32_t generation);

  // One tween phase: steps every live tween, then reclaims the killed ones.
  void Advance(const GameClock& clock);
  void Kill(uint32_t index, bool complete);
  void Complete(uint32_t index);
  void SetDelay(uint32_t index, double seconds);
  double Elapsed(uint32_t index);
  bool TargetGone(uint32_t index) const;
  // Binds the tween to a target (see TweenHandle::SetTarget) and files it under the target,
  // and under the target's scene object when the target is a component.
  void Bind(uint32_t index, const Object& target);
  // Runs a callback unless its owner is gone; a gone owner's callback is dropped.
  void CallUpdate(TweenExtra& extra);
  void CallComplete(TweenExtra& extra);
  // Tweens bound to the object, or (for a scene object) to one of its components.
  int KillTarget(const Object& target, bool complete);
  void KillAll(bool complete);
  int ActiveCount() const;
  Engine& engine() const { return _engine; }

 private:
  TweenCore& Core(uint32_t index) const { return _chunks[index / kChunkSize]->core[index % kChunkSize]; }
  TweenExtra& Extra(uint32_t index) const { return _chunks[index / kChunkSize]->extra[index % kChunkSize]; }
  void Start(uint32_t index);
  // Applies the value at `position` seconds past the delay; finishes the tween at its end.
  void Evaluate(uint32_t index, double position);
  void Apply(uint32_t index, float eased);
  void Finish(uint32_t index);
  void Reclaim();
  void MarkKilled(TweenCore& core) {
    core.Set(kKilled, true);
    ++_killedSinceReclaim;
  }
  // The target index. Each key (a bound tween's target's liveness record, and for a component
  // target also its scene object's) heads two lists threaded through the slots: the tweens
  // bound to it, and the tweens bound to one of its components. A flat table (open
  // addressing, linear probing) holds the heads, except for the keys whose records keep them
  // for this pool (Liveness::tweenHeads, taken when the record's is free). A slot is linked when it is bound and
  // unlinked when it is bound again or reclaimed, so binding, reclaiming and killing by target
  // cost what that target has, with no allocation per tween.
  using TargetHeads = detail::TweenHeads;  // in a cell: the key's record; null: an empty cell
  TargetHeads* FindHeads(const Liveness* key);
  TargetHeads& AddHeads(const Liveness* key);
  void EraseHeads(const Liveness* key);
  size_t HomeCell(const Liveness* key) const;
  void Link(uint32_t index);
  void Unlink(uint32_t index);
  // A killed tween leaves the index and drops its target before its slot is reclaimed.
  void Release(uint32_t index);
  bool Files(uint32_t index, const Liveness* key) const;

  struct Chunk {
    std::array<TweenCore, kChunkSize> core;
    std::array<TweenExtra, kChunkSize> extra;
  };

  Engine& _engine;
  std::vector<std::unique_ptr<Chunk>> _chunks;  // chunks never move: callbacks may allocate
  std::vector<uint32_t> _free;   // reclaimed slots
  std::vector<uint32_t> _dead;   // scratch of Reclaim
  std::vector<uint32_t> _order;  // live slots in creation order: later tweens win a tie
  uint32_t _slotsUsed = 0;       // slots ever handed out
  uint32_t _killedSinceReclaim = 0;
  uint64_t _born = 0;            // tweens ever made
  std::vector<TargetHeads> _heads;  // the flat table: empty or a power of two long
  size_t _headCount = 0;            // cells in use
};

}  // namespace detail

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  void OnPhase(FramePhase phase) override;

  detail::TweenPool& pool() { return *_pool; }
  // The current engine's pool, made on first use.
  static detail::TweenPool& CurrentPool();
  // Kills the tweens bound to the target (see TweenPool::KillTarget); returns how many.
  int KillTweens(const Object& target, bool complete = false) { return _pool->KillTarget(target, complete); }
  void KillAll(bool complete = false) { _pool->KillAll(complete); }
  int ActiveCount() const { return _pool->ActiveCount(); }

 private:
  std::shared_ptr<detail::TweenPool> _pool;
};

}  // namespace Platform
