/*
 * Checks ray and sphere queries against small scenes of boxes. A test builds its scene with the
 * fixture's helpers, asks through the static calls of Physics, and compares names, points and
 * normals with values worked out from the box sizes. New colliders can be queried at once, but a
 * transform changed later is seen only after a step, after a sync or with auto sync on. The long
 * box tests gather their failures in one list and check it once at the end.
 */
#include "physics_fixture.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace Platform::testing {
namespace {

// Three boxes along +z: layer 0 at z=5, layer 8 at z=10, layer 9 at z=15.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    StaticBox("Near", {0, 0, 5}).SetLayer(0);
    StaticBox("Middle", {0, 0, 10}).SetLayer(8);
    StaticBox("Far", {0, 0, 15}).SetLayer(9);
  }
  // Casts from the origin along +z. A miss becomes "none", so hits and misses can share one column
  // of expected names.
  std::string FirstHit(float maxDistance, int mask,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    auto hit = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, maxDistance, mask, triggers);
    return hit ? hit->collider->gameObject().name() : "none";
  }
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskWithinReach) {
  struct Row {
    float maxDistance;
    int mask;
    const char* expected;
  };
  // ~1 clears bit 0, which drops Near and makes Middle the first hit. Middle's near face is at 10
  // - 0.5 = 9.5, so with that mask a reach of 9.4 finds nothing.
  const Row rows[] = {
      {100, Physics::kAllLayers, "Near"},
      {100, ~1, "Middle"},
      {100, 1 << 9, "Far"},
      {100, (1 << 8) | (1 << 9), "Middle"},
      {100, 0, "none"},
      {4.49f, Physics::kAllLayers, "none"},  // the near face is at 4.5
      {4.51f, Physics::kAllLayers, "Near"},
      {9.4f, ~1, "none"},
      {Physics::kInfinity, 1 << 9, "Far"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(FirstHit(row.maxDistance, row.mask), row.expected) << "mask " << row.mask << " reach " << row.maxDistance;
}

// The direction has length 2, yet the distance must be 4.5 and not 2.25: it counts world units,
// not multiples of the direction.
TEST_F(RaycastTest, HitReportsPointNormalDistanceAndOwners) {
  auto hit = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 2}});  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit->transform.Get(), &hit->collider->transform());
  EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderNearestFirst) {
  std::vector<RaycastHit> hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100, Physics::kAllLayers);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far"}));
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
}

// The curtain's front face is at 2 - 0.1 = 1.9, ahead of Near. Ignore or Collide on the query
// overrides the world's setting, while UseGlobal follows it, so the same default call changes its
// answer after the switch.
TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise) {
  StaticBox("Curtain", {0, 0, 2}, {4, 4, 0.2f}, true);
  EXPECT_EQ(FirstHit(100, Physics::kAllLayers), "Curtain");
  EXPECT_EQ(FirstHit(100, Physics::kAllLayers, QueryTriggerInteraction::Ignore), "Near");
  physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(FirstHit(100, Physics::kAllLayers), "Near");
  EXPECT_EQ(FirstHit(100, Physics::kAllLayers, QueryTriggerInteraction::Collide), "Curtain");
}

TEST_F(RaycastTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  scene.Find("Near")->SetLayer(2);
  EXPECT_EQ(FirstHit(100, Physics::kDefaultRaycastLayers), "Middle");
  EXPECT_EQ(FirstHit(100, 1 << 2), "Near");
}

// The ray starts at Near's centre, and the box that holds the origin is not reported, not even at
// distance 0.
TEST_F(RaycastTest, RayStartingInsideAColliderHitsWhatLiesBeyond) {
  auto hit = Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, 100, Physics::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Middle");
}

// A zero, NaN or infinite direction cannot be normalised. Both query forms must answer such rays
// with nothing rather than with a hit full of NaN.
TEST_F(RaycastTest, DegenerateRaysHitNothing) {
  const float nan = std::nanf("");
  const Ray rays[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 0, nan}},
      {{nan, 0, 0}, {0, 0, 1}},
      {{0, 0, 0}, {0, 0, INFINITY}},
  };
  for (const Ray& ray : rays) {
    EXPECT_FALSE(Physics::Raycast(ray, 100, Physics::kAllLayers));
    EXPECT_TRUE(Physics::RaycastAll(ray, 100, Physics::kAllLayers).empty());
  }
  // Here the ray is good and the reach is not. Ordered comparisons with NaN are false, so a test
  // for reach <= 0 alone would let the last one through.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 0, Physics::kAllLayers));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, -5, Physics::kAllLayers));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, nan, Physics::kAllLayers));
}

// The lid has no body of its own and counts as part of its parent's. Collider and transform must
// still be the lid's, while rigidbody is the Coffin's. Its top is at 2 + 0.25 = 2.25.
TEST_F(PhysicsTest, HitOnABodysChildColliderNamesTheChildAndTheBody) {
  Rigidbody& body = BodyBox("Coffin", {0, 0, 0}, true);
  SceneObject& lid = SceneObject::Create("Lid", body.gameObject());
  lid.transform().SetLocalPosition({0, 2, 0});
  AddBox(lid, {2, 0.5f, 2});
  auto hit = Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Lid");
  EXPECT_EQ(hit->transform.Get(), &lid.transform());
  EXPECT_EQ(hit->rigidbody.Get(), &body);
  EXPECT_NEAR(hit->point.y, 2.25f, 1e-3f);
  // Beside the lid, under it: the body's own box.
  hit = Physics::Raycast(Ray{{0, 1.2f, -5}, {0, -0.2f, 1}});
  // The ray drops 0.2 per metre of z, so it meets the Coffin's face at z = -0.5 at y = 0.3, far
  // below the lid's underside at 1.75.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Coffin");
}

// At z = 3 the box's face is at 2.5, within the reach of 10; at z = 30 it is at 29.5, which only
// the reach of 40 covers. The three moves become visible in three ways: by a sync, by a step, and
// by the query itself once auto sync is on.
TEST_F(PhysicsTest, QueriesSeeNewCollidersAtOnceAndMovedOnesAfterASync) {
  SceneObject& box = StaticBox("Box", {0, 0, 3});
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  EXPECT_TRUE(Physics::Raycast(ray, 10));
  box.transform().SetPosition({0, 0, 30});
  EXPECT_TRUE(Physics::Raycast(ray, 10)) << "a moved transform waits for the next step";
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast(ray, 10));
  box.transform().SetPosition({0, 0, 3});
  Step();
  EXPECT_TRUE(Physics::Raycast(ray, 10));
  physics.SetAutoSyncTransforms(true);
  box.transform().SetPosition({0, 0, 30});
  EXPECT_FALSE(Physics::Raycast(ray, 10));
  EXPECT_TRUE(Physics::Raycast(ray, 40));
}

// The hit's collider and transform read null once the object is gone, so a hit may be kept over
// frames if it is tested before use. The Step gives the destroy a frame to take effect.
TEST_F(PhysicsTest, HitsHeldAcrossADestroyReadNone) {
  SceneObject& box = StaticBox("Box", {0, 0, 3});
  auto hit = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  Destroy(box);
  Step();
  EXPECT_EQ(hit->collider, nullptr);
  EXPECT_EQ(hit->transform, nullptr);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}));
  EXPECT_EQ(physics.worldObjectCount(), 0);
}

// B's left face is at 1.4 - 0.5 = 0.9, inside the radius of 1. A negative radius finds nothing,
// but a radius of 0 still works as a point test.
TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesIt) {
  StaticBox("A", {0, 0, 0});
  StaticBox("B", {1.4f, 0, 0}).SetLayer(8);
  StaticBox("C", {5, 0, 0});
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 8))), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
  EXPECT_EQ(names(Physics::OverlapSphere({5, 0, 0}, 0.0f)), (std::vector<std::string>{"C"}));
}

}  // namespace
}  // namespace Platform::testing

namespace Platform::testing {
namespace {

// Rays straight down onto long, thin boxes: ground strips and boards many times longer than
// they are wide or deep.
class LongBoxRaycastTest : public PhysicsTest {
 protected:
  // A ray that must land on `name` at `expected` with `normal`; anything else is written down.
  void ExpectHit(const Ray& ray, const char* name, const glm::vec3& expected, const glm::vec3& normal,
                 const std::string& where) {
    // Deviations go into one stream, and an empty stream means the ray was right. A test here can
    // cast thousands of rays, so a separate failure for each would bury the pattern.
    auto hit = Physics::Raycast(ray, 100, Physics::kAllLayers);
    std::ostringstream fault;
    if (!hit) {
      fault << "nothing";
    } else {
      if (hit->collider->gameObject().name() != name) fault << " hit " << hit->collider->gameObject().name();
      if (glm::distance(hit->point, expected) > 1e-3f)
        fault << " at (" << hit->point.x << ", " << hit->point.y << ", " << hit->point.z << ")";
      if (glm::distance(hit->normal, normal) > 1e-4f)
        fault << " normal (" << hit->normal.x << ", " << hit->normal.y << ", " << hit->normal.z << ")";
      if (std::abs(hit->distance - glm::distance(ray.origin, expected)) > 1e-3f) fault << " distance " << hit->distance;
      // Holds only while a single box is in the scene; a second one under the ray would make the
      // count 2.
      if (Physics::RaycastAll(ray, 100, Physics::kAllLayers).size() != 1) fault << " RaycastAll differs";
    }
    if (!fault.str().empty()) faults.push_back(where + ": " + fault.str());
  }
  void ExpectMiss(const Ray& ray, const std::string& where) {
    auto hit = Physics::Raycast(ray, 100, Physics::kAllLayers);
    if (hit || !Physics::RaycastAll(ray, 100, Physics::kAllLayers).empty())
      faults.push_back(where + ": hit " + (hit ? hit->collider->gameObject().name() : "in RaycastAll"));
  }
  // The first few faults and how many there were.
  std::string Faults() const {
    std::string out = std::to_string(faults.size()) + " rays wrong";
    for (size_t i = 0; i < faults.size() && i < 12; ++i) out += "\n  " + faults[i];
    return out;
  }
  // Filled by ExpectHit and ExpectMiss, which fail nothing themselves: a test that uses them must
  // end with a check that this is empty.
  std::vector<std::string> faults;
};

// Whole numbers of this size are exact in a float, so the loop does reach x = 600 and casts 1001
// rays.
TEST_F(LongBoxRaycastTest, RayDownFindsAThousandMetreGroundStripAllAlongIt) {
  StaticBox("Ground", {100, -0.5f, 0}, {1001, 1, 2});  // x -400.5..600.5, top at y = 0
  for (float x = -400; x <= 600; x += 1.0f)
    ExpectHit(Ray{{x, 10, 0.3f}, {0, -1, 0}}, "Ground", {x, 0, 0.3f}, {0, 1, 0}, "x " + std::to_string(x));
  EXPECT_TRUE(faults.empty()) << Faults();
}

TEST_F(LongBoxRaycastTest, RaysDownHitLongThinBoxesWhereTheyLieAndMissBesideThem) {
  struct Strip {
    const char* label;
    glm::vec3 position;
    glm::vec3 size;       // the collider's size; its longest edge lies along x or z
    glm::vec3 scale;      // the object's scale
    float yaw;            // degrees about y
    bool onBody;          // the box is a kinematic body's, not static scenery
  };
  const Strip strips[] = {
      {"ground strip 1001 x 1 x 2 off centre", {100, -0.5f, 0}, {1001, 1, 2}, {1, 1, 1}, 0, false},
      {"strip 300 x 1 x 2 at the origin", {0, -0.5f, 0}, {300, 1, 2}, {1, 1, 1}, 0, false},
      {"strip along z 2 x 1 x 400", {-20, 3, 150}, {2, 1, 400}, {1, 1, 1}, 0, false},
      {"ground plane 400 x 1 x 400", {0, -0.5f, 0}, {400, 1, 400}, {1, 1, 1}, 0, false},
      {"ground plane 1000 x 1 x 1000 off centre", {250, -0.5f, -80}, {1000, 1, 1000}, {1, 1, 1}, 0, false},
      {"board 120 x 0.02 x 0.3", {-40, 1.2f, 3}, {120, 0.02f, 0.3f}, {1, 1, 1}, 0, false},
      {"board 200 x 0.05 x 1 turned 30 degrees", {35, 0.4f, -12}, {200, 0.05f, 1}, {1, 1, 1}, 30, false},
      {"unit box scaled to 250 x 0.1 x 1", {-60, 2, 7}, {1, 1, 1}, {250, 0.1f, 1}, 0, false},
      {"strip 500 x 1 x 2 on a kinematic body", {10, -0.5f, 5}, {500, 1, 2}, {1, 1, 1}, 0, true},
  };
  for (const Strip& strip : strips) {
    // Turn and scale are set before the box is added: no step runs before the rays, and a later
    // change of the transform would wait for a sync.
    SceneObject& o = Object("Strip", strip.position);
    o.transform().SetEulerAngles({0, strip.yaw, 0});
    o.transform().SetLocalScale(strip.scale);
    AddBox(o, strip.size);
    if (strip.onBody) o.AddComponent<Rigidbody>().SetIsKinematic(true);

    // World size of the box: the unit box scaled to 250 x 0.1 x 1 gets half = 125 and crossHalf =
    // 0.5.
    const glm::vec3 extent = strip.size * strip.scale;
    const bool alongX = extent.x >= extent.z;
    const glm::quat turn = o.transform().rotation();
    const glm::vec3 lengthAxis = turn * (alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
    const glm::vec3 crossAxis = turn * (alongX ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0));
    const float half = 0.5f * (alongX ? extent.x : extent.z), crossHalf = 0.5f * (alongX ? extent.z : extent.x);
    const float top = strip.position.y + 0.5f * extent.y, bottom = strip.position.y - 0.5f * extent.y;
    auto at = [&](float along, float across) { return strip.position + lengthAxis * along + crossAxis * across; };
    auto where = [&](const char* what, float along, float across) {
      return std::string(strip.label) + ": " + what + " " + std::to_string(along) + " along, " +
             std::to_string(across) + " across";
    };

    for (int i = 0; i <= 200; ++i) {
      // Runs from 1 cm inside one end to 1 cm inside the other in 201 samples; for half = 150 that
      // is -149.99 to 149.99.
      float along = -half + 0.01f + (2 * half - 0.02f) * i / 200.0f;
      for (float across : {0.0f, 0.45f * crossHalf, -0.9f * crossHalf}) {
        glm::vec3 p = at(along, across);
        ExpectHit(Ray{{p.x, top + 10, p.z}, {0, -1, 0}}, "Strip", {p.x, top, p.z}, {0, 1, 0},
                  where("down", along, across));
      }
    }
    for (float along : {-0.6f * half, 0.0f, 0.8f * half}) {
      glm::vec3 p = at(along, 0);
      ExpectHit(Ray{{p.x, bottom - 5, p.z}, {0, 1, 0}}, "Strip", {p.x, bottom, p.z}, {0, -1, 0},
                where("up", along, 0));
    }
    // Beside it: past either end, and off either long side.
    for (float along : {-half - 0.05f, half + 0.05f}) {
      glm::vec3 p = at(along, 0);
      ExpectMiss(Ray{{p.x, top + 10, p.z}, {0, -1, 0}}, where("past an end", along, 0));
    }
    for (float along : {-0.9f * half, -0.3f * half, 0.0f, 0.5f * half, 0.95f * half})
      for (float across : {-crossHalf - 0.05f, crossHalf + 0.05f}) {
        glm::vec3 p = at(along, across);
        ExpectMiss(Ray{{p.x, top + 10, p.z}, {0, -1, 0}}, where("beside", along, across));
      }
    // The strips share ground, so this one must be gone before the next is built, or it would be
    // hit too and spoil the check for a single hit.
    Destroy(o);
    Step();
  }
  EXPECT_TRUE(faults.empty()) << Faults();
}

// At 50 m/s a step of 0.02 s carries the ball from x = 0, clear of the gate, to its middle at x =
// 1. Enter and ray must both use the pose the step ended with, without a sync. The ray ignores
// triggers because the gate's top at y = 1 would be hit first.
TEST_F(PhysicsTest, QueriesAndTriggersSeeAFastBodyWhereTheLastStepPutIt) {
  SceneObject& gate = StaticBox("Gate", {1.0f, 0, 0}, {0.6f, 2, 2}, true);  // x 0.7..1.3
  Listen(gate);
  Rigidbody& ball = Object("Ball", {0, 0, 0}).AddComponent<Rigidbody>();
  ball.gameObject().AddComponent<SphereCollider>().SetRadius(0.1f);
  ball.SetUseGravity(false);
  ball.SetVelocity({50, 0, 0});  // a metre per step
  Step();
  ASSERT_NEAR(ball.transform().position().x, 1.0f, 1e-3f);
  EXPECT_EQ(TakeJournal(), (Lines{"Gate < Ball"}));
  auto hit = Physics::Raycast(Ray{{1.0f, 5, 0}, {0, -1, 0}}, 10, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody.Get(), &ball);
}

}  // namespace
}  // namespace Platform::testing
