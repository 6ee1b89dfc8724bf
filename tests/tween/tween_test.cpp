/*
 * Drives tweens through an engine's frames and checks the values they write, the state of their
 * handles and the callbacks they fire. A test starts tweens through the `Tweens` functions, steps
 * the engine by fixed times with `Tick` or `Run(frames, step)`, and compares what came out with a
 * hand-counted frame number. The fixture owns the engine and one float, which `ValueTo` animates
 * through closures over the fixture. `Tweens` calls name no engine: while a second engine is alive
 * they act on that one, and once it is gone they reach the fixture's again. The ease tests call
 * the curve function directly and need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "platform/animation/alpha_target.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace Platform {
namespace {

// Slack for curve points and values read partway through a tween, where rounding shows. Final
// values are mostly compared with EXPECT_EQ instead, because a finished tween has to land on its
// end value itself.
constexpr float kTol = 1e-5f;

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay below `engine`: members are initialised in declaration order and this initialiser
  // calls into the engine.
  Scene& scene = engine.activeScene();
  float value = 0.0f;

  // Animates the fixture's `value` from whatever it holds when the tween starts. The closures
  // capture `this`, so the fixture has to outlive the tween. No target is bound, so killing by
  // target leaves such a tween running, and the default ease applies unless the caller chains
  // `SetEase`.
  TweenHandle ValueTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

// ---- loops and completion ----------------------------------------------------------------------

struct LoopCase {
  // Counts legs, each lasting the full duration; a yoyo there and back is two loops, not one.
  int loops;
  LoopType type;
  // A yoyo with an even count finishes where it began (2 loops: 0 to 1 to 0), with an odd count on
  // the far end. Restart finishes on the end value for either.
  float expectedEnd;
};

// Each leg is 1 s in ticks of 0.1, so a case with n loops has to complete in frame 10n: frame 20
// for two loops, 30 for three. Ten further frames follow, which would expose a second completion.
TEST_F(TweenTest, FiniteLoopsEndOnTheRightLegAndCompleteOnceAfterTheLastLoop) {
  const LoopCase cases[] = {
      {2, LoopType::Yoyo, 0.0f}, {3, LoopType::Yoyo, 1.0f}, {2, LoopType::Restart, 1.0f}, {1, LoopType::Yoyo, 1.0f}};
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, " << (c.type == LoopType::Yoyo ? "yoyo" : "restart"));
    // The getter supplies the start value, so a 1.0 left by the previous case would turn the next
    // tween into one from 1 to 1.
    value = 0.0f;
    std::vector<int> completedAtFrame;
    int frame = 0;
    // The callback holds references to `frame` and `completedAtFrame`, which belong to this pass
    // of the loop. The ticks below run past the tween's end, so it has fired before they go out of
    // scope.
    TweenHandle h = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      completedAtFrame.push_back(frame);
    });
    for (frame = 1; frame <= 10 * c.loops + 10; ++frame) {
      engine.Tick(0.1);
      if (frame == 5) {
        EXPECT_NEAR(value, 0.5f, kTol) << "halfway through the first leg";
      }
      // Frame 10 is checked for yoyo only. For Restart the boundary is both the end of one leg and
      // the start of the next, so the value there is left open.
      if (frame == 10 && c.loops > 1 && c.type == LoopType::Yoyo) {
        EXPECT_NEAR(value, 1.0f, kTol) << "the turn";
      }
      // Both types pass 0.5 here, yoyo falling from 1 and restart rising from 0 again.
      if (frame == 15 && c.loops > 1) {
        EXPECT_NEAR(value, 0.5f, kTol) << "halfway through the second leg";
      }
      if (frame < 10 * c.loops) {
        EXPECT_TRUE(h.IsActive());
      }
    }
    EXPECT_EQ(completedAtFrame, std::vector<int>{10 * c.loops}) << "exactly once, on the frame time reaches the end";
    EXPECT_EQ(value, c.expectedEnd) << "the end value is exact, not an accumulated approximation";
    EXPECT_FALSE(h.IsActive());
  }
}

// 600 frames of 0.1 s make 60 s, or 120 legs of 0.5 s, with no completion. `Complete` then acts at
// once, without a tick, and lands on the end value 2 rather than on the yoyo's starting side.
TEST_F(TweenTest, EndlessLoopNeverCompletesUntilCompleteJumpsToTheEnd) {
  int completes = 0;
  TweenHandle h = ValueTo(2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  engine.Run(600, 0.1);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_EQ(completes, 0);
  h.Complete();
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
}

// A tween of d seconds ends in the frame whose game time reaches its creation time + d, the
// same frame as a WaitSeconds(d) started beside it; made inside Update, it does not get that
// frame's time for free.
class StartsTweenInUpdate : public Component {
 public:
  float value = 0.0f;
  int completedFrame = -1;
  bool started = false;
  void Update() override {
    // The frame number places the creation inside a known frame, and `started` keeps a second
    // tween from being made.
    if (started || Time::frameCount() != 3) return;
    started = true;
    Tweens::Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([this] {
      completedFrame = static_cast<int>(Time::frameCount());
    });
  }
};

// With 1 s in steps of 0.25 the tween needs four steps. Made in frame 3, it is stepped in frames 4
// to 7 and completes in frame 7; counting the creating frame's own time would end it in frame 6.
TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingFromThatFrame) {
  auto& c = SceneObject::Create("A", scene).AddComponent<StartsTweenInUpdate>();
  engine.Run(3, 0.25);
  EXPECT_EQ(c.value, 0.0f) << "not stepped in the frame that made it";
  engine.Run(10, 0.25);
  EXPECT_EQ(c.completedFrame, 3 + 4);

  int outsideFrame = -1;
  // A tween may have no setter at all and still run for its time and complete, which makes it a
  // plain timer.
  Tweens::Value(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { outsideFrame = static_cast<int>(Time::frameCount()); });
  // No tick lies between the creation and this read, so the count is the one the tween was made
  // at.
  uint64_t madeAfter = Time::frameCount();
  engine.Run(6, 0.25);
  EXPECT_EQ(outsideFrame, static_cast<int>(madeAfter) + 4) << "made between frames: the next four frames run it";
}

// A float duration widened to double is rarely the round number written: 0.2f becomes slightly
// more than 0.2, so a strict comparison after four steps of 0.05 would ask for a fifth frame.
// Steps of 1/60 bring rounding of their own into the summed time. The delay is given the same
// length, so the first row must finish in 4 + 4 = 8 frames, and an extra frame in either part
// shows.
TEST_F(TweenTest, FloatDurationEndsOnTheFrameThatReachesIt) {
  struct Row {
    float duration;
    double frame;
    int expectedFrames;
  };
  const Row rows[] = {{0.2f, 0.05, 4}, {0.3f, 0.1, 3}, {0.7f, 0.1, 7}, {0.5f, 1.0 / 60.0, 30}, {1.0f, 1.0 / 60.0, 60}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.duration << " s in frames of " << row.frame);
    int frames = 0;
    bool done = false;
    Tweens::Value(0, 1, row.duration, nullptr).SetDelay(row.duration).OnComplete([&] { done = true; });
    // The cap turns a tween that fails to complete into a failed count instead of an endless loop.
    while (!done && frames < 1000) {
      engine.Tick(row.frame);
      ++frames;
    }
    EXPECT_EQ(frames, 2 * row.expectedFrames) << "delay and duration each end on time";
  }
}

// ---- delay -------------------------------------------------------------------------------------

TEST_F(TweenTest, DelayLeavesTheValueAloneAndReadsTheStartWhenItEnds) {
  // Timeline in ticks of 0.1: the delay covers five frames and the tween ten more, so it is
  // halfway in frame 10 and complete in frame 15. Counting setter calls shows that the delay
  // writes nothing, which the value alone could not prove.
  int sets = 0;
  int completedFrame = -1;
  int frame = 0;
  Tweens::To([this] { return value; },
             [&](float v) {
               value = v;
               ++sets;
             },
             10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5)
      .OnComplete([&] { completedFrame = frame; });
  for (frame = 1; frame <= 20; ++frame) {
    if (frame == 3) value = 4.0f;  // changed during the delay: the tween starts from here
    engine.Tick(0.1);
    // Frame 5 is left out because the delay ends in it, so a first write there is allowed.
    if (frame < 5) {
      EXPECT_EQ(sets, 0) << "frame " << frame;
    }
    // 4 + 0.5 * (10 - 4) = 7. A start value read when the tween was made would be 0 and give 5
    // here.
    if (frame == 10) {
      EXPECT_NEAR(value, 7.0f, 1e-4f) << "halfway from 4 to 10";
    }
  }
  EXPECT_EQ(completedFrame, 15) << "delay 0.5 + duration 1";
  EXPECT_EQ(value, 10.0f);
}

// ---- easing ------------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  // The eased fraction at half time, which may exceed 1: OutBack gives 1.0877 because it passes
  // the end before settling back.
  float atHalf;
};

// The midpoints follow from the usual curve formulas: InCubic is 0.5 cubed, 0.125; InSine is 1 -
// cos(pi/4), 0.2928932; OutExpo is 1 - 2^-5, 0.96875.
TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassKnownMidpoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InSine, 0.2928932f},  {Ease::InOutSine, 0.5f},
      {Ease::EaseInOut, 0.5f},    {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::OutBack, 1.0876975f}, {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},  {Ease::OutExpo, 0.96875f},   {Ease::InOutBack, 0.5f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(EnumName(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, kTol);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, kTol);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
  }
  // The in-out curves all give 0.5 at the midpoint, so that table cannot tell them apart. At a
  // quarter the sine form gives (1 - cos(pi/4)) / 2 = 0.1464466, where the quadratic one would
  // give 0.125.
  EXPECT_NEAR(EvaluateEase(Ease::InOutSine, 0.25f), 0.1464466f, 1e-6f);
  // Compared exactly: the two names have to yield the same curve, not merely similar ones.
  EXPECT_EQ(EvaluateEase(Ease::EaseInOut, 0.3f), EvaluateEase(Ease::InOutSine, 0.3f));
}

// OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear default would give 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndOvershootingEasesReachTheEndExactly) {
  ValueTo(1.0f, 1.0f);
  engine.Run(5, 0.1);
  EXPECT_NEAR(value, 0.75f, 1e-4f) << "OutQuad at half time";

  float back = 0.0f, peak = 0.0f;
  Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) {
    back = v;
    // The peak is kept apart because the last write is 1.0 and would hide the overshoot. The frame
    // at half time alone reaches about 1.088, above the 1.05 asked for.
    peak = std::max(peak, v);
  }).SetEase(Ease::OutBack);
  engine.Run(12, 0.1);
  EXPECT_GT(peak, 1.05f) << "OutBack overshoots";
  EXPECT_EQ(back, 1.0f);
}

// ---- time scale --------------------------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZeroWhileScaledOneFreezes) {
  // Scale zero stops game time while `Run` still passes 0.1 s of real time per frame.
  // `SetUpdate(true)` moves a tween onto that real time; the other one stays on game time and must
  // neither advance nor end.
  engine.clock().timeScale = 0.0;
  float scaled = 0.0f, unscaled = 0.0f;
  bool unscaledDone = false;
  TweenHandle s = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .OnComplete([&] { unscaledDone = true; });
  engine.Run(5, 0.1);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  engine.Run(6, 0.1);
  EXPECT_TRUE(unscaledDone);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_TRUE(s.IsPlaying()) << "frozen, not dead";

  engine.clock().timeScale = 1.0;
  // Five frames bring the scaled tween to exactly half, so the eleven frozen frames left no time
  // behind to catch up on.
  engine.Run(5, 0.1);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f) << "resumes where it stood";
}

// ---- targets -----------------------------------------------------------------------------------

class Counter : public Component {
 public:
  // Somewhere for setters to write that goes away with its component, and a target that is a
  // component rather than the scene object.
  float value = 0.0f;
};

// Covers a target bound by hand with `SetTarget` and one that `Move` binds by itself to the
// transform. The setter count lives outside the component, so it can still be read once the
// component is gone.
TEST_F(TweenTest, TweenOnADestroyedTargetStopsWithoutTouchingIt) {
  SceneObject& a = SceneObject::Create("A", scene);
  Counter& counter = a.AddComponent<Counter>();
  int outsideSets = 0, completes = 0;
  // The setter writes through a raw pointer: called after the destroy it would write to
  // freed memory (the sanitizer build reports that).
  Counter* raw = &counter;
  TweenHandle bound = Tweens::Value(0.0f, 1.0f, 1.0f, [raw, &outsideSets](float v) {
                        raw->value = v;
                        ++outsideSets;
                      })
                          .SetTarget(counter)
                          .OnComplete([&] { ++completes; });
  TweenHandle move = Tweens::Move(a.transform(), glm::vec3(10, 0, 0), 1.0f).OnComplete([&] { ++completes; });
  engine.Run(3, 0.1);
  int setsBefore = outsideSets;
  EXPECT_GT(setsBefore, 0);

  Destroy(a);
  engine.Tick(0.1);  // the object lives to the end of this frame, so the tween still runs
  int setsAtDestroy = outsideSets;
  EXPECT_EQ(setsAtDestroy, setsBefore + 1);
  // Twenty frames go well past the 1 s duration, so a tween that had outlived its target would
  // have completed by now and raised `completes`.
  engine.Run(20, 0.1);
  EXPECT_EQ(outsideSets, setsAtDestroy);
  EXPECT_EQ(completes, 0) << "a tween that loses its target ends silently";
  EXPECT_FALSE(bound.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  move.Complete();  // harmless on a dead tween
  move.Kill(true);
  EXPECT_EQ(completes, 0);
}

// Target lookup works at two levels. A transform or component matches tweens bound to exactly that
// object, while a scene object also matches those bound to its components. Hence the first kill
// takes the move and the scale, and the second reports 1, the value tween; tweens already killed
// are not counted again.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  SceneObject& a = SceneObject::Create("A", scene);
  SceneObject& b = SceneObject::Create("B", scene);
  Counter& ca = a.AddComponent<Counter>();
  TweenHandle moveA = Tweens::Move(a.transform(), glm::vec3(1, 0, 0), 1.0f);
  TweenHandle scaleA = Tweens::Scale(a.transform(), glm::vec3(2), 1.0f);
  TweenHandle valueA = Tweens::Value(0, 1, 1, [&ca](float v) { ca.value = v; }).SetTarget(ca);
  TweenHandle moveB = Tweens::Move(b.transform(), glm::vec3(1, 0, 0), 1.0f);
  TweenHandle unbound = ValueTo(1.0f, 1.0f);

  EXPECT_EQ(KillTweens(a.transform()), 2) << "the transform's own tweens";
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_TRUE(valueA.IsActive());
  EXPECT_EQ(Tweens::Kill(a), 1) << "the object: tweens of any of its components";
  EXPECT_FALSE(valueA.IsActive());
  EXPECT_TRUE(moveB.IsActive());
  EXPECT_TRUE(unbound.IsActive());

  int completes = 0;
  // The callback is attached after the tween was made, and nothing is ticked in this test, so both
  // the completion and the final position come from the kill itself.
  moveB.OnComplete([&] { ++completes; });
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  EXPECT_EQ(completes, 1) << "kill with complete ends at the end";
  EXPECT_EQ(b.transform().position(), glm::vec3(1, 0, 0));
  (void)scaleA;
}

// The index of tweens by target against a plain record of every tween and its target: tweens
// bound to objects, components and transforms, some bound again elsewhere, killed by target
// (with and without completing) and reclaimed between frames, so the index grows and its keys
// leave it as their last tween goes.
TEST_F(TweenTest, KillByTargetFindsEveryTweenOfTheTargetWhileTheIndexGrowsAndShrinks) {
  // The fixed seed repeats the same sequence of binds and kills on every run, so the round and
  // kill numbers in a failure message can be reproduced.
  std::mt19937 rng(11);
  std::vector<SceneObject*> objects;
  std::vector<Counter*> counters;
  for (int i = 0; i < 60; ++i) {
    SceneObject& o = SceneObject::Create("o" + std::to_string(i), scene);
    objects.push_back(&o);
    counters.push_back(&o.AddComponent<Counter>());
  }
  // One line of the plain record. Entries stay after their tween dies, so the handle's state has
  // to be checked before an entry counts. The raw pointers remain valid because no object is
  // destroyed during the test.
  struct Made {
    TweenHandle handle;
    const Object* target;
    // Null when the tween is bound to the scene object itself, as `target` already matches that
    // key. For a counter or a transform it holds the object, so killing by object finds the entry
    // too.
    const SceneObject* owner;  // the scene object of a component target
  };
  std::vector<Made> made;
  // Chooses a scene object, its counter or its transform with equal chance: 0 is the object, 1 the
  // counter, 2 the transform.
  auto pick = [&](const Object** target, const SceneObject** owner) {
    const int which = static_cast<int>(rng() % 3);
    const size_t i = rng() % objects.size();
    *owner = which == 0 ? nullptr : objects[i];
    *target = which == 0 ? static_cast<const Object*>(objects[i])
                         : which == 1 ? static_cast<const Object*>(counters[i]) : &objects[i]->transform();
  };
  int completes = 0;
  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < 30; ++k) {
      const Object* target;
      const SceneObject* owner;
      pick(&target, &owner);
      // The duration of 100 s dwarfs the 40 ticks of 0.01 s, so none ends on its own and each
      // completion counted comes from a kill.
      TweenHandle h = Tweens::Value(0, 1, 100, [](float) {}).OnComplete([&completes] { ++completes; });
      h.SetTarget(*target);
      made.push_back({h, target, owner});
    }
    for (int k = 0; k < 10; ++k) {
      Made& m = made[rng() % made.size()];
      if (!m.handle.IsActive()) continue;
      // Record and tween change target together; updating just one would make later expected
      // counts wrong. Dead tweens are skipped above so that both sides leave them alone.
      pick(&m.target, &m.owner);
      m.handle.SetTarget(*m.target);
    }
    for (int k = 0; k < 6; ++k) {
      const Object* key;
      const SceneObject* unused;
      pick(&key, &unused);
      // Odd passes kill with completion and even ones without, so both paths run in every round.
      const bool complete = k % 2 == 1;
      int expected = 0, activeBefore = 0;
      for (const Made& m : made) {
        if (!m.handle.IsActive()) continue;
        ++activeBefore;
        // The expected count comes from a full scan, independent of the index. A scene object as
        // key matches through `target` or `owner`, a counter or transform key through `target`
        // alone.
        if (m.target == key || m.owner == key) ++expected;
      }
      const int completesBefore = completes;
      ASSERT_EQ(Tweens::Kill(*key, complete), expected) << "round " << round << ", kill " << k;
      EXPECT_EQ(completes - completesBefore, complete ? expected : 0);
      for (const Made& m : made) {
        if (m.target == key || m.owner == key) {
          EXPECT_FALSE(m.handle.IsActive());
        }
      }
      // The total must drop by exactly the number killed, which shows that no tween of another
      // target was taken along.
      EXPECT_EQ(Tweens::ActiveCount(), activeBefore - expected);
    }
    engine.Tick(0.01);  // reclaims the killed slots: their keys leave the index
  }
  int active = 0;
  // Some tweens have to be left at this point, or reaching zero after the last kills would prove
  // nothing.
  for (const Made& m : made) active += m.handle.IsActive() ? 1 : 0;
  for (SceneObject* o : objects) Tweens::Kill(*o);
  EXPECT_GT(active, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0) << "every tween was bound to an object or one of its components";
}

// The liveness use count shows who holds on to the component: each bound tween adds one, and a
// kill has to give it back before any tick. `Move` starts out bound to the transform, so binding
// it to the counter also checks that a tween leaves its old target.
TEST_F(TweenTest, KillByTargetLetsGoOfTheTargetAtOnceAndItsSlotIsReusedCleanly) {
  SceneObject& a = SceneObject::Create("A", scene);
  Counter& counter = a.AddComponent<Counter>();
  const long heldBefore = counter.liveness().use_count();
  TweenHandle first = Tweens::Value(0, 1, 10, [&counter](float v) { counter.value = v; }).SetTarget(counter);
  TweenHandle second = Tweens::Move(a.transform(), glm::vec3(1, 0, 0), 10).SetTarget(counter);
  EXPECT_EQ(counter.liveness().use_count(), heldBefore + 2);
  EXPECT_EQ(Tweens::Kill(counter), 2);
  EXPECT_EQ(counter.liveness().use_count(), heldBefore) << "killed tweens hold no handle to their target";
  // Zero here means that the moved tween left no entry behind under the transform it was first
  // bound to.
  EXPECT_EQ(Tweens::Kill(a), 0);
  engine.Tick(0.1);  // the killed slots are reset and free again
  TweenHandle again = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(a);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  // The new tween is bound to the object, not the counter. A kill by counter finding it would mean
  // the old binding had survived in the slot.
  EXPECT_EQ(Tweens::Kill(counter), 0);
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_FALSE(again.IsActive());
}

// Implements the alpha interface on a bare component, so a fade has to read and write through
// `GetAlpha` and `SetAlpha`.
class Glow : public Component, public IAlphaTarget {
 public:
  float value = 1.0f;
  float GetAlpha() const override { return value; }
  void SetAlpha(float a) override { value = a; }
};

// Half of a linear second takes the alpha from 1 to 0.5. The second fade loses just its component
// while the object stays, so the tie must be to the component itself.
TEST_F(TweenTest, FadeReachesTheAlphaTargetAndDiesWithItsComponent) {
  SceneObject& a = SceneObject::Create("A", scene);
  Glow& glow = a.AddComponent<Glow>();
  TweenHandle fade = Tweens::Fade(glow, 0.0f, 1.0f).SetEase(Ease::Linear);
  engine.Run(5, 0.1);
  EXPECT_NEAR(glow.value, 0.5f, 1e-4f) << "from the alpha it had at the start";
  EXPECT_EQ(Tweens::Kill(a), 1) << "bound to the component, found through its object";
  EXPECT_FALSE(fade.IsActive());

  Tweens::Fade(glow, 1.0f, 1.0f);
  Destroy(glow);
  engine.Run(20, 0.1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- callbacks and handles ---------------------------------------------------------------------

TEST_F(TweenTest, KillAndCompleteFromCallbacksAreSafeAndCompleteFiresOnce) {
  int updates = 0, completes = 0;
  // Declared before it is assigned because the callback captures it by reference and uses it
  // later, from inside the frames; the same is done with `first` below.
  TweenHandle self;
  self = ValueTo(1.0f, 1.0f).OnUpdate([&] {
    // Kills the tween from inside its own update, so the engine is still stepping it when it dies.
    // The remaining 17 frames must add no update.
    if (++updates == 3) self.Kill();
  }).OnComplete([&] { ++completes; });
  engine.Run(20, 0.1);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 0) << "a plain kill does not complete";

  // Complete inside OnComplete, and a chain started from OnComplete.
  int chained = 0;
  TweenHandle first;
  first = ValueTo(2.0f, 0.2f).OnComplete([&] {
    ++completes;
    // The tween is already completing, so this call must not run the callback again; otherwise
    // `completes` would pass 1 or the calls would recurse.
    first.Complete();
    // Makes a tween while the engine is stepping others. The first takes two frames and this one
    // two more, well within the ten.
    Tweens::Value(0, 1, 0.2f, nullptr).OnComplete([&] { ++chained; });
  });
  engine.Run(10, 0.1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(chained, 1);

  // `completes` already stands at 1, so the expected 2 means that two `Complete` calls added a
  // single completion, even though the 3 s delay had not begun to run.
  TweenHandle early = ValueTo(5.0f, 10.0f).SetDelay(3).OnComplete([&] { ++completes; });
  early.Complete();
  early.Complete();
  EXPECT_EQ(value, 5.0f) << "Complete during the delay still lands on the end value";
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  TweenHandle old = ValueTo(1.0f, 0.1f);
  // The 0.1 s tween ends in the first frame; the second gives the pool a frame to free the slot
  // before the next tween is made.
  engine.Run(2, 0.1);
  ASSERT_FALSE(old.IsActive());
  float other = 0.0f;
  TweenHandle fresh = Tweens::Value(0, 1, 1, [&](float v) { other = v; });
  old.Kill();
  // Had this reached `fresh`, a delay of 100 s would keep it from ending within the eleven frames
  // below.
  old.SetDelay(100);
  EXPECT_TRUE(fresh.IsPlaying());
  engine.Run(11, 0.1);
  EXPECT_EQ(other, 1.0f);
  EXPECT_FALSE(old == fresh);
}

// A plain TEST without the fixture, so no other engine is alive once the inner block closes. The
// handle then has no pool behind it, and queries, kills and chained setters all have to cope with
// that.
TEST(TweenHandleTest, HandleOutlivingItsEngineDoesNothing) {
  TweenHandle h;
  {
    Engine engine;
    h = Tweens::Value(0, 1, 1, nullptr);
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);
  h.SetEase(Ease::Linear).Complete();
}

// ---- transform tweens ----------------------------------------------------------------------------

TEST_F(TweenTest, TransformTweensReachTheirTargetsInTheirSpace) {
  SceneObject& parent = SceneObject::Create("P", scene);
  // With the parent at x 100, the child's local (1, 2, 3) is world (101, 2, 3). Turning the parent
  // swings the child around it, so a world-space move must work out the local position anew at
  // each step.
  parent.transform().SetPosition(glm::vec3(100, 0, 0));
  SceneObject& child = SceneObject::Create("C", parent);
  child.transform().SetLocalPosition(glm::vec3(1, 2, 3));
  SceneObject& other = SceneObject::Create("O", scene);
  other.transform().SetLocalPosition(glm::vec3(5, 10, 5));

  // Tweens step in creation order: the parent turns first, then the child is put at its world
  // target, so the child's last step wins.
  Tweens::Rotate(parent.transform(), glm::vec3(0, 90, 0), 0.5f).SetEase(Ease::InOutCubic);
  Tweens::Move(child.transform(), glm::vec3(0, 0, 0), 0.5f);
  // The two axis tweens overlap in time. If either wrote the whole position from its own start, it
  // would undo the other's axis; the expected (7, 0, 5) keeps z untouched as well.
  Tweens::LocalMoveY(other.transform(), 0.0f, 0.5f).SetDelay(0.2);
  Tweens::LocalMoveX(other.transform(), 7.0f, 0.5f);  // another axis at the same time
  Tweens::Scale(other.transform(), glm::vec3(2, 3, 4), 0.5f);
  engine.Run(2, 0.1);
  EXPECT_EQ(other.transform().localPosition().y, 10.0f) << "still in its delay";
  engine.Run(10, 0.1);

  EXPECT_NEAR(glm::length(child.transform().position()), 0.0f, 1e-4f) << "world target under a moving parent";
  EXPECT_EQ(other.transform().localPosition(), glm::vec3(7, 0, 5)) << "each axis tween moved only its axis";
  EXPECT_EQ(other.transform().localScale(), glm::vec3(2, 3, 4));
  EXPECT_NEAR(parent.transform().eulerAngles().y, 90.0f, 1e-3f);
}

// The given value is an offset here: (1, 1, 1) + (0, 2, 0) = (1, 3, 1), and 3 + 4 = 7. The start
// must be set before the frames run, as the offset is added to what the getter returns.
TEST_F(TweenTest, RelativeTweenAddsToTheStartValue) {
  SceneObject& o = SceneObject::Create("O", scene);
  o.transform().SetPosition(glm::vec3(1, 1, 1));
  Tweens::Move(o.transform(), glm::vec3(0, 2, 0), 0.3f).SetRelative();
  value = 3.0f;
  ValueTo(4.0f, 0.3f).SetRelative();
  engine.Run(5, 0.1);
  EXPECT_EQ(o.transform().position(), glm::vec3(1, 3, 1));
  EXPECT_EQ(value, 7.0f);
}

// At half time green goes from 1 to 0.5 and alpha from 1 to 0.75, so alpha is interpolated with
// the rest. Twenty frames in all make 2 s, which is both legs of the colour's yoyo.
TEST_F(TweenTest, ColourAndVectorTweensInterpolateEveryComponent) {
  glm::vec4 colour(1, 1, 1, 1);
  glm::vec2 v2(0, 0);
  Tweens::Colour([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1, 0, 0, 0.5f), 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  Tweens::To<glm::vec2>([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(4, -4), 1.0f).SetEase(Ease::Linear);
  engine.Run(5, 0.1);
  EXPECT_NEAR(colour.y, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.w, 0.75f, 1e-4f);
  EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
  EXPECT_NEAR(v2.y, -2.0f, 1e-4f);
  engine.Run(15, 0.1);
  EXPECT_EQ(colour, glm::vec4(1, 1, 1, 1)) << "yoyo of two loops: back to white";
}

// Two engines' tween pools file tweens under the same targets: each finds and kills only its
// own, and a pool that goes away with tweens still filed leaves the targets clean for a pool
// made after it.
TEST_F(TweenTest, TweensOfTwoEnginesOnOneTargetAreKilledApart) {
  SceneObject& a = SceneObject::Create("A", scene);
  SceneObject& b = SceneObject::Create("B", scene);
  Counter& counter = a.AddComponent<Counter>();
  // Belongs to the fixture's engine, as does the scene holding the targets; the inner engines file
  // their tweens under objects that are not their own.
  TweenHandle mine = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(counter);
  {
    Engine other;
    TweenHandle onComponent = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(counter);
    TweenHandle onObject = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(a);
    // Left alive on purpose, so that its engine is destroyed with an entry still filed under B.
    TweenHandle left = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(b);
    EXPECT_EQ(Tweens::Kill(a), 2) << "the other engine's tweens on the object and on its component";
    EXPECT_TRUE(mine.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
  }
  EXPECT_EQ(Tweens::Kill(b), 0) << "the tween left on B was the other engine's";
  EXPECT_EQ(Tweens::Kill(counter), 1);
  EXPECT_FALSE(mine.IsActive());
  // Each round leaves one tween filed when its engine goes. A leftover would make a later round
  // count 3 instead of 2.
  for (int round = 0; round < 3; ++round) {
    Engine later;
    TweenHandle fresh = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(b);
    TweenHandle second = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(b);
    EXPECT_EQ(Tweens::Kill(b), 2) << "round " << round;
    EXPECT_FALSE(fresh.IsActive());
    TweenHandle kept = Tweens::Value(0, 1, 10, [](float) {}).SetTarget(b);  // still filed when `later` goes
  }
}

}  // namespace
}  // namespace Platform
