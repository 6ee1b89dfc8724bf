/*
 * Drives animators with small JSON controllers and fixed time steps, then checks the state,
 * normalised time, events and pose that result. The fixture builds an engine, one scene object and
 * an event recorder on it; a test adds the animator with Make, ticks the engine, and reads either
 * the animator or the recorder. Events reach the recorder by method name and tracks reach their
 * objects by path, so the names in the JSON must match the registrations and the hierarchy. Later
 * tests load controllers from the test data folder and from the shipped resources instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/alpha_target.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

// Notes every animation event it receives: the method, the animator's state and time then.
class EventLog : public Component {
 public:
  struct Entry {
    std::string method;
    std::string state;
    float normalizedTime;
    uint64_t frame;
  };
  std::vector<Entry> entries;
  // Runs inside the event call, after the entry is stored, so a handler can read entries.back() to
  // learn which method fired.
  std::function<void()> onHit;

  void Hit() { Note("Hit"); }
  void Other() { Note("Other"); }
  void OnHideComplete() { Note("OnHideComplete"); }

 private:
  void Note(const char* method) {
    // The recorder has to share its object with an animator, because the state and time it notes
    // are read from there.
    auto* a = GetComponent<Animator>();
    entries.push_back({method, a->CurrentStateName(), a->NormalizedTime(), Time::frameCount()});
    // Kept as the last step: handlers in these tests deactivate or destroy the very object that
    // owns this recorder, so nothing of it is touched afterwards.
    if (onHit) onHit();
  }
};

// A stand-in for a UI element with an opacity and a tint.
class Fader : public Component, public IAlphaTarget, public IColourTarget {
 public:
  float alphaValue = 1.0f;
  glm::vec4 tint{1.0f};
  float GetAlpha() const override { return alphaValue; }
  void SetAlpha(float a) override { alphaValue = a; }
  glm::vec4 GetColour() const override { return tint; }
  void SetColour(const glm::vec4& c) override { tint = c; }
};

}  // namespace

// These strings are what a controller's "method" entries are matched against; a renamed method
// needs both sides changed.
YEWFIELD_REGISTER_COMPONENT(EventLog) {
  type.Method("Hit", &EventLog::Hit);
  type.Method("Other", &EventLog::Other);
  type.Method("OnHideComplete", &EventLog::OnHideComplete);
}
YEWFIELD_REGISTER_COMPONENT(Fader) {}

namespace {

// The JSON library's parse throws on malformed text, so a slip in a test's literal ends that test
// instead of giving it an empty controller.
std::shared_ptr<const AnimatorController> Controller(const char* json) {
  return ParseAnimatorController(nlohmann::json::parse(json), "test");
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The declaration order matters: members are initialised from top to bottom, and the scene, the
  // object and the recorder each depend on the one before.
  Engine engine;
  Scene& scene = engine.activeScene();
  SceneObject& object = SceneObject::Create("Window", scene);
  EventLog& log = object.AddComponent<EventLog>();

  // When the JSON names no default, the first state listed is the one running after this, so
  // several tests tick straight away without calling Play.
  Animator& Make(const char* json) {
    Animator& a = object.AddComponent<Animator>();
    a.SetController(Controller(json));
    return a;
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (auto& e : log.entries) out.push_back(e.method);
    return out;
  }
};

// ---- time ----------------------------------------------------------------------------------------

struct SpeedCase {
  float animatorSpeed;
  float parameter;
  // Has to be a whole number of tenths, as the test plays it in ticks of 0.1 s.
  double seconds;
  float expected;
};

TEST_F(AnimatorTest, NormalizedTimeFollowsAnimatorStateAndParameterSpeeds) {
  Animator& a = Make(R"({"parameters": {"Mul": 1},
    "states": [{"name": "Run", "length": 2, "loop": true, "speed": 2, "speedParameter": "Mul"}]})");
  // The expected value is animator speed x state speed x parameter x seconds / length. For the
  // fourth row that is 1 x 2 x 1.5 x 2 / 2 = 3; the state's speed of 2 and length of 2 cancel out.
  const SpeedCase cases[] = {
      {1.0f, 1.0f, 0.5, 0.5f},   // 0.5 s at twice the speed over 2 s of state
      {0.5f, 1.0f, 0.5, 0.25f},  // the animator's own speed
      {1.0f, 0.0f, 1.0, 0.0f},   // a zero parameter holds it
      {1.0f, 1.5f, 2.0, 3.0f},   // a loop counts on past 1: the start of the fourth pass
      {1.0f, -0.5f, 1.0, -0.5f}, // a loop may run backwards
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.animatorSpeed << ", parameter " << c.parameter);
    a.speed = c.animatorSpeed;
    a.SetFloat("Mul", c.parameter);
    // Play puts the shared animator back to time 0, so no row inherits the time of the row before
    // it.
    a.Play("Run");
    engine.Run(static_cast<int>(std::lround(c.seconds * 10)), 0.1);
    EXPECT_NEAR(a.NormalizedTime(), c.expected, 1e-5f);
  }
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo().length, 2.0f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Run"));
}

TEST_F(AnimatorTest, NonLoopingStateEntersItsNextWithTheTimeLeftOver) {
  Animator& a = Make(R"({"default": "Idle", "states": [
    {"name": "Idle", "loop": true},
    {"name": "Show", "length": 0.5, "next": "Idle"},
    {"name": "Hold", "length": 0.5}]})");
  EXPECT_TRUE(a.IsInState("Idle")) << "the default state, entered on enable";
  a.Play("Show");
  engine.Tick(0.3);
  EXPECT_TRUE(a.IsInState("Show"));
  EXPECT_NEAR(a.NormalizedTime(), 0.6f, 1e-5f);
  engine.Tick(0.3);
  EXPECT_TRUE(a.IsInState("Idle"));
  // Show uses 0.5 s of the 0.6 s ticked, leaving 0.1 s. Idle gives no length, and 0.1 s counting
  // as 0.1 of it shows that the default length is one second.
  EXPECT_NEAR(a.NormalizedTime(), 0.1f, 1e-5f) << "0.1 s past the end of Show is carried into Idle";

  a.Play("Hold");
  // One second in a state of 0.5 s makes two lengths, hence 2.0 below.
  engine.Run(10, 0.1);
  EXPECT_TRUE(a.IsInState("Hold")) << "no next: it stays";
  EXPECT_NEAR(a.NormalizedTime(), 2.0f, 1e-5f) << "and the normalised time keeps counting";
}

// Play in a frame counts from that frame: a 1 s state played in Update ends exactly 1 s later.
class PlaysInUpdate : public Component {
 public:
  uint64_t playFrame = 0;
  void Update() override {
    // Testing for one exact frame issues a single play; repeating it in later frames would keep
    // restarting Show, and it would never reach its end.
    if (Time::frameCount() == playFrame) GetComponent<Animator>()->Play("Show");
  }
};

TEST_F(AnimatorTest, PlayRestartsTheStateAndCountsFromTheFrameItWasCalledIn) {
  Animator& a = Make(R"({"states": [{"name": "Idle", "loop": true},
    {"name": "Show", "length": 1, "next": "Idle", "events": [{"time": 0, "method": "Hit"}]}]})");
  a.Play("Show");
  engine.Run(5, 0.1);
  a.Play("Show");
  EXPECT_EQ(a.NormalizedTime(), 0.0f);
  engine.Tick(0.1);
  EXPECT_NEAR(a.NormalizedTime(), 0.1f, 1e-5f);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Hit", "Hit"})) << "each start fires the event at 0";

  a.Play("Show", 0, 0.75f);
  EXPECT_EQ(a.NormalizedTime(), 0.75f);
  {
    // Both plays are refused with a warning, and a refused play must not disturb what is running:
    // the checks after this block still find Show at 0.75.
    LogCapture capture;
    a.Play("Nope");
    a.Play("Show", 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "no state \"Nope\""), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "one layer"), 1);
  }
  EXPECT_TRUE(a.IsInState("Show"));
  EXPECT_EQ(a.NormalizedTime(), 0.75f);

  auto& player = object.AddComponent<PlaysInUpdate>();
  // Two frames ahead is the second frame of the run below. The first frame takes Show from 0.75 to
  // its end, so finding Show at 0 afterwards can only come from the new play. Three more ticks
  // bring it to 0.75 and the fourth to exactly 1, since 0.25 adds up without rounding error in
  // binary.
  player.playFrame = Time::frameCount() + 2;
  engine.Run(2, 0.25);
  EXPECT_TRUE(a.IsInState("Show"));
  EXPECT_EQ(a.NormalizedTime(), 0.0f) << "the frame that played it gave it no time";
  engine.Run(3, 0.25);
  EXPECT_TRUE(a.IsInState("Show"));
  engine.Tick(0.25);
  EXPECT_TRUE(a.IsInState("Idle")) << "ends in the frame 1 s after the play";
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillThenResumesOrRestarts) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "KeepStateOnDisable" : "reset on enable");
    SceneObject& o = SceneObject::Create("Spinner", scene);
    Animator& a = o.AddComponent<Animator>();
    a.KeepStateOnDisable = keep;
    // Spin is not the default state, so the state found after enabling tells a resumed animator
    // from a restarted one. Its track moves x from 0 to 10 over one second, which puts the pose at
    // x = 3 after three ticks.
    a.SetController(Controller(R"({"default": "Idle", "states": [{"name": "Idle", "loop": true},
      {"name": "Spin", "length": 1, "loop": true,
       "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]}]})"));
    a.Play("Spin");
    engine.Run(3, 0.1);
    a.SetEnabled(false);
    engine.Run(5, 0.1);
    EXPECT_NEAR(a.NormalizedTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(o.transform().localPosition().x, 3.0f, 1e-4f) << "the last pose stays";
    o.SetActive(false);
    o.SetActive(true);  // still disabled: an active object does not wake a disabled animator
    engine.Tick(0.1);
    EXPECT_NEAR(a.NormalizedTime(), 0.3f, 1e-5f);

    a.SetEnabled(true);
    // The kept animator goes on from 0.3 to 0.4; the 0.5 s that passed while it was disabled is
    // not made up.
    engine.Tick(0.1);
    if (keep) {
      EXPECT_TRUE(a.IsInState("Spin"));
      EXPECT_NEAR(a.NormalizedTime(), 0.4f, 1e-5f);
    } else {
      EXPECT_TRUE(a.IsInState("Idle")) << "enabling enters the default state";
    }
  }
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  const char* json = R"({"states": [{"name": "L", "length": 1, "loop": true}]})";
  Animator& scaled = Make(json);
  SceneObject& other = SceneObject::Create("Fade", scene);
  Animator& unscaled = other.AddComponent<Animator>();
  unscaled.updateMode = Animator::UpdateMode::UnscaledTime;
  unscaled.SetController(Controller(json));
  // With a time scale of 0 the same five ticks are worth 0 s to the scaled animator and 0.5 s to
  // the unscaled one.
  engine.clock().timeScale = 0.0;
  engine.Run(5, 0.1);
  EXPECT_EQ(scaled.NormalizedTime(), 0.0f);
  EXPECT_NEAR(unscaled.NormalizedTime(), 0.5f, 1e-5f);
}

// ---- events --------------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenOneFrameSkipsOverThem) {
  // Loop lists its 0.75 event before its 0.25 event on purpose, to show that firing follows the
  // event times and not the order in the file.
  Animator& a = Make(R"({"states": [
    {"name": "Loop", "length": 1, "loop": true,
     "events": [{"time": 0.75, "method": "Other"}, {"time": 0.25, "method": "Hit"}]},
    {"name": "Once", "length": 1, "events": [{"time": 0.5, "method": "Hit"}, {"time": 1, "method": "Other"}]}]})");
  engine.Run(20, 0.1);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Hit", "Other", "Hit", "Other"})) << "in time order, every loop";
  EXPECT_NEAR(log.entries[0].normalizedTime, 0.3f, 1e-5f) << "fired in the frame that passed 0.25";
  // The second pass reaches its 0.75 event at 1.75 in all, and the first tick beyond that is at
  // 1.8.
  EXPECT_NEAR(log.entries[3].normalizedTime, 1.8f, 1e-5f);

  // One frame covering three passes fires each event three times, in order.
  log.entries.clear();
  a.Play("Loop", 0, 0.5f);
  a.speed = 10.0f;
  // 0.3 s at speed 10 runs from 0.5 to 3.5. On the way it crosses 0.75, 1.25, 1.75, 2.25, 2.75 and
  // 3.25, which gives Other and Hit in turn, three times each.
  engine.Tick(0.3);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Other", "Hit", "Other", "Hit", "Other", "Hit"}));

  // A non-looping state: one frame from start to past the end fires both, once.
  log.entries.clear();
  a.speed = 1.0f;
  a.Play("Once");
  a.speed = 4.0f;
  // 0.3 s at speed 4 is 1.2 lengths, so this single tick crosses 0.5 and also the event placed
  // exactly on the end.
  engine.Tick(0.3);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Hit", "Other"}));
  engine.Run(10, 0.1);
  EXPECT_EQ(log.entries.size(), 2u) << "resting past the end fires nothing more";
}

TEST_F(AnimatorTest, EventThatPlaysAnotherStateEndsTheStep) {
  Animator& a = Make(R"({"states": [
    {"name": "A", "length": 1, "events": [{"time": 0.2, "method": "Hit"}, {"time": 0.4, "method": "Other"}]},
    {"name": "B", "length": 1, "loop": true}]})");
  // The handler is called from within the animator's own step, so this Play replaces the state
  // while that step is still handing out events.
  log.onHit = [&] {
    if (log.entries.back().method == "Hit") a.Play("B");
  };
  engine.Tick(0.3);  // past 0.2 only
  engine.Tick(0.3);
  EXPECT_EQ(Methods(), std::vector<std::string>{"Hit"}) << "the event after the switch never fires";
  EXPECT_TRUE(a.IsInState("B"));
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnceAndHandlersMayDisableOrDestroy) {
  Animator& a = Make(R"({"states": [{"name": "L", "length": 0.1, "loop": true,
    "events": [{"time": 0.5, "method": "Nobody"}, {"time": 0.6, "method": "Hit"}]}]})");
  {
    LogCapture capture;
    // The state is as long as one tick, so each tick is a whole pass and the missing method comes
    // up about ten times for its single warning.
    engine.Run(10, 0.1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "\"Nobody\""), 1);
  }
  log.onHit = [&] { object.SetActive(false); };
  // Three ticks would bring three more hits if the animator kept running; the count may rise by
  // one only.
  size_t before = log.entries.size();
  engine.Run(3, 0.1);
  EXPECT_EQ(log.entries.size(), before + 1) << "deactivated by its own event: stops at once";
  EXPECT_EQ(engine.System<AnimatorSystem>().LiveCount(), 0);

  object.SetActive(true);
  // Taken before the destruction, because the fixture's plain references cannot tell whether their
  // object still exists; after the run only these two may be asked.
  Ref<SceneObject> held(object);
  Ref<Animator> heldAnimator(a);
  log.onHit = [&] { Destroy(object); };
  engine.Run(3, 0.1);
  EXPECT_FALSE(held) << "destroyed by its own event";
  EXPECT_FALSE(heldAnimator);
  EXPECT_EQ(engine.System<AnimatorSystem>().LiveCount(), 0);
}

// ---- pose ----------------------------------------------------------------------------------------

struct PoseRow {
  double at;  // seconds into the 2 s state
  glm::vec3 position;
  float rotationZ;
  float scale;
  float alpha;
  bool badgeActive;
};

TEST_F(AnimatorTest, PropertyTracksSetThePoseAtKnownTimes) {
  SceneObject& panel = SceneObject::Create("Panel", object);
  SceneObject& badge = SceneObject::Create("Badge", panel);
  Fader& fader = panel.AddComponent<Fader>();
  // Paths start at the animator's object: a track without one moves the window itself, while
  // "Panel/Badge" leads to the grandchild. The colour track must stay fifth, as the last check
  // picks it by index.
  Animator& a = Make(R"({"states": [{"name": "Show", "length": 2, "tracks": [
    {"property": "position", "keys": [[0, [0, 0, 0]], [0.5, [4, 2, 0]], [1, [4, 2, 8]]]},
    {"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]},
    {"property": "scale", "path": "Panel", "interpolation": "step", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]},
    {"property": "alpha", "path": "Panel", "interpolation": "smooth", "keys": [[0, 0], [1, 1]]},
    {"property": "colour", "path": "Panel", "keys": [[0, [1, 0, 0]], [1, [0, 0, 1, 0.5]]]},
    {"property": "active", "path": "Panel/Badge", "keys": [[0, false], [0.75, true]]}]}]})");
  // Rows must run forward in time, since the loop only ever ticks ahead. At 1.5 s the normalised
  // time is 0.75: halfway between the position keys at 0.5 and 1, so z is 4; 0.75 of 90 degrees is
  // 67.5; and smoothstep(0.75) = 0.84375.
  const PoseRow rows[] = {
      {0.0, {0, 0, 0}, 0.0f, 1.0f, 0.0f, false},
      {0.5, {2, 1, 0}, 22.5f, 1.0f, 0.15625f, false},  // smoothstep(0.25) = 0.15625
      {1.0, {4, 2, 0}, 45.0f, 2.0f, 0.5f, false},      // the step key at 0.5 has switched
      {1.5, {4, 2, 4}, 67.5f, 2.0f, 0.84375f, true},
      {2.0, {4, 2, 8}, 90.0f, 2.0f, 1.0f, true},
      {3.0, {4, 2, 8}, 90.0f, 2.0f, 1.0f, true},       // rests on the last pose
  };
  double now = 0;
  for (const PoseRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "at " << row.at << " s");
    // The margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and a bare
    // comparison would then tick an eleventh time.
    while (now < row.at - 1e-9) {
      engine.Tick(0.1);
      now += 0.1;
    }
    if (row.at == 0.0) a.Step(0.0);  // pose at the start without advancing
    glm::vec3 p = object.transform().localPosition();
    EXPECT_NEAR(p.x, row.position.x, 1e-4f);
    EXPECT_NEAR(p.y, row.position.y, 1e-4f);
    EXPECT_NEAR(p.z, row.position.z, 1e-4f);
    EXPECT_NEAR(object.transform().localEulerAngles().z, row.rotationZ, 1e-3f);
    EXPECT_NEAR(panel.transform().localScale().x, row.scale, 1e-5f);
    EXPECT_NEAR(fader.alphaValue, row.alpha, 1e-4f);
    EXPECT_EQ(badge.activeSelf(), row.badgeActive);
  }
  EXPECT_EQ(fader.tint, glm::vec4(0, 0, 1, 0.5f));
  EXPECT_EQ(a.controller()->states[0].tracks[4].Sample(0.0f), glm::vec4(1, 0, 0, 1)) << "an RGB key is opaque";
}

TEST_F(AnimatorTest, TrackOnAMissingPathWarnsOnceAndTheRestStillPlays) {
  // Opened before the controller is set, so a warning is counted whether it comes from setting up
  // the track or from playing it.
  LogCapture capture;
  Animator& a = Make(R"({"states": [{"name": "S", "length": 1, "loop": true, "tracks": [
    {"property": "position", "path": "Ghost", "keys": [[0, [0, 0, 0]], [1, [1, 1, 1]]]},
    {"property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]}]})");
  engine.Run(25, 0.1);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "\"Ghost\""), 1);
  // 25 ticks of 0.1 s end halfway through the third pass, and halfway from 1 to 3 is 2.
  EXPECT_NEAR(object.transform().localScale().x, 2.0f, 1e-4f);
  (void)a;
}

// ---- controllers from files ------------------------------------------------------------------------

struct BadFileCase {
  const char* file;
  // Text the error message must contain: where the fault sits in the JSON, the reason, or both.
  const char* field;
};

TEST(AnimatorControllerTest, MalformedControllerGivesOneErrorNamingTheFileAndTheField) {
  const BadFileCase cases[] = {
      {"bad_length.json", "states[1].length"},
      {"bad_next.json", "states[0].next: no state named \"Idel\""},
      {"bad_key.json", "states[0].tracks[0].keys[1][1]"},
      {"bad_event_time.json", "states[0].events[0].time"},
      {"misspelt_field.json", "states[0].lenght: unknown field"},
      {"not_json.json", "not valid JSON"},
      {"missing.json", "cannot be read"},
  };
  std::filesystem::path dir = std::filesystem::path(YEWFIELD_TEST_DATA_DIR) / "animators";
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture capture;
    EXPECT_EQ(LoadAnimatorController(dir / c.file), nullptr);
    // An assertion and not an expectation, because the checks after it read entry 0.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(c.file)) << capture.Entries()[0].message;
    EXPECT_TRUE(capture.Contains(c.field)) << capture.Entries()[0].message;
  }
}

TEST(AnimatorControllerTest, AnimatorsNamingABrokenControllerReportItOnceAndStayStill) {
  Engine engine;
  engine.System<AnimatorSystem>().SetResourceRoot(YEWFIELD_TEST_DATA_DIR);
  LogCapture capture;
  SceneObject& o = SceneObject::Create("A", engine.activeScene());
  for (int i = 0; i < 3; ++i) {
    SceneObject& child = SceneObject::Create("W" + std::to_string(i), o);
    auto& a = child.AddComponent<Animator>();
    a.Controller = "bad_length";
    // The controller's name is set after the component was added, so switching it off and on makes
    // it enable again, this time with a name to load. The animators below need the same.
    a.SetEnabled(false);
    a.SetEnabled(true);
  }
  auto& escape = o.AddComponent<Animator>();
  // Steps out of the controllers' folder and back to the name used further down, so the refusal
  // concerns the form of the name.
  escape.Controller = "../animators/spin";
  escape.SetEnabled(false);
  escape.SetEnabled(true);
  engine.Run(3);
  EXPECT_EQ(capture.Count(LogLevel::Error, "bad_length.json"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "not a resource name"), 1);
  EXPECT_EQ(escape.CurrentStateName(), "");

  SceneObject& spinner = SceneObject::Create("Spinner", engine.activeScene());
  auto& spin = spinner.AddComponent<Animator>();
  spin.Controller = "spin";
  spin.SetEnabled(false);
  spin.SetEnabled(true);
  // Half speed over ten ticks of 0.1 s gives half a pass, and with it half a turn, 180 degrees.
  spin.SetFloat("SpinSpeed", 0.5f);
  engine.Run(10, 0.1);
  EXPECT_TRUE(spin.IsInState("Spin"));
  EXPECT_NEAR(spin.NormalizedTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 180.0f, 1e-3f);
}

// ---- the window convention -----------------------------------------------------------------------

TEST_F(AnimatorTest, WindowControllerShowsHoldsAndHidesWithItsCompletionEvent) {
  // Loads the shipped window controller, so editing that asset can fail this test.
  engine.System<AnimatorSystem>().SetResourceRoot(std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources");
  Fader& fader = object.AddComponent<Fader>();
  fader.alphaValue = 0.0f;
  Animator& a = object.AddComponent<Animator>();
  a.Controller = "window";
  a.SetEnabled(false);
  a.SetEnabled(true);
  ASSERT_NE(a.controller(), nullptr);
  EXPECT_TRUE(a.IsInState("IdleWindow"));
  engine.Run(5, 0.1);
  EXPECT_EQ(fader.alphaValue, 0.0f) << "idle writes nothing";

  a.Play("ShowWindow");
  engine.Run(10, 0.05);
  EXPECT_TRUE(a.IsInState("ShowWindow")) << "a shown window stays in ShowWindow";
  EXPECT_EQ(fader.alphaValue, 1.0f);
  EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-5f);

  a.Play("HideWindow");
  engine.Run(3, 0.05);
  EXPECT_TRUE(log.entries.empty());
  // By now the hide has had 0.15 s without its event, and these ticks take it to 0.65 s. The
  // event's time must be 1.0 within 1e-5, so the hide has to end on a 0.05 s tick inside that
  // span.
  engine.Run(10, 0.05);
  EXPECT_EQ(Methods(), std::vector<std::string>{"OnHideComplete"});
  EXPECT_NEAR(log.entries[0].normalizedTime, 1.0f, 1e-5f);
  EXPECT_EQ(fader.alphaValue, 0.0f);
  EXPECT_TRUE(a.IsInState("HideWindow"));
}

TEST_F(AnimatorTest, EventsCanCallAnimatorPlayByName) {
  Animator& a = Make(R"({"states": [
    {"name": "A", "length": 0.5, "events": [{"time": 1, "method": "Play", "argument": "B"}]},
    {"name": "B", "length": 1, "loop": true}]})");
  // Six ticks pass the 0.5 s end of A, where the event sits. The animator itself receives it, with
  // "B" as the argument to Play.
  engine.Run(6, 0.1);
  EXPECT_TRUE(a.IsInState("B"));
}

}  // namespace
}  // namespace Platform
