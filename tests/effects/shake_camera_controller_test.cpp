/*
 * Drives a camera shake controller frame by frame and compares the transforms it writes with the
 * noise its events report. Events are added from presets, age as frames run, and sum into a common
 * transform or shake one of their own; when the last one dies, the transform returns to rest. A
 * separate hold shake pauses the events while it runs and resets the transform as soon as it
 * stops. Some tests use the curve or a single event directly, without the controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "effects/animation_curve.h"
#include "effects/effects_frame.h"
#include "effects/shake_camera_controller.h"
#include "effects/shake_event.h"
#include "effects/shake_preset.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::Engine;
using Platform::SceneObject;
using Target = ShakePreset::Target;


// Without a curve the preset keeps its default blend, which rises and then falls to zero over the
// event's life.
std::shared_ptr<const ShakePreset> Preset(Target target, float amplitude, float frequency, float duration,
                                          std::optional<AnimationCurve> curve = std::nullopt) {
  auto p = std::make_shared<ShakePreset>();
  p->target = target;
  p->amplitude = amplitude;
  p->frequency = frequency;
  p->duration = duration;
  if (curve) p->blendOverLifetime = *curve;
  return p;
}

// A single key of value 1 keeps the weight at 1 for all ages, so the noise can be compared without
// the blend.
const AnimationCurve kFlat{{{0.0f, 1.0f, 0.0f, 0.0f}}};

// Writes the holder's position in every Update: the shake, written in late update, wins.
class UpdateWriter : public Platform::Component {
 public:
  void Update() override { gameObject().transform().SetLocalPosition({9, 9, 9}); }
};

// A shake controller on its own object, shaking "Camera Holder"; "Other" is a transform an
// event may shake on its own. Presets named by path come from the shipped data.
class ShakeFixture : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& holder = SceneObject::Create("Camera Holder", engine.activeScene());
  SceneObject& other = SceneObject::Create("Other", engine.activeScene());
  ShakeCameraController* shake = nullptr;

  void SetUp() override {
    // Has to come before Make, because the hold preset is named by a path under this root.
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    Make(false);
  }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }
  // Replaces the controller by one whose hold shake is set up before it wakes.
  void Make(bool hold) {
    // Destruction is completed by running a frame, so the old controller no longer writes to the
    // holder when the new one starts.
    if (shake) {
      engine.Destroy(shake->gameObject());
      Frames(1);
    }
    SceneObject& o = SceneObject::Create("Controller", engine.activeScene());
    o.SetActive(false);
    auto& c = o.AddComponent<ShakeCameraController>();
    c._transformForCommonShake = &holder.transform();
    c.EnabledShakeWhenHold = hold;
    c._longShakePreset = Platform::AssetRef<ShakePreset>("config/camera/shake_long");
    o.SetActive(true);
    shake = &c;
  }
  void Frames(int n) { engine.Run(n, kFrame); }
  glm::vec3 Pos() const { return holder.transform().localPosition(); }
  // Angles come from the stored rotation in degrees and need Signed before they are compared with
  // noise around zero.
  glm::vec3 Rot() const { return holder.transform().localEulerAngles(); }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Euler angles come back in 0..360; compare as signed angles.
glm::vec3 Signed(glm::vec3 e) {
  // For example 350 becomes -10, while 10 stays as it is. One subtraction is enough for angles
  // from 0 to 360.
  for (int i = 0; i < 3; ++i)
    if (e[i] > 180.0f) e[i] -= 360.0f;
  return e;
}

TEST_F(ShakeFixture, EventsSumIntoTheCommonTransformByTarget) {
  Platform::Random::InitState(7);
  // If the shake were written before or during Update, the holder would end the frame at (9, 9,
  // 9).
  holder.AddComponent<UpdateWriter>();
  shake->AddShakeEvent(Preset(Target::Position, 1.0f, 3.0f, 2.0f, kFlat));
  shake->AddShakeEvent(Preset(Target::Position, 0.5f, 5.0f, 2.0f, kFlat));
  shake->AddShakeEvent(Preset(Target::Rotation, 10.0f, 2.0f, 2.0f, kFlat));
  shake->AddShakeEvent(Preset(Target::Position, 4.0f, 2.0f, 2.0f, kFlat), &other.transform());
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    const auto& events = shake->shakeEvents();
    // The events keep the order in which they were added, and the indices below rely on it. All
    // last two seconds, so none dies within the ten frames.
    ASSERT_EQ(events.size(), 4u);
    ExpectNear(Pos(), events[0].Noise + events[1].Noise, "two position events add");
    // The tolerance is wider here because the angles pass through a quaternion and back.
    ExpectNear(Signed(Rot()), events[2].Noise, "the rotation event moves only the rotation", 1e-3f);
    ExpectNear(other.transform().localPosition(), events[3].Noise, "an event with its own transform shakes it");
    // Guards against the comparisons above holding merely because everything is zero.
    EXPECT_GT(glm::length(events[0].Noise), 0.0f);
  }
}

TEST_F(ShakeFixture, ShakeEndsAtRestWhenTheLastEventDies) {
  shake->AddShakeEvent(Preset(Target::Position, 2.0f, 4.0f, 1.0f));
  shake->AddShakeEvent(Preset(Target::Rotation, 20.0f, 4.0f, 0.5f));
  struct Row {
    double at;  // seconds of shake
    size_t events;
    bool moved;
  };
  // The position event lives for 1 second and the rotation event for 0.5, so two are left at 0.45,
  // one at 0.7 and none at 1.2. The times keep clear of both ends, so a frame more or less changes
  // nothing.
  const Row rows[] = {{0.25, 2, true}, {0.45, 2, true}, {0.7, 1, true}, {1.2, 0, false}};
  double t = 0;
  for (const Row& r : rows) {
    // The small margin keeps rounding in the summed time from adding an extra frame.
    while (t + 1e-9 < r.at) {
      Frames(1);
      t += kFrame;
    }
    EXPECT_EQ(shake->shakeEvents().size(), r.events) << "at " << r.at;
    EXPECT_EQ(glm::length(Pos()) > 0.0f, r.moved) << "at " << r.at;
  }
  // Compared exactly: the transform is put back to rest, not merely left close to it by a fading
  // shake.
  EXPECT_EQ(Pos(), glm::vec3(0.0f));
  EXPECT_EQ(holder.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(ShakeFixture, DefaultCurveIsFullAtAFifthOfTheLifeAndZeroAtItsEnd) {
  const AnimationCurve curve = ShakePreset{}.blendOverLifetime;
  struct Row {
    float age, weight;
  };
  // Ages outside 0 to 1 take the value of the nearest end, which is zero on both sides.
  for (Row r : {Row{-1.0f, 0.0f}, Row{0.0f, 0.0f}, Row{0.2f, 1.0f}, Row{1.0f, 0.0f}, Row{3.0f, 0.0f}})
    EXPECT_NEAR(curve.Evaluate(r.age), r.weight, 1e-6f) << "age " << r.age;
  // A straight rise would reach only 0.25 here, a quarter of the way to the peak, so 0.4 proves
  // the steep start.
  EXPECT_GT(curve.Evaluate(0.05f), 0.4f) << "the rise leaves at a slope of 4 pi";
  // Age 0.6 lies halfway between the peak at 0.2 and the end at 1, so a smooth fall is near one
  // half.
  EXPECT_GT(curve.Evaluate(0.6f), 0.3f);
  EXPECT_LT(curve.Evaluate(0.6f), 0.7f);
}

TEST_F(ShakeFixture, ZeroFrequencyKeepsTheNoiseScaledOnlyByTheCurve) {
  ShakeEvent flat(Preset(Target::Position, 3.0f, 0.0f, 1.0f, kFlat));
  ShakeEvent curved(Preset(Target::Position, 3.0f, 0.0f, 1.0f));
  // With this call and the five below, the event reaches 0.6 of its one second and is still alive
  // throughout.
  flat.Update(0.1f);
  const glm::vec3 first = flat.Noise;
  ASSERT_GT(glm::length(first), 0.0f);
  for (int i = 0; i < 5; ++i) {
    flat.Update(0.1f);
    EXPECT_EQ(flat.Noise, first);
  }
  // The same field point (the offsets do not move); weight 1 at age 0.2.
  ShakeEvent probe = curved;
  probe.Update(0.2f);
  const glm::vec3 full = probe.Noise;
  probe.Update(0.4f);  // age 0.6
  const float w = ShakePreset{}.blendOverLifetime.Evaluate(0.6f);
  ExpectNear(probe.Noise, full * w, "the curve scales a constant noise");
}

TEST_F(ShakeFixture, AbsentPresetAddsNothingAndSwitchesGateEveryShake) {
  struct Row {
    const char* what;
    std::function<void()> act;
    size_t events;
  };
  auto p = Preset(Target::Position, 1, 1, 1);
  shake->_failShakePreset = Platform::AssetRef<ShakePreset>();  // no preset
  // The rows share one controller and the counts add up: the first five must leave it empty, so
  // the last one finds exactly one event.
  const Row rows[] = {
      {"an absent preset", [&] { shake->AddShakeEvent(nullptr); }, 0},
      {"FailureShake switched off", [&] { shake->FailureShake(); }, 0},
      {"FailureShake on without a preset", [&] { shake->_failShakeActive = true; shake->FailureShake(); }, 0},
      {"IncrementShake switched off", [&] { shake->IncrementShake(); }, 0},
      {"TargetObjectShake switched off", [&] { shake->TargetObjectShake(&other.transform()); }, 0},
      {"a preset", [&] { shake->AddShakeEvent(p); }, 1},
  };
  for (const Row& r : rows) {
    r.act();
    EXPECT_EQ(shake->shakeEvents().size(), r.events) << r.what;
  }
}

TEST_F(ShakeFixture, MasterSwitchOffLeavesWhatWasLastWritten) {
  shake->AddShakeEvent(Preset(Target::Position, 2, 4, 1));
  Frames(10);
  const glm::vec3 last = Pos();
  ASSERT_GT(glm::length(last), 0.0f);
  // Switching off freezes the shake in place. This differs from the death of the last event, which
  // brings the transform back to rest.
  shake->EnabledShakeEvents = false;
  Frames(5);
  EXPECT_EQ(Pos(), last);
  EXPECT_EQ(shake->shakeEvents().size(), 1u) << "switched-off events do not age";
}

TEST_F(ShakeFixture, HoldShakeRunsAloneAndItsStopReturnsToZeroAtOnce) {
  // Without the hold shake both calls do nothing.
  shake->AddShakeEvent(Preset(Target::Position, 2, 4, 1));
  shake->ActivateLongShake();
  EXPECT_FALSE(shake->longShakeActive());
  Frames(3);
  const glm::vec3 byEvent = Pos();
  shake->DeactivateLongShake();
  EXPECT_EQ(Pos(), byEvent) << "DeactivateLongShake without the hold shake touches nothing";

  // The replacement starts without events, so one is added again; its remaining time is the
  // measure of whether events age.
  Make(true);
  shake->AddShakeEvent(Preset(Target::Position, 2, 4, 1));
  Frames(3);
  const float remaining = shake->shakeEvents().at(0).timeRemaining();
  shake->ActivateLongShake();
  ASSERT_TRUE(shake->longShakeActive());
  glm::vec3 previous = Pos();
  int changes = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // The hold preset moves the position by at most about half its amplitude (0.08).
    EXPECT_LE(glm::length(Pos()), 0.08f);
    // Adds one for each frame whose position differs from the frame before. More than 15 of 20
    // leaves room for the odd repeated value.
    changes += Pos() != previous;
    previous = Pos();
  }
  EXPECT_GT(changes, 15) << "the hold shake trembles every frame";
  EXPECT_EQ(shake->shakeEvents().at(0).timeRemaining(), remaining) << "events pause while the hold shake runs";
  // No frame runs between this call and the checks, so the call itself must write the rest
  // position and rotation.
  shake->DeactivateLongShake();
  EXPECT_FALSE(shake->longShakeActive());
  EXPECT_EQ(Pos(), glm::vec3(0.0f));
  EXPECT_EQ(holder.transform().localRotation(), glm::quat(1, 0, 0, 0));
  Frames(1);
  EXPECT_LT(shake->shakeEvents().at(0).timeRemaining(), remaining) << "events run again";
}

TEST_F(ShakeFixture, UnsetCommonTransformShakesTheControllersOwn) {
  // Cleared after the controller has woken, so the fallback to its own transform must be decided
  // when the shake is written, not once at the start.
  shake->_transformForCommonShake = nullptr;
  shake->AddShakeEvent(Preset(Target::Position, 2, 4, 1, kFlat));
  Frames(2);
  EXPECT_EQ(shake->transform().localPosition(), shake->shakeEvents().at(0).Noise);
  EXPECT_EQ(Pos(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
