/*
 * Steps rigid bodies through falls, pushes, teleports and changes of state, then compares the
 * resulting poses and velocities with simple mechanics. The PhysicsTest fixture supplies the
 * scene, the helpers that build bodies and Step, which advances by 0.02 s at a time. Changes made
 * through a transform or a component mostly take effect at the next step, so the tests step before
 * they read. The determinism test leaves the fixture aside and builds its own engine from a seed,
 * because it compares complete runs bit by bit.
 */
#include "physics_fixture.h"

#include <cstring>

#include "platform/log.h"
#include "platform/random.h"

namespace Platform::testing {
namespace {

TEST_F(PhysicsTest, DynamicBodyFallsAndRestsOnTheGround) {
  Ground(0);
  Rigidbody& box = BodyBox("Box", {0, 3, 0});
  // 150 steps are 3 s. The fall of 2.5 m takes about 0.7 s, and the rest is time to settle. The
  // unit box then rests with its centre half its height above the ground.
  Step(150);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(box.velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ColliderAddedBeforeOrAfterTheBodyShapesIt) {
  Ground(0);
  SceneObject& first = Object("ColliderFirst", {-3, 2, 0});
  // The body has to take up a collider that was there before it as well as one added later. If
  // either order were missed, that object would not rest at its radius.
  first.AddComponent<SphereCollider>().SetRadius(0.25f);
  first.AddComponent<Rigidbody>();
  SceneObject& second = Object("BodyFirst", {3, 2, 0});
  second.AddComponent<Rigidbody>();
  second.AddComponent<SphereCollider>().SetRadius(0.25f);
  Step(150);
  EXPECT_NEAR(first.transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(second.transform().position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, ChildCollidersArePartOfTheBody) {
  Ground(0);
  Rigidbody& body = BodyBox("Cart", {0, 2, 0});
  SceneObject& wheel = SceneObject::Create("Wheel", body.gameObject());
  wheel.transform().SetLocalPosition({0, -1, 0});
  wheel.AddComponent<SphereCollider>().SetRadius(0.25f);
  // Without frozen rotation the cart would tip off its single wheel, and the height below would
  // mean nothing.
  body.SetConstraints(RigidbodyConstraints::FreezeRotation);
  Step(150);
  // Resting on the wheel: its centre 0.25 up, the body 1 above that.
  EXPECT_NEAR(body.transform().position().y, 1.25f, 0.02f);
  EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
}

TEST_F(PhysicsTest, TeleportIsHonouredAtTheNextStepAndKeepsVelocity) {
  Rigidbody& box = BodyBox("Box", {0, 0, 0});
  box.SetUseGravity(false);
  box.SetVelocity({1, 0, 0});
  Step(5);
  EXPECT_NEAR(box.transform().position().x, 0.1f, 1e-3f);
  // Writing the transform moves the body without being read as motion: the next step starts from x
  // = 10 and adds 1 m/s * 0.02 s, giving 10.02.
  box.transform().SetPosition({10, 5, 0});
  Step();
  EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-3f);
  EXPECT_NEAR(box.velocity().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicMoveCarriesVelocityButATeleportDoesNot) {
  Rigidbody& paddle = BodyBox("Paddle", {0, 0, 0}, true);
  Step();
  paddle.MovePosition({0.1f, 0, 0});
  Step();
  EXPECT_NEAR(paddle.velocity().x, 5.0f, 1e-2f);  // 0.1 m in one 0.02 s step
  EXPECT_NEAR(paddle.transform().position().x, 0.1f, 1e-5f);
  // Taken as motion, this jump of 2.9 m in one step would come out as 145 m/s and would fling
  // whatever the paddle touched.
  paddle.transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_NEAR(paddle.velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(paddle.position().x, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, DroppingKinematicBodyBecomesDynamicAndIsThrown) {
  Rigidbody& stone = BodyBox("Stone", {0, 5, 0}, true);
  Step(3);
  EXPECT_NEAR(stone.transform().position().y, 5.0f, 1e-5f);
  // The switch to dynamic comes before SetVelocity, so the speed is given to a body that can be
  // thrown. Ten steps at 0.5 m/s then carry it 0.1 m.
  stone.SetIsKinematic(false);
  stone.SetUseGravity(false);
  stone.SetVelocity({0.5f, 0, 0});
  Step(10);
  EXPECT_NEAR(stone.transform().position().x, 0.1f, 1e-3f);
  EXPECT_NEAR(stone.transform().position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodiesSleepWhenSettledAndWakeWhenTheirSupportGoes) {
  SceneObject& ground = Ground(0);
  Rigidbody& box = BodyBox("Box", {0, 0.5f, 0});
  Step(200);
  EXPECT_TRUE(box.IsSleeping());
  glm::vec3 resting = box.transform().position();
  Step(10);
  // Exact equality holds because a sleeping body is not integrated; a merely quiet one could still
  // creep by tiny amounts.
  EXPECT_EQ(box.transform().position(), resting);
  // Removing the support has to wake the body, or it would go on sleeping in mid-air. Free fall
  // over ten steps is about 0.2 m, twice the distance asked for.
  ground.SetActive(false);
  Step(10);
  EXPECT_FALSE(box.IsSleeping());
  EXPECT_LT(box.transform().position().y, resting.y - 0.1f);
}

TEST_F(PhysicsTest, VelocityOrForceWakesASleepingBody) {
  Ground(0);
  Rigidbody& box = BodyBox("Box", {0, 0.5f, 0});
  Step(200);
  ASSERT_TRUE(box.IsSleeping());
  // VelocityChange ignores mass, so the box leaves at 10 m/s and rises about 0.2 m in one step, to
  // 0.7. It must be awake at once, before that step.
  box.AddForce({0, 10, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(box.IsSleeping());
  Step();
  EXPECT_GT(box.transform().position().y, 0.6f);
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndComesBackWhereItsTransformIs) {
  Rigidbody& box = BodyBox("Box", {0, 10, 0});
  Step(10);
  float y = box.transform().position().y;
  box.gameObject().SetActive(false);
  EXPECT_EQ(physics.worldObjectCount(), 0);
  Step(10);
  EXPECT_EQ(box.transform().position().y, y);
  box.transform().SetPosition({0, 20, 0});
  box.gameObject().SetActive(true);
  EXPECT_EQ(physics.worldObjectCount(), 1);
  Step();
  // Had the 1.96 m/s from the earlier ten steps been kept, the box would drop about 0.04 m in this
  // step and miss the tolerance.
  EXPECT_NEAR(box.transform().position().y, 20.0f, 0.01f);
  EXPECT_NEAR(box.velocity().y, -9.81f * 0.02f, 1e-3f);  // starts from rest again
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Rigidbody& body = BodyBox("Box", {0, 10, 0});
  // The object is fetched first, since body must not be used after Destroy.
  SceneObject& box = body.gameObject();
  Step(5);
  Destroy(body);
  // This step lets the removal take effect before y is read, so the comparison covers only steps
  // in which the box is static.
  Step();
  float y = box.transform().position().y;
  Step(10);
  EXPECT_EQ(box.transform().position().y, y);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.worldObjectCount(), 1);
  EXPECT_EQ(box.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, AddingABodyToAStaticColliderMakesItFall) {
  SceneObject& grass = StaticBox("Grass", {0, 5, 0});
  Step(3);
  EXPECT_EQ(grass.transform().position().y, 5.0f);
  grass.AddComponent<Rigidbody>();
  Step(10);
  EXPECT_LT(grass.transform().position().y, 4.9f);
  // The collider's static world object is replaced by the body. A count of 2 would mean the old
  // one was left behind at the starting place.
  EXPECT_EQ(physics.worldObjectCount(), 1);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  SceneObject& ground = Ground(0);
  ground.SetLayer(9);
  Rigidbody& ghost = BodyBox("Ghost", {0, 1, 0});
  ghost.gameObject().SetLayer(8);
  Rigidbody& solid = BodyBox("Solid", {3, 1, 0});
  physics.SetLayerCollision(8, 9, false);
  // Set as (8, 9) and asked as (9, 8): a layer pair has no order. The second box, on neither
  // layer, shows that the ground still holds others up.
  EXPECT_FALSE(physics.LayersCollide(9, 8));
  Step(60);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, LayerChangeTakesEffectForABodyAlreadyResting) {
  SceneObject& ground = Ground(0);
  ground.SetLayer(9);
  physics.SetLayerCollision(12, 9, false);
  Rigidbody& litter = BodyBox("Litter", {0, 0.5f, 0});
  Step(30);
  EXPECT_NEAR(litter.transform().position().y, 0.5f, 0.02f);
  // The box already touches the ground here, so the existing contact has to be dropped too, not
  // just new pairs filtered.
  litter.gameObject().SetLayer(12);
  Step(30);
  EXPECT_LT(litter.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
  Rigidbody& box = BodyBox("Box", {0, 0, 0});
  box.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  box.SetVelocity({1, 1, 0});
  box.AddTorque({0, 0, 50}, ForceMode::Impulse);
  Step(10);
  EXPECT_NEAR(box.transform().position().x, 0.2f, 1e-3f);
  // Gravity and the upward speed of 1 both act on the frozen axis, and still y has to stay exactly
  // 0, not near it.
  EXPECT_EQ(box.transform().position().y, 0.0f);
  EXPECT_NEAR(glm::length(box.angularVelocity()), 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, DragSlowsLikeOneOverOnePlusDragTimesStep) {
  Rigidbody& box = BodyBox("Box", {0, 0, 0});
  box.SetUseGravity(false);
  box.SetDrag(2.0f);
  box.SetVelocity({1, 0, 0});
  Step();
  // The tolerance is tight enough to tell this formula from its neighbours: 1 / 1.04 is 0.96154,
  // while exp(-0.04) is 0.96079 and 1 - 0.04 is 0.96.
  EXPECT_NEAR(box.velocity().x, 1.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
}

// Drops a pile of boxes and hashes the final poses.
uint64_t SettledPileHash(uint64_t seed) {
  // The engine must be made before the first Random::Range call, because its seed decides the
  // values drawn below.
  Engine engine(seed);
  Scene& scene = engine.activeScene();
  SceneObject& ground = SceneObject::Create("Ground", scene);
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
  std::vector<Transform*> boxes;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = SceneObject::Create("Box" + std::to_string(i), scene);
    // Values in a brace list are evaluated from left to right, so x is drawn before z with any
    // compiler. The 0.6 spacing leaves a gap of 0.1 between boxes 0.5 high, and turning them about
    // the vertical axis keeps it.
    o.transform().SetPosition({Random::Range(-1.0f, 1.0f), 1.0f + i * 0.6f, Random::Range(-1.0f, 1.0f)});
    o.transform().SetEulerAngles({0, Random::Range(0.0f, 90.0f), 0});
    o.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    o.AddComponent<Rigidbody>();
    boxes.push_back(&o.transform());
  }
  engine.Run(300, 0.02);
  uint64_t hash = 1469598103934665603ull;
  // The boxes are visited in creation order. The hash depends on order, so a different one would
  // change the result for equal poses.
  for (Transform* t : boxes) {
    glm::vec3 p = t->position();
    glm::quat q = t->rotation();
    float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    unsigned char bytes[sizeof(values)];
    // Copying the raw bytes makes the comparison bitwise: even 0.0 and -0.0 count as different.
    // The multiplication below wraps on overflow, which is well defined for unsigned numbers.
    std::memcpy(bytes, values, sizeof(values));
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

TEST(PhysicsDeterminism, SameSceneSameStepsSamePoses) {
  EXPECT_EQ(SettledPileHash(7), SettledPileHash(7));
  EXPECT_NE(SettledPileHash(7), SettledPileHash(8));
}

}  // namespace
}  // namespace Platform::testing

namespace Platform::testing {
namespace {

TEST_F(PhysicsTest, NonFiniteTransformsAreReportedOnceAndIgnored) {
  // The capture has to exist before the first bad transform is stepped, or its warning would be
  // missed.
  LogCapture capture;
  // NaN is unequal even to itself, so a plain test for a changed position would see a change at
  // each step. The five steps after each bad write check that this does not repeat the warning.
  const float nan = std::nanf("");
  Ground(0);
  SceneObject& wall = StaticBox("Wall", {0, 0, 5});
  Rigidbody& box = BodyBox("Box", {0, 2, 0});
  Step(2);
  wall.transform().SetPosition({nan, 0, 5});
  box.transform().SetPosition({0, nan, 0});
  Step(5);
  SceneObject& born = StaticBox("BornBroken", {nan, nan, nan});
  born.transform().SetLocalScale({nan, 1, 1});
  Step(5);
  // One warning each for the wall, the box and the object born broken, although the last has both
  // a bad position and a bad scale.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "not a finite number"), 3);
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10)) << "the wall keeps its last good pose";
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10));
  box.transform().SetPosition({0, 3, 0});  // good again: honoured (it keeps falling from there)
  Step();
  // The tolerance covers the speed the box has gathered: after 13 steps of falling it moves about
  // 0.05 m in this one.
  EXPECT_NEAR(box.position().y, 3.0f, 0.1f);
}

}  // namespace
}  // namespace Platform::testing
