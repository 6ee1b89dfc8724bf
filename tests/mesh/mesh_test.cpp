/*
 * Checks that Mesh keeps its vertex, index and attribute arrays consistent, and that MeshFilter
 * separates a mesh shared between objects from one object's private copy. The Mesh tests start
 * from a small hand-built mesh, call setters or recompute methods, and compare normals, bounds and
 * the version counter with values worked out by hand. The MeshFilter tests run on a fixture where
 * two filters point at one asset, so an edit that leaks through one filter shows up in the asset
 * or in the other. The last test assigns meshes through the type registry with JSON values instead
 * of the typed setter.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_library.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

// One triangle in the XZ plane wound to face +Y (counter-clockwise seen from above).
std::shared_ptr<Mesh> UpTriangle() {
  auto m = std::make_shared<Mesh>("tri");
  // The edges from vertex 0 are (1,0,0) and (0,0,1). Their cross product in that order is
  // (0,-1,0), so a +Y face means the normal is cross(second edge, first edge).
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  m->SetTriangles({0, 1, 2});
  return m;
}

TEST(MeshTest, RecomputedNormalsFollowTheWinding) {
  auto m = UpTriangle();
  m->RecomputeNormals();
  for (const glm::vec3& n : m->normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
  m->SetTriangles({0, 2, 1});
  m->RecomputeNormals();
  for (const glm::vec3& n : m->normals()) EXPECT_EQ(n, glm::vec3(0, -1, 0));
}

TEST(MeshTest, SharedVerticesAverageTheirFacesByArea) {
  // A roof: a big face toward +Y (area 2) and a small one toward -X (area 0.5) share the edge
  // along Z at the origin.
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, {0, -1, 0}});
  m.SetTriangles({0, 2, 1,   // facing +Y, area 1
                  0, 1, 3}); // facing -X, area 0.5
  m.RecomputeNormals();
  // Vertices 0 and 1 belong to both faces, so they get 1 * (0,1,0) + 0.5 * (-1,0,0), which
  // normalizes to about (-0.447, 0.894, 0). An unweighted average would give x and y the same
  // size.
  glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
  EXPECT_NEAR(glm::distance(m.normals()[0], expected), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(m.normals()[1], expected), 0.0f, 1e-6f);
  EXPECT_EQ(m.normals()[2], glm::vec3(0, 1, 0));
  EXPECT_EQ(m.normals()[3], glm::vec3(-1, 0, 0));
}

TEST(MeshTest, EmptyMeshRecomputesWithoutTrouble) {
  Mesh m("empty");
  m.RecomputeNormals();
  m.RecomputeBounds();
  EXPECT_TRUE(m.normals().empty());
  EXPECT_EQ(m.bounds(), Bounds());
  // A vertex no triangle uses still gets a unit normal.
  m.SetVertices({{1, 2, 3}});
  m.RecomputeNormals();
  EXPECT_EQ(m.normals()[0], glm::vec3(0, 1, 0));
  // RecomputeBounds is not called after SetVertices here, so the box has to follow the new vertex
  // without it.
  EXPECT_EQ(m.bounds(), Bounds({1, 2, 3}, {0, 0, 0}));
}

TEST(MeshTest, SettersRefuseWhatWouldBreakTheMeshAndSayWhichMesh) {
  LogCapture log;
  auto m = UpTriangle();
  uint64_t before = m->version();
  EXPECT_FALSE(m->SetTriangles({0, 1, 3}));       // index out of range
  EXPECT_FALSE(m->SetTriangles({0, 1}));          // not whole triangles
  EXPECT_FALSE(m->SetVertices({{0, 0, 0}}));      // the triangle still uses 1 and 2
  EXPECT_FALSE(m->SetNormals({{0, 1, 0}}));       // wrong length
  EXPECT_FALSE(m->SetUVs({{0, 0}, {1, 1}}));
  EXPECT_EQ(log.Count(LogLevel::Error, "mesh 'tri'"), 5);
  // A refused call must leave nothing half applied, and an unchanged version tells users of the
  // mesh that there is nothing new to pick up.
  EXPECT_EQ(m->version(), before);
  EXPECT_EQ(m->triangles(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(m->vertexCount(), 3);
}

TEST(MeshTest, EveryChangeBumpsTheVersion) {
  auto m = UpTriangle();
  // The changes run in order on one mesh, so the attribute arrays carry three entries to match its
  // three vertices, and Clear has to come last.
  std::vector<std::function<void()>> changes = {
      [&] { m->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}); },
      [&] { m->RecomputeNormals(); },
      [&] { m->SetUVs({{0, 0}, {1, 0}, {0, 1}}); },
      [&] { m->SetColors({glm::vec4(1), glm::vec4(1), glm::vec4(1)}); },
      [&] { m->SetTriangles({0, 2, 1}); },
      [&] { m->RecomputeBounds(); },
      [&] { m->Clear(); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    uint64_t before = m->version();
    changes[i]();
    EXPECT_GT(m->version(), before) << "change " << i;
  }
}

TEST(MeshTest, GrowingTheVertexArrayKeepsAttributesInStep) {
  auto m = UpTriangle();
  m->RecomputeNormals();
  m->SetUVs({{0, 0}, {1, 0}, {0, 1}});
  // Going from 3 to 4 vertices extends the attributes that were set, while colours, which were
  // never set, stay empty instead of being filled in.
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}});
  EXPECT_EQ(m->normals().size(), 4u);
  EXPECT_EQ(m->uv().size(), 4u);
  EXPECT_TRUE(m->colors().empty());
  EXPECT_EQ(m->bounds().max(), glm::vec3(5, 5, 5));
}

class MeshFilterTest : public ::testing::Test {
 protected:
  Engine engine;
  std::shared_ptr<Mesh> asset = MeshGen::Plane({1, 1}, 1, 1);
  // Both initializers use engine, so engine must stay declared above them.
  MeshFilter& a = SceneObject::Create("A", engine.activeScene()).AddComponent<MeshFilter>();
  MeshFilter& b = SceneObject::Create("B", engine.activeScene()).AddComponent<MeshFilter>();
  void SetUp() override {
    a.SetSharedMesh(asset);
    b.SetSharedMesh(asset);
  }
};

TEST_F(MeshFilterTest, EditingTheInstanceLeavesTheSharedMeshAlone) {
  const std::vector<glm::vec3> original = asset->vertices();
  uint64_t assetVersion = asset->version();

  Mesh& own = a.mesh();
  // auto makes a copy here, so the mesh changes through SetVertices and not behind its back.
  auto squashed = own.vertices();
  for (auto& v : squashed) v.y = -1;
  own.SetVertices(squashed);

  EXPECT_EQ(asset->vertices(), original);
  EXPECT_EQ(asset->version(), assetVersion);
  EXPECT_EQ(b.sharedMesh(), asset);
  EXPECT_NE(a.sharedMesh(), asset);  // the object now draws and collides with its own
  EXPECT_EQ(a.sharedMesh().get(), &own);
  EXPECT_EQ(&a.mesh(), &own);        // one copy, not one per call
  EXPECT_EQ(own.vertices()[0].y, -1);
}

TEST_F(MeshFilterTest, SettingASharedMeshDropsTheInstance) {
  // Called for its side effect: the first mesh() call creates the private copy that SetSharedMesh
  // must then drop.
  a.mesh();
  ASSERT_TRUE(a.hasInstance());
  auto other = MeshGen::Box();
  a.SetSharedMesh(other);
  EXPECT_FALSE(a.hasInstance());
  EXPECT_EQ(a.sharedMesh(), other);
  EXPECT_NE(&a.mesh(), other.get());
}

TEST_F(MeshFilterTest, MeshOfAnEmptyFilterIsAnEmptyInstance) {
  MeshFilter& empty = SceneObject::Create("E", engine.activeScene()).AddComponent<MeshFilter>();
  EXPECT_EQ(empty.mesh().vertexCount(), 0);
  EXPECT_TRUE(empty.hasInstance());
}

TEST_F(MeshFilterTest, TemplateFieldNamesALibraryMeshOrAGenerator) {
  const FieldInfo* field = TypeRegistry::Instance().Find("MeshFilter")->FindField("mesh");
  ASSERT_NE(field, nullptr);
  NullFieldContext ctx;
  field->set(a, "Cube", ctx);
  EXPECT_EQ(a.sharedMesh(), engine.System<MeshLibrary>().Find("Cube"));
  // 6 faces with 4 corners each: corners are not shared between faces, so each face can keep a
  // flat normal.
  EXPECT_EQ(a.sharedMesh()->vertexCount(), 24);

  nlohmann::json grass = {{"generator", "GrassBlades"}, {"bladeCount", 3}};
  field->set(a, grass, ctx);
  field->set(b, grass, ctx);
  EXPECT_EQ(a.sharedMesh(), b.sharedMesh());  // one description, one shared mesh

  EXPECT_THROW(field->set(a, "Teapot", ctx), FieldError);
  EXPECT_THROW(field->set(a, 3, ctx), FieldError);
  field->set(a, nullptr, ctx);
  EXPECT_EQ(a.sharedMesh(), nullptr);
}

}  // namespace
}  // namespace Platform
