/*
 * Tests dragging from the bottom up: the plane strategies and ray intersection, the position
 * constraints, the controller, and finally the example component driven by simulated input. The
 * controller tests mostly call Drag, MoveTarget, OnFixedUpdate and Drop by hand, in that order,
 * with hits and rays they make up. That lets them check the target, the previous target and the
 * throw velocity after a single step. The example tests press, move and release at screen pixels
 * and let engine frames do the same work. Most tests run a table of cases, whose text names the
 * one that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drag_scene.h"
#include "input/drag_and_drop_constraints_data.h"
#include "input/drag_and_drop_controller.h"
#include "input/drag_and_drop_handler_example.h"
#include "input/drag_plane_creators.h"
#include "input/plane.h"

namespace drag_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::Ray;
using Platform::RaycastHit;

// A handler that counts what it is told.
struct CountingHandler : IDragAndDropHandler {
  int starts = 0, drops = 0;
  void OnStartDrag() override { ++starts; }
  void OnDrop() override { ++drops; }
};

// Plane strategies --------------------------------------------------------------------------------

TEST(DragPlane, EachStrategyLaysItsPlane) {
  // The ray runs along (0, -1, 1), so a plane that faces the camera has the opposite direction,
  // (0, 0.707, -0.707), as its normal.
  const Ray down45({0, 8, -8}, {0, -1, 1});  // the camera's view, 45 degrees down
  RaycastHit hit;
  hit.point = {1.0f, 2.0f, 3.0f};
  const glm::vec3 facing = glm::normalize(glm::vec3(0, 1, -1));
  struct Case {
    const char* what;
    DragPlaneMode mode;
    float addY;
    glm::vec3 position;  // the picked object's
    glm::vec3 normal;
    // For the horizontal planes x and z are arbitrary, hence far-off values such as -40 and 25.
    // The camera case uses the hit (1, 2, 3) itself, while combo swaps its height for addY, giving
    // (1, 3, 3). That point lies about 0.7 off the camera case's plane, so mixing up the two
    // strategies fails.
    glm::vec3 onPlane;   // a point the plane must hold
  };
  const Case cases[] = {
      {"position: horizontal at addY, whatever the object's height", DragPlaneMode::BasedOnCurrentPosition, 3.0f,
       {2, 7, -1}, {0, 1, 0}, {-40, 3, 25}},
      {"position: addY 0 is the ground", DragPlaneMode::BasedOnCurrentPosition, 0.0f, {2, 7, -1}, {0, 1, 0}, {5, 0, 5}},
      {"camera: faces the camera through the hit", DragPlaneMode::BasedOnCamera, 3.0f, {2, 7, -1}, facing, {1, 2, 3}},
      {"combo: faces the camera through the hit's ground point raised by addY", DragPlaneMode::Combo, 3.0f,
       {2, 7, -1}, facing, {1, 3, 3}},
  };
  for (const Case& c : cases) {
    Plane plane = MakeDragPlaneCreator(c.mode, c.addY)->CreateDragPlane(hit, down45, c.position);
    ExpectNear(plane.normal, c.normal, c.what);
    EXPECT_NEAR(plane.GetDistanceToPoint(c.onPlane), 0.0f, 1e-4f) << c.what;
  }
}

TEST(DragPlane, RayMeetsThePlaneOnlyAheadAndNotAlongIt) {
  const Plane ground(glm::vec3(0, 2, 0), glm::vec3(0, 3, 0));  // y = 3; the normal is normalised
  ExpectNear(ground.normal, {0, 1, 0}, "normal");
  // The distance is minus the dot product of the unit normal and a point on the plane. Had the
  // normal (0, 2, 0) been used as given, this would be -6.
  EXPECT_FLOAT_EQ(ground.distance, -3.0f);
  struct Case {
    const char* what;
    Ray ray;
    bool meets;
    float enter;
  };
  // Distances are measured along a unit direction. The slanted ray drops 4 units, from y = 7 to y
  // = 3, while moving 4 forward, so it travels 4 times the root of 2, about 5.66. The ray pointing
  // away from the plane still reports its negative distance: from y = 5 up, the plane is at -2.
  const Case cases[] = {
      {"straight down from above", Ray({1, 10, 1}, {0, -1, 0}), true, 7.0f},
      {"up from below", Ray({1, 0, 1}, {0, 1, 0}), true, 3.0f},
      {"slanted", Ray({0, 7, 0}, {0, -1, 1}), true, 4.0f * std::sqrt(2.0f)},
      {"parallel above", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
      {"parallel in the plane", Ray({0, 3, 0}, {0, 0, 1}), false, 0.0f},
      {"plane behind the origin", Ray({0, 5, 0}, {0, 1, 0}), false, -2.0f},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a Raycast that left the output unwritten would fail, also when it
    // returns false.
    float enter = 99.0f;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.meets) << c.what;
    EXPECT_NEAR(enter, c.enter, 1e-4f) << c.what;
  }
}

// Constraints -------------------------------------------------------------------------------------

TEST(DragConstraints, ClampLowerThenUpperThenFreeze) {
  using Setup = std::function<void(DragAndDropConstraintsData&)>;
  const glm::vec3 target{5.0f, -5.0f, 0.5f};
  // Every axis is 9, unlike the target and the limits, so a 9 in a result can only come from
  // freezing.
  const glm::vec3 previous{9.0f, 9.0f, 9.0f};
  struct Case {
    const char* what;
    Setup setup;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"nothing set", [](auto&) {}, target},
      {"x clamped to its upper limit, other axes left",
       [](auto& c) {
         // Just x has its limit switched on, so 5 becomes 1 while y keeps its -5, although that is
         // below the minimum.
         c.UseLimitsX = true;
         c.MaxPosition = {1, 1, 1};
         c.MinPosition = {-1, -1, -1};
       },
       {1, -5, 0.5f}},
      {"every axis clamped",
       [](auto& c) {
         // Covers both directions: x and y are pulled from 5 and -5 to 1 and -1, and z is raised
         // from 0.5 to its minimum of 1.
         c.UseLimitsX = c.UseLimitsY = c.UseLimitsZ = true;
         c.MinPosition = {-1, -1, 1};
         c.MaxPosition = {1, 1, 2};
       },
       {1, -1, 1}},
      {"limits crossed: the upper one, applied last, wins",
       [](auto& c) {
         // The lower limit lifts -5 to 2, then the upper one cuts it to 1. In the reverse order
         // the result would be 2.
         c.UseLimitsY = true;
         c.MinPosition = {0, 2, 0};
         c.MaxPosition = {0, 1, 0};
       },
       {5, 1, 0.5f}},
      {"UseMinValues off ignores the limits but freezing still holds",
       [](auto& c) {
         // Despite its name the flag turns off the upper limits as well: x stays 5 though its
         // maximum is 1. The cases that clamp don't set it, so it is on by default.
         c.UseMinValues = false;
         c.UseLimitsX = true;
         c.MaxPosition = {1, 1, 1};
         c.FreazeZ = true;
       },
       {5, -5, 9}},
      {"freezing comes after clamping: a frozen axis keeps the previous value beyond the limit",
       [](auto& c) {
         c.UseLimitsX = true;
         c.MaxPosition = {1, 1, 1};
         c.FreazeX = true;
       },
       {9, -5, 0.5f}},
      {"Override clamps with the override limits",
       [](auto& c) {
         // The normal limits would give 1 and -1 here. The override limits give 3 and -3, so the
         // result tells which pair was used.
         c.UseLimitsX = c.UseLimitsY = true;
         c.MinPosition = {-1, -1, -1};
         c.MaxPosition = {1, 1, 1};
         c.OverrideMinPosition = {-10, -3, -10};
         c.OverrideMaxPosition = {3, 10, 10};
         c.ActivateOverride();
       },
       {3, -3, 0.5f}},
  };
  Platform::Engine engine;
  for (const Case& c : cases) {
    // Each case gets its own component, so flags and an activated override don't carry over to the
    // next one.
    auto& constraints =
        Platform::SceneObject::Create(c.what, engine.activeScene()).AddComponent<DragAndDropConstraintsData>();
    c.setup(constraints);
    ExpectNear(constraints.Apply(target, previous), c.expected, c.what);
  }
}

TEST(DragConstraints, OverrideSwitchesMinAndMax) {
  Platform::Engine engine;
  auto& c = Platform::SceneObject::Create("Limits", engine.activeScene()).AddComponent<DragAndDropConstraintsData>();
  c.MinPosition = {-1, -1, -1};
  c.MaxPosition = {1, 1, 1};
  c.OverrideMinPosition = {-2, -2, -2};
  c.OverrideMaxPosition = {2, 2, 2};
  ExpectNear(c.Min(), c.MinPosition, "Min before");
  ExpectNear(c.Max(), c.MaxPosition, "Max before");
  c.ActivateOverride();
  ExpectNear(c.Min(), c.OverrideMinPosition, "Min after");
  ExpectNear(c.Max(), c.OverrideMaxPosition, "Max after");
}

// The controller, step by step ----------------------------------------------------------------------

class Controller : public DragScene {
 public:
  // Shared by the controllers that Make builds within a test, so the counts add up over its cases.
  CountingHandler handler;

  // The data keeps pointers to the fixture's handler and camera, so a controller must not outlive
  // the test. The layer has to exist, since its index is used as the shift count of the mask.
  std::unique_ptr<DragAndDropController> Make(DragPlaneMode mode, float addY, float multiplier = 10.0f) {
    DragAndDropData data;
    data.dragAndDropHandler = &handler;
    data.hitMask = 1 << Platform::LayerMask::NameToLayer("DragDrop");
    data.camera = &camera;
    data.velocityMultiplier = multiplier;
    return std::make_unique<DragAndDropController>(data, MakeDragPlaneCreator(mode, addY));
  }
  // A hit on the crate at `point`, `distance` along the ray.
  RaycastHit HitCrate(const glm::vec3& point, float distance) const {
    // The distance is taken as passed and not checked against the point. Callers keep them
    // consistent: a ray from y = 8 down to a point at y = 1 has distance 7.
    RaycastHit hit;
    hit.point = point;
    hit.distance = distance;
    hit.transform = &crate->transform();
    hit.rigidbody = &CrateBody();
    return hit;
  }
  // A vertical ray meets a horizontal plane straight below it, which makes targets easy to read:
  // from (2, 8, 1) onto y = 3 gives (2, 3, 1). In this fixture the name hides the Down that
  // presses at a pixel.
  static Ray Down(const glm::vec3& above) { return Ray(above, {0, -1, 0}); }
};

TEST_F(Controller, ThrowVelocityIsTheLastStepsDisplacementTimesTheMultiplier) {
  struct Case {
    const char* what;
    float multiplier;
    bool kinematic;
    glm::vec3 velocity;  // thrown with (dynamic drops only)
  };
  const Case cases[] = {
      {"x 10, 0.05 along x", 10.0f, false, {0.5f, 0, 0}},
      {"x 4", 4.0f, false, {0.2f, 0, 0}},
      {"kinematic drop", 10.0f, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The previous case left the crate at x = 0.05. Without the reset the next step would have no
    // displacement and nothing to throw with.
    crate->transform().SetPosition(kCratePosition);
    // Since the plane has the crate's own height, the step has no vertical part. It is 0.05 along
    // x, which gives 0.5 with a multiplier of 10 and 0.2 with 4.
    auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 0.5f, c.multiplier);  // plane at the crate's centre
    drag->Kinematic = c.kinematic;
    drag->Drag(HitCrate({0, 1, 0}, 7), Down({0, 8, 0}));
    EXPECT_FALSE(CrateBody().isKinematic()) << c.what << ": held bodies are dynamic";
    EXPECT_FALSE(CrateBody().useGravity()) << c.what;
    drag->MoveTarget(Down({0.05f, 8, 0}));
    // This step moves the body to the target and records displacement times multiplier. MoveTarget
    // alone only sets the target, so a Drop without this step would have no velocity from it.
    drag->OnFixedUpdate();
    ExpectNear(crate->transform().position(), {0.05f, 0.5f, 0}, std::string(c.what) + ": put at the target");
    drag->Drop();
    EXPECT_EQ(CrateBody().isKinematic(), c.kinematic) << c.what;
    EXPECT_EQ(CrateBody().useGravity(), !c.kinematic) << c.what;
    // The velocity is recorded for a kinematic drop too; the check on the body itself is left to
    // the dynamic cases.
    ExpectNear(drag->draggingBodyVelocity(), glm::vec3(0.05f * c.multiplier, 0, 0), c.what);
    if (!c.kinematic) ExpectNear(CrateBody().velocity(), c.velocity, std::string(c.what) + ": thrown", 1e-5f);
    EXPECT_EQ(drag->draggingGO(), nullptr) << c.what;
    EXPECT_EQ(drag->draggingBody(), &CrateBody()) << c.what << ": the body is kept";
  }
  EXPECT_EQ(handler.starts, 3);
  EXPECT_EQ(handler.drops, 3);
}

TEST_F(Controller, OffsetModeKeepsTheGrabOffsetAndTheBodysHeightBeforeConstraints) {
  // Grabbed 0.5 above and 0.2 beside the crate's centre, 4 m along the pick-up ray; the plane
  // (ground, y = 0) is only asked whether the ray meets it.
  const glm::vec3 grab{0.2f, 1.0f, -0.5f};
  const Ray later({1, 6, -3}, {0, -1, 1});
  struct Case {
    const char* what;
    float senseAdd;
    std::function<void(DragAndDropConstraintsData&)> constrain;  // none when empty
    glm::vec3 expected;
  };
  const glm::vec3 offset = kCratePosition - grab;
  // Repeats the offset calculation: go the grab distance times SenseAdd along the ray, add the
  // grab offset, then put back the body's own height. With a scale of 1 the point is about (1,
  // 3.17, -0.17), the offset is (-0.2, -0.5, 0.5), and the target becomes about (0.8, 0.5, 0.33).
  // With 2, z becomes about 3.16.
  auto along = [&](float scale) {
    glm::vec3 p = later.origin + later.direction * 4.0f * scale + offset;
    p.y = kCratePosition.y;
    return p;
  };
  const glm::vec3 sense1 = along(1.0f), sense2 = along(2.0f);
  const Case cases[] = {
      {"SenseAdd 1", 1.0f, {}, sense1},
      {"SenseAdd 2 doubles the ray distance", 2.0f, {}, sense2},
      {"the body's height is clamped afterwards", 1.0f,
       [](auto& c) {
         // The body's height of 0.5 lies below the minimum, so it ends at 1. If the height were
         // put back after clamping, 0.5 would remain.
         c.UseLimitsY = true;
         c.MinPosition = {0, 1, 0};
         c.MaxPosition = {0, 2, 0};
       },
       {sense1.x, 1.0f, sense1.z}},
      {"and frozen afterwards (the previous target: zero before any drag)", 1.0f,
       [](auto& c) { c.FreazeY = true; }, {sense1.x, 0.0f, sense1.z}},
  };
  for (const Case& c : cases) {
    // A new crate per case keeps one case's constraints off the next. The earlier crates stay in
    // the same place, which doesn't matter because the hits are built by hand.
    crate = &Body(c.what, kCratePosition, "DragDrop");
    if (c.constrain) c.constrain(crate->AddComponent<DragAndDropConstraintsData>());
    auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 0.0f);
    drag->UseOffset = true;
    drag->SenseAdd = c.senseAdd;
    // The values agree: 4 units down from y = 5 is the grab point's height of 1. Offset and
    // distance are checked right after Drag, before MoveTarget uses them.
    drag->Drag(HitCrate(grab, 4.0f), Down({0.2f, 5, -0.5f}));
    ExpectNear(drag->offset, offset, c.what);
    EXPECT_FLOAT_EQ(drag->distance, 4.0f) << c.what;
    drag->MoveTarget(later);
    ExpectNear(drag->moveTo(), c.expected, c.what);
  }
}

TEST_F(Controller, ARayThatMissesThePlaneLeavesTheTarget) {
  auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 3.0f);  // y = 3
  drag->Drag(HitCrate({0, 1, 0}, 7), Down({0, 8, 0}));
  drag->MoveTarget(Down({2, 8, 1}));
  const glm::vec3 target{2, 3, 1};
  ExpectNear(drag->moveTo(), target, "the first target");
  struct Case {
    const char* what;
    Ray ray;
  };
  const Case misses[] = {
      {"parallel to the plane", Ray({0, 5, 0}, {1, 0, 0})},
      {"lying in the plane", Ray({0, 3, 0}, {0, 0, 1})},
      {"plane behind the ray", Ray({0, 5, 0}, {0, 1, 0})},
  };
  for (const Case& c : misses) {
    // A miss has to leave both values alone. If previous moved on while the target stayed, a
    // frozen axis would take its value from the wrong position.
    drag->MoveTarget(c.ray);
    ExpectNear(drag->moveTo(), target, c.what);
    ExpectNear(drag->previous(), glm::vec3(0.0f), std::string(c.what) + ": previous untouched");
  }
  // A hit from below counts like one from above. Previous takes over (2, 3, 1), the last target
  // that was really set, with no trace of the misses between.
  drag->MoveTarget(Ray({-1, 0, 4}, {0, 1, 0}));
  ExpectNear(drag->moveTo(), {-1, 3, 4}, "from below, it meets again");
  ExpectNear(drag->previous(), target, "previous follows");
}

TEST_F(Controller, APlaneTheRayNeverMeetsLeavesTheBodyWhereItIs) {
  // The first drag leaves a target far away; the second lays its plane above the camera.
  auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 0.5f);
  drag->Drag(HitCrate({0, 1, 0}, 7), Down({0, 8, 0}));
  drag->MoveTarget(Down({4, 8, 4}));
  drag->Drop();
  crate->transform().SetPosition(kCratePosition);
  auto high = Make(DragPlaneMode::BasedOnCurrentPosition, 3.0f);
  // A leftover target would show in either case. The reused controller still holds (4, 0.5, 4)
  // from its first drag, and the new one starts at zero, which is below the crate's centre. Both
  // rays miss: the first runs level at y = 2.5 over a plane at 0.5, the second points down from
  // 2.5 with its plane at 3.
  const std::pair<DragAndDropController*, Ray> cases[] = {
      {drag.get(), Ray({0, 2.5f, -2}, {0, 0, 1})},   // along its plane
      {high.get(), Ray({0, 2.5f, -2}, {0, -1, 1})},  // a camera under the plane looking down
  };
  for (const auto& [d, ray] : cases) {
    d->Drag(HitCrate({0, 1, 0}, 2), ray);
    d->MoveTarget(ray);
    d->OnFixedUpdate();
    d->OnFixedUpdate();
    ExpectNear(crate->transform().position(), kCratePosition, "no target yet: the body stays");
    ExpectNear(d->draggingBodyVelocity(), glm::vec3(0.0f), "nothing to throw");
    d->Drop();
  }
}

TEST_F(Controller, ASecondDragsFirstPreviousIsTheFirstDragsLastTarget) {
  crate->AddComponent<DragAndDropConstraintsData>().FreazeX = true;  // x shows what previous held
  auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 3.0f);
  drag->Drag(HitCrate({0, 1, 0}, 7), Down({0, 8, 0}));
  drag->MoveTarget(Down({2, 8, 1}));
  EXPECT_FLOAT_EQ(drag->moveTo().x, 0.0f) << "x frozen at the zero the controller starts with";
  drag->Drop();
  drag->Drag(HitCrate({0, 1, 0}, 7), Down({0, 8, 0}));
  // The first target was (0, 3, 1), with x frozen at the starting zero. Setting a new target moves
  // that value into previous, so a Drag that cleared the target would give zeros for y and z.
  drag->MoveTarget(Down({5, 8, 5}));
  ExpectNear(drag->previous(), {0, 3, 1}, "Drag keeps the old target");
}

TEST_F(Controller, DestroyedHeldObjectIsNotMovedAndTheReleaseStillComes) {
  auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 3.0f);
  drag->Drag(HitCrate({0, 1, 0}, 7), Down({0, 8, 0}));
  drag->MoveTarget(Down({2, 8, 1}));
  engine.Destroy(*crate);
  // The frame lets the destruction go through before the controller takes its next step.
  Frame();
  drag->OnFixedUpdate();
  ExpectNear(drag->draggingBodyVelocity(), glm::vec3(0.0f), "no step without the object");
  // The handler must hear of the drop even though the object is gone, or its user would believe
  // that the drag is still on.
  drag->Drop();
  EXPECT_EQ(handler.drops, 1);
  EXPECT_FALSE(drag->isDragging());
}

TEST_F(Controller, ReleaseWhileIdleDoesNothing) {
  auto drag = Make(DragPlaneMode::BasedOnCurrentPosition, 3.0f);
  const glm::vec2 pixel = PixelOf(kCratePosition);
  Up(pixel);
  Frame();
  // No component drives this controller, so its update is called by hand after the frame has taken
  // in the release.
  drag->OnUpdate();
  EXPECT_EQ(handler.drops, 0);
  // The crate starts out kinematic and a held body is made dynamic, so a mistaken pick-up would
  // show here.
  EXPECT_TRUE(CrateBody().isKinematic()) << "the crate is left alone";
}

// The reference user on the engine's real input -------------------------------------------------------

class ExampleUser : public DragScene {
 public:
  DragAndDropHandlerExample& Example(DragPlaneMode mode) {
    Platform::SceneObject& o = Platform::SceneObject::Create("Example", engine.activeScene());
    auto& example = o.AddComponent<DragAndDropHandlerExample>();
    // The mode has to be set before the first frame, because the set-up in that frame builds the
    // controller from it.
    example._dragPlaneMode = mode;
    Frame();  // its first frame runs the set-up
    return example;
  }
  // Where the camera ray through `pixel` meets y = height.
  glm::vec3 OnHeight(const glm::vec2& pixel, float height) const {
    Ray ray = RayAt(pixel);
    // Solves origin.y + t * direction.y = height for t. From y = 8 with a direction of -0.5 in y,
    // height 3 gives t = 10. The ray must not be level, as that would divide by zero.
    return ray.GetPoint((height - ray.origin.y) / ray.direction.y);
  }
};

TEST_F(ExampleUser, MouseDragCarriesTheCrateAcrossThePlaneAndThrowsIt) {
  DragAndDropHandlerExample& example = Example(DragPlaneMode::BasedOnCurrentPosition);  // y = 3
  EXPECT_EQ(Count("InitializeDragAndDrop BasedOnCurrentPosition"), 1);
  DragAndDropController& drag = *example.dragAndDropController();

  const glm::vec2 onCrate = PixelOf(kCratePosition);
  Down(onCrate);
  Frame();
  ASSERT_TRUE(drag.isDragging()) << "the press picks the crate up";
  EXPECT_EQ(Count("OnStartDrag"), 1);
  EXPECT_EQ(drag.draggingGO(), crate);
  ExpectNear(drag.moveTo(), OnHeight(onCrate, 3.0f), "the target is computed in the pick-up frame");

  // Both points are worked out from the pixels in advance. They differ by 30 pixels sideways, and
  // that gap is the last step's displacement from which the throw is computed.
  const glm::vec3 a = OnHeight(onCrate + glm::vec2(200, 100), 3.0f);
  const glm::vec3 b = OnHeight(onCrate + glm::vec2(230, 100), 3.0f);
  MoveTo(onCrate + glm::vec2(200, 100));
  // Gives the crate time to reach the first point, so that the following move starts exactly
  // there.
  Frame(3);
  ExpectNear(crate->transform().position(), a, "the crate follows the finger on the plane", 1e-3f);
  MoveTo(onCrate + glm::vec2(230, 100));
  Frame();
  Up(onCrate + glm::vec2(230, 100));
  Frame();
  EXPECT_FALSE(drag.isDragging());
  EXPECT_EQ(Count("OnDrop"), 1);
  EXPECT_TRUE(CrateBody().useGravity());
  // Height is masked out on both sides, because gravity is on again after the drop and may already
  // have changed the vertical speed.
  ExpectNear(CrateBody().velocity() * glm::vec3(1, 0, 1), (b - a) * 10.0f * glm::vec3(1, 0, 1),
             "thrown with the last step's displacement x 10", 1e-2f);
}

TEST_F(ExampleUser, PressesThatHitNothingDraggableChangeNothing) {
  // Lies under a pixel that is pressed below, but on a layer outside the drag mask, so the mask
  // and not an empty ray has to prevent the pick-up.
  Body("Rock", {3, 0.5f, 0}, "Default");
  struct Case {
    const char* what;
    glm::vec2 pixel;
  };
  const Case cases[] = {
      {"the sky", {540, 1900}},
      {"a body on another layer", PixelOf({3, 0.5f, 0})},
  };
  DragAndDropHandlerExample& example = Example(DragPlaneMode::BasedOnCamera);
  for (const Case& c : cases) {
    Down(c.pixel);
    Frame();
    EXPECT_FALSE(example.dragAndDropController()->isDragging()) << c.what;
    // Releasing within the loop starts the next case with no button held, and it also tests the
    // idle release counted at the end.
    Up(c.pixel);
    Frame();
  }
  EXPECT_EQ(Count("OnStartDrag"), 0);
  EXPECT_EQ(Count("OnDrop"), 0) << "a release while idle drops nothing";
}

TEST_F(ExampleUser, ReinitializeBuildsANewControllerAndLogsItsMode) {
  DragAndDropHandlerExample& example = Example(DragPlaneMode::BasedOnCamera);
  DragAndDropController* first = example.dragAndDropController();
  example._dragPlaneMode = DragPlaneMode::BasedOnCurrentPosition;
  // Changing the mode field is followed by this call to put it into effect. The old pointer is
  // just compared afterwards and not used, since its controller has been replaced.
  example.Reinitialize();
  EXPECT_NE(example.dragAndDropController(), first);
  EXPECT_TRUE(example.enabled());
  EXPECT_EQ(Count("InitializeDragAndDrop BasedOnCamera"), 1);
  EXPECT_EQ(Count("InitializeDragAndDrop BasedOnCurrentPosition"), 1);
}

TEST_F(ExampleUser, UnknownLayerNameIsReportedAndPicksNothing) {
  Platform::SceneObject& o = Platform::SceneObject::Create("Example", engine.activeScene());
  auto& example = o.AddComponent<DragAndDropHandlerExample>();
  // Set before the first frame, in which the set-up looks up the layer.
  example._dragAndDropLayerName = "Draggables";
  Frame();
  int errors = 0;
  // Each matching entry adds one. A match must be an error that names both the layer and the
  // object, and expecting exactly one also rules out a message repeated on later frames.
  for (const Platform::LogEntry& e : log.Entries())
    errors += e.level == Platform::LogLevel::Error && e.message.find("\"Draggables\"") != std::string::npos &&
              e.message.find("Example") != std::string::npos;
  EXPECT_EQ(errors, 1);
  // The same press picks the crate up in the mouse drag test, so the unknown layer is what makes
  // the difference here.
  Down(PixelOf(kCratePosition));
  Frame();
  EXPECT_FALSE(example.dragAndDropController()->isDragging());
}

}  // namespace
}  // namespace drag_test
