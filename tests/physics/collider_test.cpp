/*
 * Checks that a collider's size, centre, scale or mesh ends up as the shape that bodies rest on
 * and rays hit. Most tests set up a shape, step the world, then compare a resting height or a
 * ray's hit point with the geometry. Grid supplies a flat mesh and HeightUnder measures a surface
 * from above. Further tests feed in broken meshes, sizes, masses and layer settings, and count the
 * warnings or errors that result. The last one sets fields by name through the type registry, as
 * templates do.
 */
#include "physics_fixture.h"

#include <cmath>

#include "platform/log.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/type_registry.h"

namespace Platform::testing {
namespace {

// A flat 2 x 2 grid of quads on y = 0, facing up, four units wide.
struct Grid {
  // Nine points, stored row by row along x, so the point at column x and row z has index z * 3 + x
  // and the centre is index 4.
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  Grid() {
    // The loops run to 2 inclusive because two quads in a row need three points; the coordinates
    // come out as -2, 0 and 2.
    for (int z = 0; z <= 2; ++z)
      for (int x = 0; x <= 2; ++x) vertices.push_back({x * 2.0f - 2.0f, 0, z * 2.0f - 2.0f});
    for (uint32_t z = 0; z < 2; ++z)
      for (uint32_t x = 0; x < 2; ++x) {
        // The first corner of the quad. Adding 1 moves along x and adding 3 moves to the next row:
        // the last quad starts at 4 and gives the triangles 4, 5, 7 and 5, 8, 7.
        uint32_t i = z * 3 + x;
        // cross(v2 - v0, v1 - v0) points up: the faces are seen from above.
        indices.insert(indices.end(), {i, i + 1, i + 3, i + 1, i + 4, i + 3});
      }
  }
};

// Returns the height of the first surface below y = 10 at this point, or nothing on a miss.
// Callers check for a hit before reading the value, since reading an empty optional is undefined.
std::optional<float> HeightUnder(float x, float z) {
  auto hit = Physics::Raycast(Ray{{x, 10, z}, {0, -1, 0}}, 50, Physics::kAllLayers);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

TEST_F(PhysicsTest, MeshColliderFollowsItsMeshAfterARefresh) {
  Grid grid;
  SceneObject& ground = Object("Deformable", {0, 0, 0});
  auto& mesh = ground.AddComponent<MeshCollider>();
  mesh.SetMesh(grid.vertices, grid.indices);
  // No step comes between SetMesh and the ray, so a query has to see a newly set mesh by itself.
  ASSERT_TRUE(HeightUnder(0.5f, 0.5f));
  EXPECT_NEAR(*HeightUnder(0.5f, 0.5f), 0.0f, 1e-4f);

  // Squash the centre vertex down, as the peeling deformer does.
  mesh.mutableVertices()[4].y = -1.0f;
  EXPECT_NEAR(*HeightUnder(0, 0), 0.0f, 1e-4f) << "unchanged until marked dirty";
  mesh.MarkDirty();
  EXPECT_NEAR(*HeightUnder(0, 0), -1.0f, 1e-4f);

  // New arrays: a plateau at y = 2.
  for (auto& v : grid.vertices) v.y = 2.0f;
  mesh.SetMesh(grid.vertices, grid.indices);
  mesh.Refresh();
  // This spot lies away from the centre vertex lowered before, so a height of 2 shows that the
  // whole surface was replaced.
  EXPECT_NEAR(*HeightUnder(-1.5f, 1.5f), 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, MeshColliderFollowsTheDeformedMeshOfItsFilter) {
  SceneObject& ground = Object("Deformable", {0, 0, 0});
  auto& filter = ground.AddComponent<MeshFilter>();
  filter.SetSharedMesh(MeshGen::Plane({4, 4}, 2, 2));
  // The shared mesh is kept before the filter makes its own copy, so the end of the test can show
  // that the original was not altered.
  std::shared_ptr<Mesh> asset = filter.sharedMesh();
  // No mesh is set on the collider; it has to take the one from the filter beside it.
  ground.AddComponent<MeshCollider>();
  Step();
  ASSERT_TRUE(HeightUnder(0.5f, 0.5f));
  EXPECT_NEAR(*HeightUnder(0.5f, 0.5f), 0.0f, 1e-4f);

  // A deformer squashes the object's own copy of the mesh; the asset stays flat.
  Mesh& own = filter.mesh();
  std::vector<glm::vec3> squashed = own.vertices();
  for (auto& v : squashed) v.y = -0.5f;
  // Here the filter's mesh changes and the collider is not told. The following step has to notice
  // it and rebuild the shape.
  own.SetVertices(squashed);
  Step();
  EXPECT_NEAR(*HeightUnder(0.5f, 0.5f), -0.5f, 1e-4f);
  EXPECT_EQ(asset->vertices()[0].y, 0.0f);
}

TEST_F(PhysicsTest, MeshIsHitFromItsFrontOnly) {
  Grid grid;
  Object("Floor", {0, 0, 0}).AddComponent<MeshCollider>().SetMesh(grid.vertices, grid.indices);
  EXPECT_TRUE(Physics::Raycast(Ray{{0.5f, 1, 0.5f}, {0, -1, 0}}, 5));
  // The same spot as above, from below: the ray meets the back of the triangle and passes through.
  EXPECT_FALSE(Physics::Raycast(Ray{{0.5f, -1, 0.5f}, {0, 1, 0}}, 5));
}

TEST_F(PhysicsTest, DynamicBodyRestsOnAMeshAndAMeshBodyUsesItsHull) {
  Grid grid;
  Object("Floor", {0, 0, 0}).AddComponent<MeshCollider>().SetMesh(grid.vertices, grid.indices);
  Rigidbody& ball = Object("Ball", {0.3f, 2, 0.3f}).AddComponent<Rigidbody>();
  ball.gameObject().AddComponent<SphereCollider>().SetRadius(0.5f);
  // A tetrahedron-ish mesh on a dynamic body: collides as its convex hull.
  SceneObject& rock = Object("Rock", {-1.2f, 2, -1.2f});
  auto& rockMesh = rock.AddComponent<MeshCollider>();
  // The base points lie at local y = 0, so the rock's own origin comes to rest at height 0. The
  // frozen rotation keeps it standing on that base.
  rockMesh.SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 0.6f, 0}}, {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
  rock.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  Step(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rock.transform().position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsTest, ConvexMeshTriggerReportsEnters) {
  SceneObject& mouth = Object("Mouth", {0, 0, 0});
  auto& mesh = mouth.AddComponent<MeshCollider>();
  mesh.SetMesh({{-1, -1, -1}, {1, -1, -1}, {0, -1, 1}, {0, 1, 0}}, {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
  mesh.SetIsTrigger(true);
  Listen(mouth);
  Rigidbody& litter = BodyBox("Litter", {0, 5, 0}, false, glm::vec3(0.2f));
  // 60 steps are a fall of about 7.2 m, from 5 to -2.2, right through the shape. The box overlaps
  // it for several steps, but the journal must hold one entry.
  Step(60);
  EXPECT_EQ(TakeJournal(), (Lines{"Mouth < Litter"}));
  EXPECT_LT(litter.transform().position().y, -2.0f);  // a trigger stops nothing
}

TEST_F(PhysicsTest, MeshWithoutTrianglesCollidesWithNothing) {
  LogCapture capture;
  SceneObject& empty = Object("Empty", {0, 0, 0});
  auto& mesh = empty.AddComponent<MeshCollider>();
  // Stepped with no mesh set at all, and again below with empty arrays. Both must be accepted
  // without building a shape.
  Step();
  mesh.SetMesh({}, {});
  Step();
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 50));
  // The collider is still registered, but with nothing to collide with it has no object in the
  // physics world.
  EXPECT_EQ(physics.colliderCount(), 1);
  EXPECT_EQ(physics.worldObjectCount(), 0);
  mesh.SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 5});  // an index past the end
  Step();
  // One warning in total for the three states, so the steps with no mesh or an empty one add none
  // beside the bad index.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "MeshCollider on 'Empty'"), 1);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, 50));
  // As a dynamic body's only collider: a point mass that falls.
  Rigidbody& body = empty.AddComponent<Rigidbody>();
  Step(5);
  // The body must still get a usable mass without a shape. Five steps of free fall are about 0.06
  // m.
  EXPECT_LT(body.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, BadTrianglesAreLeftOutAndTheRestStillCollides) {
  LogCapture capture;
  Grid grid;
  std::vector<uint32_t> indices = grid.indices;
  // The grid's 24 indices divide evenly by three, so 0, 1, 99 forms a triangle of its own and 7 is
  // left over. The good triangles before them keep their grouping.
  indices.insert(indices.end(), {0, 1, 99, 7});  // a triangle past the end and a stray index
  std::vector<glm::vec3> vertices = grid.vertices;
  // This point gets index 9, which no triangle uses, so it must not spoil the bounds or the shape
  // of the rest.
  vertices.push_back({std::nanf(""), 0, 0});
  Object("Floor", {0, 0, 0}).AddComponent<MeshCollider>().SetMesh(vertices, indices);
  // Three faults in one mesh are reported together in a single warning.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  ASSERT_TRUE(HeightUnder(0.5f, 0.5f));
  EXPECT_NEAR(*HeightUnder(0.5f, 0.5f), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ShapesRestWhereTheirSizeSaysAndDegenerateOnesStayTiny) {
  LogCapture capture;
  Ground(0);
  struct Row {
    const char* name;
    std::function<void(SceneObject&)> add;
    float restY;  // where its centre comes to rest
  };
  // The resting height is half the shape's vertical extent. A negative size counts as its absolute
  // value, and a zero size still has to stop at the ground instead of falling through.
  const Row rows[] = {
      {"NegativeBox", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize({-1, -1, -1}); }, 0.5f},
      {"FlatBox", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize({1, 0, 1}); }, 0.0f},
      {"NegativeSphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(-0.5f); }, 0.5f},
      {"ZeroSphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0); }, 0.0f},
      {"Capsule",
       [](SceneObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetRadius(0.25f);
         // The height includes both round ends: 2 in total puts the centre at 1.0, not at 1.25.
         c.SetHeight(2);
       },
       1.0f},
      {"LyingCapsule",
       [](SceneObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetRadius(0.25f);
         // Direction 0 lays the capsule along x, so its radius alone decides how high it rests.
         c.SetDirection(0);
       },
       0.25f},
      {"ScaledSphere",
       [](SceneObject& o) {
         o.transform().SetLocalScale({1, 2, -1});  // the largest axis, sign ignored
         o.AddComponent<SphereCollider>().SetRadius(0.5f);
       },
       1.0f},
      {"ShortCapsule",
       [](SceneObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetRadius(0.5f);
         c.SetHeight(0.2f);  // shorter than its diameter: a ball
       },
       0.5f},
  };
  std::vector<Rigidbody*> bodies;
  float x = -14;
  for (const Row& row : rows) {
    // The bodies stand 3 apart, from x = -11 to 10, so none of them touches its neighbour.
    SceneObject& o = Object(row.name, {x += 3, 2, 0});
    row.add(o);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    // A capsule on its round end would fall over, and its centre would end up at its radius
    // instead of half its height.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    bodies.push_back(&body);
  }
  bodies[0]->SetMass(0);   // raised to the least mass, with a warning
  bodies[1]->SetMass(-3);
  Step(150);
  // The first two bodies are checked along with the others, so an invalid mass must not keep a
  // body from falling and resting normally.
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_NEAR(bodies[i]->transform().position().y, rows[i].restY, 0.03f) << rows[i].name;
  EXPECT_EQ(capture.Count(LogLevel::Warning, "mass"), 2);
  EXPECT_GT(bodies[0]->mass(), 0.0f);
}

TEST_F(PhysicsTest, ScaleSizesTheShape) {
  Ground(0);
  Rigidbody& box = BodyBox("Box", {0, 3, 0});
  // The scale is set on a body that already exists, so the shape has to be rebuilt: height 2 rests
  // at 1.0.
  box.transform().SetLocalScale({1, 2, 1});
  Step(150);
  EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);
  box.transform().SetLocalScale({1, 4, 1});  // grows while resting: pushed up out of the ground
  // At height 4 and centre 1 the box reaches 1 m into the ground. It needs these 2 s to be pushed
  // out and to settle at 2.0.
  Step(100);
  EXPECT_NEAR(box.transform().position().y, 2.0f, 0.05f);
}

TEST_F(PhysicsTest, CenterOffsetsTheShape) {
  SceneObject& o = StaticBox("Offset", {0, 0, 0});
  // The shape is moved to z = 5 while the object stays at the origin, so the ray meets its near
  // face at 5 - 0.5 = 4.5.
  o.GetComponent<BoxCollider>()->SetCenter({0, 0, 5});
  auto hit = Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 50);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, CollisionMatrixFromJsonAppliesGoodEntriesAndNamesEachBadOne) {
  LogCapture capture;
  nlohmann::json config = nlohmann::json::parse(R"({
    "layers": {"Default": 0, "DragDrop": 8, "Details": 10, "Broken": 40},
    "ignoreCollisions": [["Default", "DragDrop"], [10, 12], ["DragDrop", "Nowhere"], ["Default"], 7]
  })");
  // False means that something was wrong, not that nothing was applied: the two good pairs, one
  // given by name and one by number, still take effect.
  EXPECT_FALSE(physics.SetCollisionMatrix(config, "layers.json"));
  EXPECT_FALSE(physics.LayersCollide(0, 8));
  EXPECT_FALSE(physics.LayersCollide(12, 10));
  EXPECT_TRUE(physics.LayersCollide(0, 10));
  EXPECT_TRUE(physics.LayersCollide(8, 8));
  // The four errors are the layer number 40, the unknown name, the list with a single entry, and
  // the 7 that is not a pair.
  EXPECT_EQ(capture.Count(LogLevel::Error, "layers.json: "), 4);
  EXPECT_TRUE(capture.Contains("layers.Broken"));
  EXPECT_TRUE(capture.Contains("ignoreCollisions[2]: unknown layer \"Nowhere\""));
  EXPECT_TRUE(capture.Contains("ignoreCollisions[3]"));
  EXPECT_TRUE(capture.Contains("ignoreCollisions[4]"));

  capture.Clear();
  EXPECT_FALSE(physics.SetCollisionMatrix(nlohmann::json::array(), "layers.json"));
  // The pair 0 and 8 was ignored after the first call, so this also shows that a call starts
  // afresh and does not add to the earlier settings.
  EXPECT_TRUE(physics.LayersCollide(0, 8)) << "a broken file leaves every layer colliding";
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  // An empty object is valid: leaving out both sections is not an error.
  EXPECT_TRUE(physics.SetCollisionMatrix(nlohmann::json::object(), "layers.json"));
}

}  // namespace
}  // namespace Platform::testing

namespace Platform::testing {
namespace {

TEST_F(PhysicsTest, TemplatesSetColliderAndBodyFieldsByName) {
  SceneObject& o = Object("FromTemplate", {0, 5, 0});
  NullFieldContext context;
  // Follows the path by which a template sets a value: find the type, find its field, then pass
  // the JSON to the field's setter. A failed ASSERT leaves just this lambda, and the test goes on
  // after it.
  auto set = [&](Component& c, const char* type, const char* field, const nlohmann::json& value) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    ASSERT_NE(info, nullptr) << type;
    const FieldInfo* f = info->FindField(field);
    ASSERT_NE(f, nullptr) << type << "." << field;
    f->set(c, value, context);
  };
  const TypeInfo* boxType = TypeRegistry::Instance().Find("BoxCollider");
  // Checked before use, because Find gives null for an unknown name and the create function is
  // called on the next line.
  ASSERT_TRUE(boxType && boxType->create);
  Component& box = o.AddComponent(boxType->create());
  set(box, "BoxCollider", "size", {2, 1, 2});
  set(box, "BoxCollider", "isTrigger", true);
  set(box, "BoxCollider", "center", {0, 1, 0});
  Component& body = o.AddComponent(TypeRegistry::Instance().Find("Rigidbody")->create());
  set(body, "Rigidbody", "isKinematic", true);
  set(body, "Rigidbody", "constraints", "FreezeRotation");
  set(body, "Rigidbody", "mass", 3);
  // The casts rely on the registry having made exactly the types asked for by name; the registry
  // hands them over as plain Component.
  auto& b = static_cast<BoxCollider&>(box);
  auto& r = static_cast<Rigidbody&>(body);
  EXPECT_EQ(b.size(), glm::vec3(2, 1, 2));
  EXPECT_TRUE(b.isTrigger());
  EXPECT_EQ(b.center(), glm::vec3(0, 1, 0));
  EXPECT_TRUE(r.isKinematic());
  EXPECT_EQ(r.constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(r.mass(), 3.0f);
  // For these types it is enough that they are registered; their fields are not set here.
  for (const char* type : {"SphereCollider", "CapsuleCollider", "MeshCollider"})
    EXPECT_NE(TypeRegistry::Instance().Find(type), nullptr) << type;
}

}  // namespace
}  // namespace Platform::testing
