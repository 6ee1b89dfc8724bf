#pragma once
// The tween system: owns every tween of one engine and steps them in the frame's tween phase
// (after tasks, before animators).
//
// Timing: a tween's clock starts when it is created. Its first step is in the next frame's
// tween phase, so a tween of d seconds made at game time T ends in the frame whose time
// reaches T + d, as a WaitSeconds(d) started at the same moment would. Start values (the
// getter, the transform's pose) are read when the delay is over.
//
// Storage: records live in fixed-size chunks that never move, so a callback that creates
// tweens never invalidates the record being stepped. Killed records are reclaimed only at the
// end of a tween phase, never while one of their callbacks may be running; a reclaimed slot
// bumps its generation so old handles read inactive.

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
  Rotation,       // world rotation, from/to hold quaternions (x, y, z, w)
  LocalRotation,
  LocalScale,
  Text,
};

struct TextTweenState {
  std::string start;
  std::string end;
  TextTweenOptions options;
  RandomGenerator random;  // seeded once from the engine's generator at creation
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};

struct TweenRecord {
  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  bool started = false;    // delay over, start value read
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  TweenKind kind = TweenKind::Float;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint8_t axis = 0;        // 0 x, 1 y, 2 z for the axis kinds
  int loops = 1;           // -1: endless
  uint64_t firstFrame = 0; // the first frame whose tween phase steps it
  double elapsed = 0;      // seconds of tween time since creation, the delay included
  double delay = 0;
  double duration = 0;
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  std::shared_ptr<Liveness> target;  // bound target; the tween dies with it
  Transform* transform = nullptr;     // for the transform kinds; valid while target lives
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<glm::vec4()> getVector;
  std::function<void(const glm::vec4&)> setVector;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::unique_ptr<TextTweenState> text;
};

class TweenPool : public std::enable_shared_from_this<TweenPool> {
 public:
  static constexpr uint32_t kChunkSize = 256;

  explicit TweenPool(Engine& engine) : _engine(engine) {}

  // A fresh record, first stepped in the next frame's tween phase; fill it, then Handle() it.
  std::pair<TweenRecord*, uint32_t> Allocate();
  TweenHandle Handle(uint32_t index);
  TweenRecord* Find(uint32_t index, uint32_t generation);

  // One tween phase: steps every live tween, then reclaims the killed ones.
  void Advance(const GameClock& clock);
  void Kill(TweenRecord& r, bool complete);
  void Complete(TweenRecord& r);
  // Tweens bound to the object, or (for a scene object) to one of its components.
  int KillTarget(const Object& target, bool complete);
  void KillAll(bool complete);
  int ActiveCount() const;
  Engine& engine() const { return _engine; }

 private:
  TweenRecord& At(uint32_t index) { return (*_chunks[index / kChunkSize])[index % kChunkSize]; }
  const TweenRecord& At(uint32_t index) const { return (*_chunks[index / kChunkSize])[index % kChunkSize]; }
  bool TargetGone(const TweenRecord& r) const { return r.target && !r.target->target; }
  void Start(TweenRecord& r);
  // Applies the value at `position` seconds past the delay; finishes the tween at its end.
  void Evaluate(TweenRecord& r, double position);
  void Apply(TweenRecord& r, float eased);
  void Finish(TweenRecord& r);
  void Reclaim();

  Engine& _engine;
  std::vector<std::unique_ptr<std::array<TweenRecord, kChunkSize>>> _chunks;
  std::vector<uint32_t> _free;   // reclaimed slots
  std::vector<uint32_t> _order;  // live slots in creation order: later tweens win a tie
  uint32_t _slotsUsed = 0;     // slots ever handed out (all chunks before the last are full)
};

}  // namespace detail

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  void OnPhase(FramePhase phase) override;

  detail::TweenPool& pool() { return *_pool; }
  // Kills the tweens bound to the target (see TweenPool::KillTarget); returns how many.
  int KillTweens(const Object& target, bool complete = false) { return _pool->KillTarget(target, complete); }
  void KillAll(bool complete = false) { _pool->KillAll(complete); }
  int ActiveCount() const { return _pool->ActiveCount(); }

 private:
  std::shared_ptr<detail::TweenPool> _pool;
};

}  // namespace Platform
