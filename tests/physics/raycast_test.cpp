#include "physics_fixture.h"

#include <cmath>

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

TEST_F(RaycastTest, RayStartingInsideAColliderHitsWhatLiesBeyond) {
  auto hit = Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, 100, Physics::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Middle");
}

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
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 0, Physics::kAllLayers));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, -5, Physics::kAllLayers));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, nan, Physics::kAllLayers));
}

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
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Coffin");
}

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
