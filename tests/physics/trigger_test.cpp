/*
 * Checks when OnTriggerEnter is raised, for whom and how often. Most tests place boxes, attach a
 * journal with Listen, move something, run a Step and compare the lines heard; TakeJournal empties
 * the journal, so a check covers what came since the last one. The world remembers overlapping
 * pairs between steps, and an enter marks the start of an overlap, not its presence. Several tests
 * change the world from inside the callback, while other enters of the same step are still
 * waiting. Lines are sorted where the order of delivery is not part of the check.
 */
#include <algorithm>

#include "physics_fixture.h"

#include "platform/log.h"

namespace Platform::testing {
namespace {

// Static means no Rigidbody at all; the other two have one and differ in SetIsKinematic.
enum class Kind { Static, Kinematic, Dynamic };
// Teleport writes the transform, MovePosition goes through the body. A mover without a body is
// teleported either way.
enum class Move { Teleport, MovePosition };

struct OverlapCase {
  const char* name;
  Kind moverKind;
  bool moverTrigger;
  Move move;
  Kind targetKind;
  bool targetTrigger;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// The mover goes out, in, stays in, out, in again: one enter at the first entry and one at
// the re-entry, reported to both sides.
class TriggerCombinations : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TriggerCombinations, EnterOncePerOverlapStartAndAgainAfterLeaving) {
  const OverlapCase& c = GetParam();
  // Two static colliders meet only under the any-pair rule; the default needs a body.
  if (c.moverKind == Kind::Static && c.targetKind == Kind::Static) physics.SetTriggersNeedRigidbody(false);
  SceneObject& target = Object("Target", {0, 0, 0});
  AddBox(target, glm::vec3(2.0f), c.targetTrigger);
  if (c.targetKind != Kind::Static) target.AddComponent<Rigidbody>().SetIsKinematic(c.targetKind == Kind::Kinematic);
  SceneObject& mover = Object("Mover", {-5, 0, 0});
  AddBox(mover, glm::vec3(1.0f), c.moverTrigger);
  Rigidbody* body = nullptr;
  if (c.moverKind != Kind::Static) {
    body = &mover.AddComponent<Rigidbody>();
    body->SetIsKinematic(c.moverKind == Kind::Kinematic);
    // Without this a dynamic mover would sink a little in each step and leave the line y = 0 that
    // the rows assume.
    body->SetUseGravity(false);
  }
  Listen(target);
  Listen(mover);

  struct Row {
    float x;
    int enters;
  };
  // Half sizes of 1 and 0.5 make the boxes overlap while |x| < 1.5. So 0.3 continues the overlap
  // begun at 0, 5 ends it, and 0.2 starts the second; the counts are running totals.
  const Row rows[] = {{-5, 0}, {0, 1}, {0.3f, 1}, {5, 1}, {0.2f, 2}, {0.2f, 2}};
  int enters = 0;
  for (const Row& row : rows) {
    if (c.move == Move::MovePosition && body) body->MovePosition({row.x, 0, 0});
    else mover.transform().SetPosition({row.x, 0, 0});
    Step();
    Lines got = TakeJournal();
    // A step brings either nothing or one line from both sides. Counting the step rather than the
    // lines makes a pair count as one enter.
    if (!got.empty()) {
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, (Lines{"Mover < Target", "Target < Mover"})) << "at x=" << row.x;
      ++enters;
    }
    EXPECT_EQ(enters, row.enters) << "at x=" << row.x;
  }
}

// The lambda at the end turns the case name into the test's suffix, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AnyBodyKind, TriggerCombinations,
    ::testing::Values(
        OverlapCase{"DynamicIntoStaticTrigger", Kind::Dynamic, false, Move::Teleport, Kind::Static, true},
        OverlapCase{"KinematicTeleportedIntoStaticTrigger", Kind::Kinematic, false, Move::Teleport, Kind::Static, true},
        OverlapCase{"KinematicMovedIntoStaticTrigger", Kind::Kinematic, false, Move::MovePosition, Kind::Static, true},
        OverlapCase{"KinematicMoverHitsKinematicTrigger", Kind::Kinematic, false, Move::MovePosition, Kind::Kinematic, true},
        OverlapCase{"KinematicTriggerOverStaticCollider", Kind::Kinematic, true, Move::MovePosition, Kind::Static, false},
        OverlapCase{"StaticTriggerMovedOverStaticCollider", Kind::Static, true, Move::Teleport, Kind::Static, false},
        OverlapCase{"StaticColliderMovedIntoStaticTrigger", Kind::Static, false, Move::Teleport, Kind::Static, true},
        OverlapCase{"TriggerIntoTrigger", Kind::Kinematic, true, Move::Teleport, Kind::Static, true},
        OverlapCase{"DynamicIntoDynamicTrigger", Kind::Dynamic, false, Move::Teleport, Kind::Kinematic, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// Writes the fixed steps it sees and the step in which the enter arrives.
class FallProbe : public Component {
 public:
  // Borrowed from the test and null until set. Both callbacks write through it, so it must be set
  // before the first Step.
  std::vector<std::string>* log = nullptr;
  // Runs before the simulation of its step, so this is the height the step starts from.
  void FixedUpdate() override { log->push_back("fixed y=" + Rounded(transform().position().y)); }
  void OnTriggerEnter(Collider&) override {
    log->push_back(std::string(engine().clock().inFixedStep ? "enter in fixed step" : "enter outside fixed step") +
                   " y=" + Rounded(transform().position().y));
  }
  // Whole centimetres, so 1.5 becomes "150" and the test can read it back with stoi.
  static std::string Rounded(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); }
};

TEST_F(PhysicsTest, EnterComesInTheFixedStepWhoseSimulationMadeTheOverlap) {
  // Trigger spans y -1..1; the ball (radius 0.5) overlaps once its centre is at 1.5 or lower.
  StaticBox("Trigger", {0, 0, 0}, {10, 2, 10}, true);
  SceneObject& ball = Object("Ball", {0, 3, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  std::vector<std::string> log;
  ball.AddComponent<FallProbe>().log = &log;
  // Stops at the first enter, or after 60 frames, which is 1.2 seconds of falling. rfind with
  // position 0 is a test for a prefix.
  for (int i = 0; i < 60 && std::none_of(log.begin(), log.end(), [](auto& l) { return l.rfind("enter", 0) == 0; }); ++i)
    Step();
  auto enter = std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("enter", 0) == 0; });
  ASSERT_NE(enter, log.end());
  // The line before the enter is read below, so there has to be one.
  ASSERT_NE(enter, log.begin());
  EXPECT_EQ(enter->substr(0, 19), "enter in fixed step");
  int before = std::stoi((enter - 1)->substr(std::string("fixed y=").size()));
  int at = std::stoi(enter->substr(std::string("enter in fixed step y=").size()));
  EXPECT_GT(before, 150) << "the overlap must have been made by the step just run";
  EXPECT_LE(at, 150);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& l) { return l.rfind("enter", 0) == 0; }), 1);
}

// Moves its object into the trigger in Update of a chosen frame.
class Mover : public Component {
 public:
  uint64_t moveFrame = 0;
  glm::vec3 to{0.0f};
  void Update() override {
    if (engine().clock().frameCount == moveFrame) transform().SetPosition(to);
  }
};

TEST_F(PhysicsTest, StaticSceneryNeverTriggersStaticSceneryByDefault) {
  StaticBox("Floor trigger", {0, 0, 0}, {4, 1, 4}, true);
  SceneObject& wall = StaticBox("Wall", {0, 0, 0});
  int enters = 0;
  Listen(wall).onEnter = [&](Collider&) { ++enters; };
  Step();
  Step();
  EXPECT_EQ(enters, 0);
}

// Within a frame the fixed step comes before Update. The move in Update of frame 3 is therefore
// first simulated in frame 4, and the enter arrives there. Both boxes are static, hence the body
// rule is off.
TEST_F(PhysicsTest, OverlapMadeInUpdateEntersInTheNextFramesFixedStep) {
  physics.SetTriggersNeedRigidbody(false);
  StaticBox("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& mover = StaticBox("Mover", {-5, 0, 0});
  uint64_t enteredFrame = 0;
  bool inFixed = false;
  Listen(mover).onEnter = [&](Collider&) {
    enteredFrame = engine.clock().frameCount;
    inFixed = engine.clock().inFixedStep;
  };
  auto& m = mover.AddComponent<Mover>();
  m.moveFrame = 3;
  Step(3);
  EXPECT_EQ(enteredFrame, 0u);
  Step();
  EXPECT_EQ(enteredFrame, 4u);
  EXPECT_TRUE(inFixed);
}

TEST_F(PhysicsTest, HoveringWithinACentimetreOfATriggerDoesNotEnterAgain) {
  StaticBox("Trigger", {0, 0, 0}, glm::vec3(2.0f), true);  // faces at x = -1 and 1
  Rigidbody& box = BodyBox("Box", {-5, 0, 0}, true);
  Listen(box.gameObject());
  struct Row {
    float x;  // the box's centre; its face is half a metre nearer the trigger
    int enters;
  };
  // At -1.499 the box's face is at -0.999, 1 mm inside the trigger. At -1.505 it is 5 mm clear,
  // which does not yet end the overlap; at -1.52 the gap of 2 cm does, so the last row enters
  // anew.
  const Row rows[] = {{-1.499f, 1}, {-1.505f, 1}, {-1.499f, 1}, {-1.52f, 1}, {-1.499f, 2}};
  int enters = 0;
  for (const Row& row : rows) {
    box.MovePosition({row.x, 0, 0});
    Step();
    enters += static_cast<int>(TakeJournal().size());
    EXPECT_EQ(enters, row.enters) << "at x=" << row.x;
  }
}

// Turned boxes meet first at a corner or an edge, where no face of either box separates them.
TEST_F(PhysicsTest, TurnedBoxesEnterWhenTheirEdgesMeet) {
  const float reach = std::sqrt(2.0f) / 2;  // centre to edge of a unit box turned 45 degrees
  SceneObject& trigger = StaticBox("Trigger", {0, 0, 0}, glm::vec3(1.0f), true);
  trigger.transform().SetEulerAngles({0, 0, 45});  // an edge along z, pointing at +x
  Rigidbody& box = BodyBox("Box", {5, 0, 0}, true);
  box.transform().SetEulerAngles({0, 45, 0});  // an edge along y, pointing at -x
  Listen(box.gameObject());
  struct Row {
    float gap;  // between the two edges along x
    int enters;
  };
  // At a gap of 0.016 the centres are 1.430 apart. Along a tilted face's normal that is 1.011
  // against a combined reach of 1.354, which looks like overlap; only the x axis, the cross
  // product of the two edges, shows the gap, as 1.430 exceeds 1.414. A gap of 0.004 keeps the pair
  // and 0.03 ends it.
  const Row rows[] = {{0.016f, 0}, {-0.01f, 1}, {0.004f, 1}, {0.03f, 1}, {-0.002f, 2}};
  int enters = 0;
  for (const Row& row : rows) {
    box.MovePosition({2 * reach + row.gap, 0, 0});
    Step();
    enters += static_cast<int>(TakeJournal().size());
    EXPECT_EQ(enters, row.enters) << "at gap " << row.gap;
  }
}

// The blade sits exactly inside the Mower's box, yet both colliders belong to one body and form no
// pair. Grass has no listener, so two lines are expected and not four.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverTriggerEachOther) {
  Rigidbody& body = BodyBox("Mower", {0, 0, 0}, true);
  body.SetUseGravity(false);
  SceneObject& blade = SceneObject::Create("Blade", body.gameObject());
  AddBox(blade, glm::vec3(1.0f), true);
  Listen(blade);
  Listen(body.gameObject());
  StaticBox("Grass", {3, 0, 0}, glm::vec3(1.0f), true);
  Step(3);
  EXPECT_TRUE(TakeJournal().empty());
  body.MovePosition({3, 0, 0});
  Step();
  // The blade rides with the body: it meets the grass, the body's own solid box meets it too.
  Lines got = TakeJournal();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Lines{"Blade < Grass", "Mower < Grass"}));
}

// The callback changes the other side's collider and gives it a body while enters are being
// delivered. That must not count as a new overlap. At 0.01 m/s the grass drifts about 1 mm in five
// steps, so it never leaves the blade.
TEST_F(PhysicsTest, TurningTheOtherColliderSolidDuringEnterRaisesNoSecondEnter) {
  SceneObject& grass = StaticBox("Grass", {0, 0, 0}, glm::vec3(1.0f), true);
  Rigidbody& blade = BodyBox("Blade", {-5, 0, 0}, true, glm::vec3(1.0f), true);
  Listen(blade.gameObject()).onEnter = [&](Collider& other) {
    other.SetIsTrigger(false);  // the cut grass turns solid and flies off
    auto& body = other.gameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 0.01f});
  };
  blade.MovePosition({0, 0, 0});
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"Blade < Grass"}));
  Step(5);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(grass.GetComponent<Rigidbody>()->inWorld());
  EXPECT_GT(grass.transform().position().z, 0.0f);
}

// The stone reaches both triggers in one step. The expected line relies on the Intake's enter
// coming first; its callback then removes the Floor before that one is delivered.
TEST_F(PhysicsTest, SwitchingAColliderOffInAnEnterSkipsItsPendingEnters) {
  Rigidbody& stone = BodyBox("Stone", {-5, 0, 0}, true);
  SceneObject& intake = StaticBox("Intake", {0, 0, 0}, glm::vec3(2.0f), true);
  SceneObject& floor = StaticBox("Floor", {0, 0, 0}, glm::vec3(3.0f), true);
  Listen(intake).onEnter = [&](Collider&) { floor.GetComponent<BoxCollider>()->SetEnabled(false); };
  Listen(floor);
  stone.MovePosition({0, 0, 0});
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"Intake < Stone"}));
}

TEST_F(PhysicsTest, DisabledCollidersAreOutOfTheWorldUntilEnabledAndThenEnterAgain) {
  SceneObject& trigger = StaticBox("Trigger", {0, 0, 0}, glm::vec3(2.0f), true);
  Rigidbody& box = BodyBox("Box", {0, 0, 0}, true);
  Listen(trigger);
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"Trigger < Box"}));
  box.gameObject().SetActive(false);
  // Checked before any Step: switching the object off takes its collider out at once and leaves
  // just the trigger. Its pair is forgotten too, so the box enters again later without having
  // moved.
  EXPECT_EQ(physics.colliderCount(), 1);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  Step(3);
  EXPECT_TRUE(TakeJournal().empty());
  box.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"Trigger < Box"}));
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
}

// The coins span -0.5..0.5 and 0.65..1.15, and the player at 0.4 covers -0.1..0.9, so one step
// overlaps both. Only the first line is fixed; whether the other coin still hears of the player is
// left open. In the end OtherCoin alone must remain.
TEST_F(PhysicsTest, DestroyingEitherSideInsideTheEnterLeavesNothingBehind) {
  SceneObject& coin = StaticBox("Coin", {0, 0, 0}, glm::vec3(1.0f), true);
  SceneObject& other = StaticBox("OtherCoin", {0.9f, 0, 0}, glm::vec3(0.5f), true);  // apart from the coin
  Rigidbody& player = BodyBox("Player", {-5, 0, 0}, true);
  Listen(coin).onEnter = [&](Collider& c) {
    Destroy(coin);
    Destroy(c.gameObject());  // the player too, while the other coin's enter is still pending
  };
  Listen(other);
  player.MovePosition({0.4f, 0, 0});  // over both coins
  Step();
  Lines got = TakeJournal();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "Coin < Player");
  Step(2);
  EXPECT_EQ(physics.colliderCount(), 1);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.worldObjectCount(), 1);
  EXPECT_EQ(Physics::OverlapSphere({0.9f, 0, 0}, 3).size(), 1u);
}

// Removing six pairs in one frame must not disturb the other six, or the survivors would enter
// again in the next step. Pointers at even indexes are dead after the destroy, so the later loops
// have to start at 1 and go by 2.
TEST_F(PhysicsTest, DestroyingManyCollidersInATriggerKeepsTheOthersPairsAndTheyEnterAgain) {
  SceneObject& field = StaticBox("Field", {0, 0, 0}, glm::vec3(20.0f), true);
  Listen(field);
  std::vector<Rigidbody*> leaves;
  for (int i = 0; i < 12; ++i) leaves.push_back(&BodyBox("Leaf" + std::to_string(i), {float(i) - 6, 0, 0}, true));
  Step();
  EXPECT_EQ(TakeJournal().size(), 12u);
  for (size_t i = 0; i < leaves.size(); i += 2) Destroy(leaves[i]->gameObject());  // one frame
  Step();
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(physics.bodyCount(), 6);
  // The survivors still overlap (no enter again), then leave and come back: each enters once.
  for (size_t i = 1; i < leaves.size(); i += 2) leaves[i]->MovePosition({float(i) - 6, 50, 0});
  Step(2);
  EXPECT_TRUE(TakeJournal().empty());
  for (size_t i = 1; i < leaves.size(); i += 2) leaves[i]->MovePosition({float(i) - 6, 0, 0});
  Step();
  Lines got = TakeJournal();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Lines{"Field < Leaf1", "Field < Leaf11", "Field < Leaf3", "Field < Leaf5", "Field < Leaf7",
                        "Field < Leaf9"}));
}

// The boxes overlap from the start, but the pair is barred until the layer changes; being allowed
// then counts as the start of an overlap, though nothing moved.
TEST_F(PhysicsTest, LayerMatrixKeepsIgnoredLayersOutOfTriggers) {
  physics.SetLayerCollision(8, 9, false);
  SceneObject& trigger = StaticBox("Trigger", {0, 0, 0}, glm::vec3(2.0f), true);
  trigger.SetLayer(8);
  Rigidbody& box = BodyBox("Box", {0, 0, 0}, true);
  box.gameObject().SetLayer(9);
  Listen(trigger);
  Step(2);
  EXPECT_TRUE(TakeJournal().empty());
  box.gameObject().SetLayer(0);  // picked up at the next step
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"Trigger < Box"}));
}

// The floor's top at -0.5 lies inside the trigger, which reaches down to -1. Switching the rule
// off makes this standing overlap enter at the next step, while the Coffin, already inside, is not
// reported twice.
TEST_F(PhysicsTest, StaticSceneryNeverTriggersUnlessTheBodyRuleIsOff) {
  physics.SetTriggersNeedRigidbody(true);
  SceneObject& floorTrigger = StaticBox("FloorTrigger", {0, 0, 0}, glm::vec3(2.0f), true);
  StaticBox("Floor", {0, -1, 0}, {10, 1, 10});  // scenery the trigger rests on
  Listen(floorTrigger);
  Step(2);
  EXPECT_TRUE(TakeJournal().empty());
  BodyBox("Coffin", {0, 0.5f, 0}, true);
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"FloorTrigger < Coffin"}));
  physics.SetTriggersNeedRigidbody(false);
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"FloorTrigger < Floor"}));
}

// The journal writes its line before it calls onEnter, so the throwing side still appears. The
// exception must be caught around the single callback and logged once: it may neither escape from
// Step nor keep the box from hearing its own enter.
TEST_F(PhysicsTest, AThrowingTriggerCallbackIsLoggedAndTheOtherSideStillHears) {
  LogCapture capture;
  SceneObject& trigger = StaticBox("Trigger", {0, 0, 0}, glm::vec3(2.0f), true);
  Rigidbody& box = BodyBox("Box", {0, 0, 0}, true);
  Listen(trigger).onEnter = [](Collider&) { throw std::runtime_error("boom"); };
  Listen(box.gameObject());
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"Trigger < Box", "Box < Trigger"}));
  EXPECT_EQ(capture.Count(LogLevel::Exception, "boom"), 1);
}

}  // namespace
}  // namespace Platform::testing
