/*
 * Records the order of lifecycle calls in a journal and compares it with the exact list expected,
 * for waking, starting, updating, disabling and destroying. A Recorder writes the lines, the
 * engine's Tick or a change of state brings the calls about, and Take hands over what has gathered
 * since it was last called. Other tests follow handles to destroyed objects, delayed destruction
 * in game time, and the poses and rotations of transforms.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace Platform {
namespace {

// Writes every lifecycle call it gets, prefixed with its label, to a shared journal.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Runs inside the update pass, so a test can create or destroy objects while the engine is
    // still going through its components.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void()> onUpdate;

 private:
  void Note(const char* what) { _journal->push_back(_label + "." + what); }
  std::vector<std::string>* _journal;
  std::string _label;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // declared first: the engine's teardown still writes to it
  Engine engine;
  Scene& scene = engine.activeScene();

  Recorder& Add(SceneObject& o, const std::string& label) { return o.AddComponent<Recorder>(&journal, label); }
  // Moves the lines out and leaves the journal empty, so an expectation covers only the calls made
  // since the last Take.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  using Lines = std::vector<std::string>;
};

TEST_F(LifecycleTest, FirstFramesRunStartBeforeUpdateAndFixedStepsOnlyOnceStarted) {
  SceneObject& o = SceneObject::Create("A", scene);
  Add(o, "a");
  // Awake and OnEnable run inside AddComponent when the object is active, before any Tick; Start
  // waits for the first frame.
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));

  engine.Tick(0.02);  // one fixed step falls before Update; not started yet, so it skips
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
  engine.Tick(0.02);
  EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivatingAnInactiveObjectWakesItsComponentsParentsFirst) {
  SceneObject& parent = SceneObject::Create("P", scene);
  // This has to come before the components are added: on an active object AddComponent would wake
  // them at once, and there would be no later waking to test.
  parent.SetActive(false);
  Add(parent, "p");
  SceneObject& child = SceneObject::Create("C", parent);
  Recorder& c = Add(child, "c");
  c.SetEnabled(false);
  SceneObject& grandchild = SceneObject::Create("G", child);
  Add(grandchild, "g");
  EXPECT_TRUE(Take().empty()) << "nothing wakes under an inactive parent";

  parent.SetActive(true);
  // The disabled component still wakes, but is not enabled.
  EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "g.Awake", "g.OnEnable"}));

  parent.SetActive(false);
  // The disabled c gets no OnDisable, since it had no OnEnable to match. Its child g is on another
  // object and is not held back by c's own flag.
  EXPECT_EQ(Take(), (Lines{"p.OnDisable", "g.OnDisable"}));
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"p.OnEnable", "g.OnEnable"})) << "Awake runs once";
  c.SetEnabled(true);
  EXPECT_EQ(Take(), (Lines{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentWokenDuringUpdateStartsNextFrame) {
  SceneObject& a = SceneObject::Create("A", scene);
  Recorder& ra = Add(a, "a");
  engine.Tick(0.001);
  Take();
  ra.onUpdate = [&] {
    ra.onUpdate = nullptr;
    Add(SceneObject::Create("B", scene), "b");
  };
  engine.Tick(0.001);
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  engine.Tick(0.001);
  // b was woken after the earlier pass had begun, so it missed that frame's Update and LateUpdate
  // as well. Its Start now comes right before its own first Update, after a.Update, and not in a
  // separate pass ahead of all updates.
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Start", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsRemovedAtFrameEndChildrenFirstAndHandlesReadNone) {
  SceneObject& parent = SceneObject::Create("P", scene);
  Recorder& p = Add(parent, "p");
  SceneObject& child = SceneObject::Create("C", parent);
  Add(child, "c");
  engine.Tick(0.001);
  // Throws away the lines from waking and the first frame, so the next list holds only the frame
  // of the destruction.
  Take();

  Ref<SceneObject> parentRef(parent);
  Ref<Component> childComponent(child.GetComponent<Recorder>());
  p.onUpdate = [&] { Destroy(parent); };
  engine.Tick(0.001);
  EXPECT_EQ(Take(), (Lines{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable", "c.OnDestroy",
                           "p.OnDisable", "p.OnDestroy"}))
      << "the object lives until the end of the frame, then children go first";
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(scene.rootCount(), 0);
  // Reading through a handle whose object is gone throws instead of touching freed memory, and the
  // message can still give the name the object had.
  EXPECT_THROW(parentRef->name(), DeadRefError);
  try {
    parentRef->name();
  } catch (const DeadRefError& e) {
    EXPECT_NE(std::string(e.what()).find("'P'"), std::string::npos) << e.what();
  }
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  SceneObject& o = SceneObject::Create("A", scene);
  Ref<SceneObject> ref(o);
  engine.Destroy(o, 0.5);
  engine.Run(29, 1.0 / 60.0);
  EXPECT_TRUE(ref) << "0.483 s in";
  // The delay of 0.5 s falls on frame 30, where rounding in the summed time could tip it either
  // way. The checks therefore stand on both sides: 29 frames are 0.483 s and 31 are 0.517 s.
  engine.Run(2, 1.0 / 60.0);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  SceneObject& o = SceneObject::Create("A", scene);
  Recorder& r = Add(o, "r");
  Ref<Recorder> ref(r);
  Destroy(r);
  engine.Tick(0.001);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.componentCount(), 1) << "the transform stays";
  EXPECT_EQ(Take().back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyInsideUpdateOfAnotherObjectIsSafe) {
  SceneObject& a = SceneObject::Create("A", scene);
  SceneObject& b = SceneObject::Create("B", scene);
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  // Both requests only mark the objects during Update, including the one for the object whose
  // callback is running. The removal comes at the end of the frame, and the second Tick shows that
  // the engine's lists still work afterwards.
  ra.onUpdate = [&] {
    Destroy(b);
    Destroy(a);
    Destroy(a);  // twice is harmless
  };
  engine.Tick(0.001);
  EXPECT_EQ(scene.rootCount(), 0);
  engine.Tick(0.001);
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsTheWorldPose) {
  SceneObject& a = SceneObject::Create("A", scene);
  a.transform().SetPosition({10, 0, 0});
  a.transform().SetEulerAngles({0, 90, 0});
  SceneObject& b = SceneObject::Create("B", scene);
  b.transform().SetPosition({10, 0, 5});

  // With true the world pose is kept and the local one is worked out anew from the parent's.
  b.SetParent(&a, true);
  EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-5f);
  // A turned 90 degrees about Y: its forward (+Z local) is world +X, so world +Z is local -X.
  EXPECT_NEAR(glm::distance(b.transform().localPosition(), glm::vec3(-5, 0, 0)), 0.0f, 1e-5f);

  SceneObject& c = SceneObject::Create("C", scene);
  c.transform().SetLocalPosition({0, 0, 1});
  // With false the local pose is kept and the world one follows: local (0,0,1) points along A's
  // forward, which is world +X, so x is 10 + 1 = 11.
  c.SetParent(&a, false);
  EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(11, 0, 0)), 0.0f, 1e-5f);

  // The child's world position was read just before, so a pose cached then must be dropped when
  // the parent moves: 0 + 1 gives x = 1.
  a.transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::distance(c.transform().position(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << "cached pose refreshed";
}

TEST(TransformMath, EulerAnglesApplyZThenXThenY) {
  struct Row {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 up;
  };
  // The rows with two angles tell the order apart. For (0,90,90), Z first takes up to -X and Y
  // then takes that to +Z; with Y first, up would stay put under Y and end at -X.
  const Row rows[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
      // Z first rolls up to -X, X then pitches forward down, Y last yaws the result.
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Row& r : rows) {
    glm::quat q = EulerToQuat(r.euler);
    EXPECT_NEAR(glm::distance(q * glm::vec3(0, 0, 1), r.forward), 0.0f, 1e-5f) << r.euler.x << "," << r.euler.y << "," << r.euler.z;
    EXPECT_NEAR(glm::distance(q * glm::vec3(0, 1, 0), r.up), 0.0f, 1e-5f) << r.euler.x << "," << r.euler.y << "," << r.euler.z;
    // The rotations are compared and not the angles, because at a pitch of 90 degrees several sets
    // of angles give the same rotation. The absolute value is needed since q and -q are the same
    // rotation too.
    glm::quat back = EulerToQuat(QuatToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(back, q)), 1.0f, 1e-5f) << "round trip";
  }
}

TEST(TransformMath, LookAtPointsForwardAndKeepsUpWithAFallbackWhenParallel) {
  Engine engine;
  SceneObject& o = SceneObject::Create("Eye", engine.activeScene());
  o.transform().SetPosition({1, 2, 3});
  o.transform().LookAt({1, 2, 10});
  EXPECT_NEAR(glm::distance(o.transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  o.transform().LookAt({4, 2, 3});
  EXPECT_NEAR(glm::distance(o.transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // The target is at the eye's own height, so turning towards it must not roll or tilt the up
  // axis.
  EXPECT_NEAR(glm::distance(o.transform().up(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
  o.transform().LookAt({1, -5, 3});  // straight down, parallel to up
  EXPECT_NEAR(glm::distance(o.transform().forward(), glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
  o.transform().LookAt({1, 2, 3});   // at itself: unchanged, no NaN
  EXPECT_FALSE(glm::any(glm::isnan(o.transform().forward())));
}

}  // namespace
}  // namespace Platform
