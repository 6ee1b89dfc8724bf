// One physics step of a busy scene through our wrapper, beside the same scene on raw Bullet in
// the same process: 300 dynamic boxes piled in a walled pen, 50 static triggers among them,
// 20 rays cast down through the pile per step. (Boxes, because balls never stop rolling
// without rolling friction, so a pile with balls never sleeps.)
//
//   Wrapper/Awake   PhysicsWorld::Step + 20 Physics::Raycast, bodies kept awake
//   Raw/Awake       stepSimulation + trigger enters from the contact manifolds + 20 rayTests
//                   + reading the moving bodies' poses (what any integration must do)
//   RawPhysicsOnly/Awake  raw, without the triggers and their tests: the floor under both
//   Wrapper/Asleep  the same after the pile has settled and fallen asleep
//   Raw/Asleep      likewise
//
// Both worlds are tuned alike: static boxes are not refreshed every step, triggers do not
// push, the same damping and sleep thresholds. The goal: Wrapper/Awake within 1.05x of
// Raw/Awake, and Wrapper/Asleep at most a quarter of Wrapper/Awake.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"

using namespace Platform;

namespace {

constexpr int kBodies = 300;
constexpr int kTriggers = 50;
constexpr int kRays = 20;
constexpr float kHalf = 0.25f;      // body half size / radius
constexpr float kPen = 4.0f;        // the pen's half width
constexpr int kWarmupSteps = 120;   // the pile forms
constexpr int kSettleSteps = 3000;  // at most, until every body sleeps

// Fills layers of 100 bodies, ten by ten, at a 0.6 pitch; the boxes are 0.5 wide, so none overlap
// at the start. Higher layers shift sideways and later rows sit slightly higher, so the stacks are
// not perfectly aligned. For i = 237 the layer is 2, row 3, column 7, giving (1.6, 1.73, -0.9).
glm::vec3 BodyStart(int i) {
  int layer = i / 100, row = (i % 100) / 10, column = i % 10;
  return {-2.7f + column * 0.6f + 0.05f * layer, 0.5f + layer * 0.6f + 0.01f * row, -2.7f + row * 0.6f};
}
// Rows of ten along x, with alternate rows at heights 0.4 and 0.7. For i = 23 the row is 2 and the
// column 3, giving (-1.02, 0.4, -0.1).
glm::vec3 TriggerAt(int i) { return {-3.0f + (i % 10) * 0.66f, 0.4f + 0.3f * (i / 10 % 2), -2.5f + (i / 10) * 1.2f}; }
// A grid of five columns by four rows for kRays = 20, covering -3 to 3 on both axes and so inside
// the pen.
glm::vec3 RayOrigin(int i) { return {-3.0f + (i % 5) * 1.5f, 10.0f, -3.0f + (i / 5) * 2.0f}; }

struct Wall {
  glm::vec3 position, size;
};
// The floor's top is at y = 0. The side walls are 1 thick and centred half a unit beyond kPen,
// which puts their inner faces exactly at 4; their length of 10 closes the corners.
const Wall kWalls[] = {
    {{0, -0.5f, 0}, {40, 1, 40}},
    {{-kPen - 0.5f, 2, 0}, {1, 4, 2 * kPen + 2}},
    {{kPen + 0.5f, 2, 0}, {1, 4, 2 * kPen + 2}},
    {{0, 2, -kPen - 0.5f}, {2 * kPen + 2, 4, 1}},
    {{0, 2, kPen + 0.5f}, {2 * kPen + 2, 4, 1}},
};

// ---- wrapper --------------------------------------------------------------------------------

class EnterCounter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  int enters = 0;
};

// The engine must be declared before physics, because that reference is initialised from it. The
// body pointers are borrowed from objects created in the engine's scene.
struct WrapperScene {
  Engine engine;
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  std::vector<Rigidbody*> bodies;

  explicit WrapperScene(bool sleep) {
    Log::SetConsoleEnabled(false);
    if (!sleep) physics.SetSleepThresholds(0, 0);
    Scene& scene = engine.activeScene();
    for (const Wall& w : kWalls) {
      SceneObject& o = SceneObject::Create("Wall", scene);
      o.transform().SetPosition(w.position);
      o.AddComponent<BoxCollider>().SetSize(w.size);
    }
    for (int i = 0; i < kTriggers; ++i) {
      SceneObject& o = SceneObject::Create("Trigger", scene);
      o.transform().SetPosition(TriggerAt(i));
      auto& box = o.AddComponent<BoxCollider>();
      box.SetIsTrigger(true);
      o.AddComponent<EnterCounter>();
    }
    for (int i = 0; i < kBodies; ++i) {
      SceneObject& o = SceneObject::Create("Body", scene);
      o.transform().SetPosition(BodyStart(i));
      // SetSize takes the full edge here, 0.5, where the raw shape below is built from the half
      // size.
      o.AddComponent<BoxCollider>().SetSize(glm::vec3(2 * kHalf));
      bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    // Forming and settling the pile calls physics.Step directly, so no rays are cast until the
    // measured steps.
    for (int i = 0; i < kWarmupSteps; ++i) physics.Step();
    if (sleep)
      for (int i = 0; i < kSettleSteps && !AllAsleep(); ++i) physics.Step();
  }
  bool AllAsleep() const {
    return std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* b) { return b->IsSleeping(); });
  }
  // Each ray adds 0 or 1, so the result is at most kRays. RawScene::Step must cast the same rays
  // for the two timings to be comparable.
  int Step() {
    physics.Step();
    int hits = 0;
    for (int r = 0; r < kRays; ++r)
      hits += Physics::Raycast(Ray{RayOrigin(r), {0, -1, 0}}, 20.0f, Physics::kAllLayers).has_value();
    return hits;
  }
};

// ---- raw Bullet -----------------------------------------------------------------------------

btScalar Damping(float drag) { return drag > 0 ? btScalar(1.0 - std::pow(1.0 + drag * 0.02, -1.0 / 0.02)) : 0; }

// The world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so they
// are declared before it and outlive it. Shapes are likewise only pointed to by their objects,
// which is why this struct owns them.
struct RawScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape bodyBox{btVector3(kHalf, kHalf, kHalf)};
  // Bullet takes half extents, so this is a cube of side 1. The wrapper's triggers keep their
  // collider's default size, and the two must agree for a fair comparison.
  btBoxShape triggerBox{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btBoxShape>> wallShapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btVector3> positions;
  std::vector<btQuaternion> rotations;
  // Pairs of object addresses, smaller first. Only previous carries meaning from one step to the
  // next; the other two are refilled by every Step.
  std::vector<std::pair<uintptr_t, uintptr_t>> overlaps, previous, enters;
  int enterCount = 0;

  explicit RawScene(bool sleep, bool triggers = true) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // With this off, Bullet refreshes bounds for active objects only. A new collision object
    // starts active, so the walls and triggers are also forced to ISLAND_SLEEPING below; without
    // that they would still be refreshed.
    world.setForceUpdateAllAabbs(false);
    for (const Wall& w : kWalls) {
      wallShapes.push_back(std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(wallShapes.back().get());
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(w.position.x, w.position.y, w.position.z)));
      o->forceActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(o.get());
      statics.push_back(std::move(o));
    }
    for (int i = 0; i < (triggers ? kTriggers : 0); ++i) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&triggerBox);
      glm::vec3 p = TriggerAt(i);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // setCollisionFlags replaces the whole set, so the static flag has to be given again beside
      // the no-response one.
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      o->forceActivationState(ISLAND_SLEEPING);
      o->setUserIndex(1);  // a trigger
      world.addCollisionObject(o.get());
      statics.push_back(std::move(o));
    }
    for (int i = 0; i < kBodies; ++i) {
      btCollisionShape* shape = &bodyBox;
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
      glm::vec3 p = BodyStart(i);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      auto body = std::make_unique<btRigidBody>(info);
      // Damping(0.05) is 1 - 1.001^-50, about 0.0488. Bullet scales velocity by (1 - damping)^dt,
      // so a 0.02 step divides the spin by 1.001, the same as a drag of 0.05 applied once per
      // step.
      body->setDamping(Damping(0), Damping(0.05f));
      // Bullet treats a body as resting only while its speeds are strictly below these limits, so
      // zero keeps it awake.
      body->setSleepingThresholds(sleep ? 0.15f : 0, sleep ? 0.15f : 0);
      // Starts at 1000 so that no body shares the index 1 that marks a trigger.
      body->setUserIndex(i + 1000);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    // Must come before the first Step, which writes into these by index.
    positions.resize(kBodies);
    rotations.resize(kBodies);
    // Rays are left out, but overlaps are still tracked, so previous already holds the standing
    // contacts when measuring begins.
    for (int i = 0; i < kWarmupSteps; ++i) Step(false);
    if (sleep)
      for (int i = 0; i < kSettleSteps && !AllAsleep(); ++i) Step(false);
  }
  bool AllAsleep() const {
    return std::all_of(bodies.begin(), bodies.end(), [](auto& b) { return !b->isActive(); });
  }
  int Step(bool rays = true) {
    // Zero substeps makes Bullet advance by exactly one step of 0.02 s, with no leftover time
    // carried over or poses interpolated.
    world.stepSimulation(0.02f, 0, 0.02f);
    // The bodies have no motion state, so poses are read straight from them. A sleeping body is
    // skipped and keeps its last stored pose.
    for (int i = 0; i < kBodies; ++i)
      if (bodies[i]->isActive()) {
        positions[i] = bodies[i]->getWorldTransform().getOrigin();
        rotations[i] = bodies[i]->getWorldTransform().getRotation();
      }
    // Trigger enters: manifolds between a trigger and a body with a point at or inside contact.
    overlaps.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const btCollisionObject* a = manifold->getBody0();
      const btCollisionObject* b = manifold->getBody1();
      if (a->getUserIndex() != 1 && b->getUserIndex() != 1) continue;
      bool touching = false;
      // A manifold can hold points that are close but still apart, with a positive distance, so
      // its existence alone does not prove a touch.
      for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
        touching = manifold->getContactPoint(p).getDistance() <= 0;
      if (!touching) continue;
      uintptr_t ka = reinterpret_cast<uintptr_t>(a), kb = reinterpret_cast<uintptr_t>(b);
      // Bullet may list the two objects in either order; putting the smaller address first gives a
      // pair the same key in every step.
      overlaps.emplace_back(std::min(ka, kb), std::max(ka, kb));
    }
    // set_difference needs both ranges sorted; previous is sorted because it was this list one
    // step earlier.
    std::sort(overlaps.begin(), overlaps.end());
    enters.clear();
    // Keeps pairs that are new in this step: with previous {A, B} and overlaps {B, C}, only C is
    // an enter, and A is dropped without a report.
    std::set_difference(overlaps.begin(), overlaps.end(), previous.begin(), previous.end(), std::back_inserter(enters));
    enterCount += static_cast<int>(enters.size());
    // Swapping keeps both buffers' capacity, so a steady pile needs no new allocation here.
    previous.swap(overlaps);
    int hits = 0;
    if (rays)
      for (int r = 0; r < kRays; ++r) {
        glm::vec3 o = RayOrigin(r);
        btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 20.0f, o.z);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        world.rayTest(from, to, ray);
        hits += ray.hasHit();
      }
    return hits;
  }
  // Members are destroyed in reverse order, so the bodies and statics would be freed while the
  // world still listed them. They are taken out first.
  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }
};

// Builds the scene outside the timed loop and passes any extra options on to its constructor.
// Scene must offer AllAsleep and a Step that returns the ray hits.
template <class Scene, class... Options>
void RunStep(benchmark::State& state, bool sleep, Options... options) {
  auto scene = std::make_unique<Scene>(sleep, options...);
  // After SkipWithError the loop below runs no iterations, so a pile that is still moving is not
  // reported as an asleep timing.
  if (sleep && !scene->AllAsleep()) state.SkipWithError("the pile did not fall asleep");
  int hits = 0;
  for (auto _ : state) hits += scene->Step();
  benchmark::DoNotOptimize(hits);
  // Divides the total by the iterations, giving hits per step. The floor lies under every ray, so
  // both scenes should show 20; another value means the rays differ.
  state.counters["rayHits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}

void BM_Wrapper_Awake(benchmark::State& state) { RunStep<WrapperScene>(state, false); }
void BM_Raw_Awake(benchmark::State& state) { RunStep<RawScene>(state, false); }
// The second false is RawScene's triggers argument: no trigger objects are created, so every
// manifold fails the index check.
void BM_RawPhysicsOnly_Awake(benchmark::State& state) { RunStep<RawScene>(state, false, false); }
void BM_Wrapper_Asleep(benchmark::State& state) { RunStep<WrapperScene>(state, true); }
void BM_Raw_Asleep(benchmark::State& state) { RunStep<RawScene>(state, true); }

}  // namespace

// Each repetition calls the function again and so rebuilds the pile; only the statistics over the
// seven runs are printed.
BENCHMARK(BM_Wrapper_Awake)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Raw_Awake)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawPhysicsOnly_Awake)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Wrapper_Asleep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Raw_Asleep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
