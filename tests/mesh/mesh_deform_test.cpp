#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/random.h"

namespace Platform {
namespace {

// One brush press: the vertices within `radius` of a point of the ground (in XZ) sink by a
// share of what is left to push.
struct Press {
  std::vector<uint32_t> indices;
  std::vector<glm::vec3> positions;
};

Press PressAt(const Mesh& mesh, glm::vec2 at, float radius, float depth) {
  Press press;
  const auto& v = mesh.vertices();
  for (uint32_t i = 0; i < v.size(); ++i) {
    const float d = glm::distance(glm::vec2(v[i].x, v[i].z), at);
    if (d >= radius) continue;
    press.indices.push_back(i);
    press.positions.push_back(v[i] - glm::vec3(0, depth * (1.0f - d / radius), 0));
  }
  return press;
}

// The meshes a deformer meets: a ground grid, and a box whose corners are split by UV seams.
std::vector<std::shared_ptr<Mesh>> DeformableMeshes() {
  auto ground = MeshGen::Plane({4, 4}, 24, 20);
  ground->RecomputeNormals();
  auto box = MeshGen::Box({2, 2, 2});
  box->RecomputeNormals();
  return {ground, box};
}

// After every random press, the normals equal a full recompute to the bit, the bounds equal a
// full recompute, and every vertex whose position or normal changed lies in the range the mesh
// reports to its mirrors.
TEST(MeshDeformTest, MovedVerticesLeaveNormalsBoundsAndChangesAsAFullRecomputeWould) {
  RandomGenerator random(4242);
  for (const std::shared_ptr<Mesh>& mesh : DeformableMeshes()) {
    SCOPED_TRACE(mesh->name());
    for (int i = 0; i < 60; ++i) {
      SCOPED_TRACE("press " + std::to_string(i));
      Press press;
      if (i % 3 == 2) {
        // Scattered vertices, some listed twice, some pulled up past the top of the box.
        for (int k = 0; k < 5; ++k) {
          const uint32_t index = static_cast<uint32_t>(random.Range(0, mesh->vertexCount()));
          press.indices.push_back(index);
          press.positions.push_back(mesh->vertices()[index] +
                                    glm::vec3(random.Range(-0.3f, 0.3f), random.Range(-0.5f, 1.5f), 0.0f));
        }
        press.indices.push_back(press.indices[0]);
        press.positions.push_back(press.positions[0] + glm::vec3(0.0f, 0.1f, 0.0f));
      } else {
        press = PressAt(*mesh, {random.Range(-2.5f, 2.5f), random.Range(-2.5f, 2.5f)}, random.Range(0.2f, 1.2f),
                        random.Range(0.0f, 0.4f));
      }
      const std::vector<glm::vec3> positionsBefore = mesh->vertices();
      const std::vector<glm::vec3> normalsBefore = mesh->normals();
      const uint64_t version = mesh->version();

      ASSERT_TRUE(mesh->MoveVertices(press.indices, press.positions));

      auto full = mesh->Clone();
      full->RecomputeNormals();
      full->RecomputeBounds();
      ASSERT_EQ(mesh->normals(), full->normals());
      ASSERT_EQ(mesh->bounds(), full->bounds());

      const MeshChanges changes = mesh->ChangesSince(version);
      EXPECT_FALSE(changes.everything);
      EXPECT_FALSE(changes.triangles);
      for (uint32_t v = 0; v < static_cast<uint32_t>(mesh->vertexCount()); ++v)
        if (mesh->vertices()[v] != positionsBefore[v] || mesh->normals()[v] != normalsBefore[v]) {
          ASSERT_GE(v, changes.firstVertex) << "vertex " << v;
          ASSERT_LT(v, changes.endVertex) << "vertex " << v;
        }
    }
  }
}

// The bounds shrink as well as grow: a lone peak pushed back down gives the box its old top.
TEST(MeshDeformTest, BoundsShrinkWhenTheLastVertexOnAFaceMovesIn) {
  auto ground = MeshGen::Plane({2, 2}, 4, 4);
  const Bounds flat = ground->bounds();
  const uint32_t peak[] = {12};
  const glm::vec3 up[] = {ground->vertices()[12] + glm::vec3(0, 3, 0)};
  ASSERT_TRUE(ground->MoveVertices(peak, up));
  EXPECT_EQ(ground->bounds().max().y, flat.max().y + 3.0f);
  const glm::vec3 down[] = {ground->vertices()[12] - glm::vec3(0, 3, 0)};
  ASSERT_TRUE(ground->MoveVertices(peak, down));
  EXPECT_EQ(ground->bounds(), flat);
}

// The box as a plain walk over every vertex finds it, starting from the first vertex.
void PlainBox(const Mesh& mesh, glm::vec3& mn, glm::vec3& mx) {
  mn = mx = mesh.vertices().front();
  for (const glm::vec3& v : mesh.vertices()) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
}

// A mesh large enough for several levels of the box tree, its extreme vertices pulled in one
// after another (each the last on its face, so the box must be found again), with scattered
// moves in between: after every move the box is the plain walk's.
TEST(MeshDeformTest, BoundsReadAfterInwardMovesOfExtremeVerticesAreExact) {
  auto ground = MeshGen::Plane({8, 8}, 80, 80);  // 6,561 vertices
  RandomGenerator random(77);
  std::vector<glm::vec3> start = ground->vertices();
  for (glm::vec3& v : start) v.y = random.Range(-1.0f, 1.0f);
  ASSERT_TRUE(ground->SetVertices(start));
  ground->RecomputeNormals();
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    const auto& v = ground->vertices();
    std::vector<uint32_t> indices;
    std::vector<glm::vec3> positions;
    if (i % 4 == 3) {
      for (int k = 0; k < 20; ++k) {
        const uint32_t index = static_cast<uint32_t>(random.Range(0, ground->vertexCount()));
        indices.push_back(index);
        positions.push_back(v[index] * random.Range(0.5f, 1.2f));
      }
    } else {
      // The vertex on one face (axis i % 3, low or high face by turns), pulled towards the middle.
      const int axis = i % 3;
      const bool high = (i / 3) % 2 == 1;
      uint32_t extreme = 0;
      for (uint32_t k = 1; k < v.size(); ++k)
        if (high ? v[k][axis] > v[extreme][axis] : v[k][axis] < v[extreme][axis]) extreme = k;
      indices.push_back(extreme);
      positions.push_back(v[extreme] * random.Range(0.3f, 0.9f));
    }
    ASSERT_TRUE(ground->MoveVertices(indices, positions));
    glm::vec3 mn, mx;
    PlainBox(*ground, mn, mx);
    ASSERT_EQ(ground->bounds(), Bounds::FromMinMax(mn, mx));
  }
}

// Vertices that are not numbers or are infinite give the box the plain walk gives, to the bit:
// a NaN is passed over unless it is the first vertex's, which the walk keeps.
TEST(MeshDeformTest, BoundsOverNaNAndInfiniteVerticesAreThePlainWalks) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    uint32_t index;
    glm::vec3 position;
  };
  const Case cases[] = {
      {"NaN at the start of a later box", 128, {nan, nan, nan}},
      {"NaN in the middle of a box", 200, {0.5f, nan, 0.5f}},
      {"NaN on the first vertex", 0, {nan, 0.0f, 0.0f}},
      {"infinite vertex", 300, {inf, -inf, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ground = MeshGen::Plane({4, 4}, 30, 30);
    RandomGenerator random(5);
    std::vector<glm::vec3> start = ground->vertices();
    for (glm::vec3& v : start) v.y = random.Range(-1.0f, 1.0f);
    ASSERT_TRUE(ground->SetVertices(start));
    ground->RecomputeNormals();
    const uint32_t index[] = {c.index};
    const glm::vec3 to[] = {c.position};
    ASSERT_TRUE(ground->MoveVertices(index, to));
    // Then the highest and the lowest of the other vertices flattened, so the box is found again.
    uint32_t highest = c.index == 1 ? 2 : 1, lowest = highest;
    const auto& v = ground->vertices();
    for (uint32_t k = 1; k < v.size(); ++k)
      if (k != c.index) {
        if (v[k].y > v[highest].y) highest = k;
        if (v[k].y < v[lowest].y) lowest = k;
      }
    const uint32_t flattened[] = {highest, lowest};
    const glm::vec3 flat[] = {{v[highest].x, 0.0f, v[highest].z}, {v[lowest].x, 0.0f, v[lowest].z}};
    ASSERT_TRUE(ground->MoveVertices(flattened, flat));
    glm::vec3 mn, mx;
    PlainBox(*ground, mn, mx);
    const Bounds plain = Bounds::FromMinMax(mn, mx);
    EXPECT_EQ(std::memcmp(&ground->bounds(), &plain, sizeof(Bounds)), 0)
        << "min " << ground->bounds().min().x << " " << ground->bounds().min().y << " " << ground->bounds().min().z
        << " against " << mn.x << " " << mn.y << " " << mn.z;
    auto rebuilt = ground->Clone();
    rebuilt->RecomputeBounds();
    EXPECT_EQ(std::memcmp(&rebuilt->bounds(), &plain, sizeof(Bounds)), 0);
  }
}

TEST(MeshDeformTest, MovesThatCannotApplyAreRefusedByNameAndChangeNothing) {
  struct Case {
    const char* name;
    std::vector<uint32_t> indices;
    std::vector<glm::vec3> positions;
  };
  const Case cases[] = {
      {"fewer positions than indices", {0, 1}, {{0, 1, 0}}},
      {"index past the last vertex", {0, 25}, {{0, 1, 0}, {0, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto ground = MeshGen::Plane({2, 2}, 4, 4);
    ground->SetName("Ground");
    ground->RecomputeNormals();
    const std::vector<glm::vec3> before = ground->vertices();
    const uint64_t version = ground->version();
    EXPECT_FALSE(ground->MoveVertices(c.indices, c.positions));
    EXPECT_EQ(log.Count(LogLevel::Error, "mesh 'Ground'"), 1);
    EXPECT_EQ(ground->vertices(), before);
    EXPECT_EQ(ground->version(), version);
  }
}

// A mirror learns what it must send again: nothing when current, the triangles when they
// changed, everything when it is older than the changes the mesh remembers.
TEST(MeshDeformTest, ChangesSinceTellsAMirrorWhatToSendAgain) {
  auto ground = MeshGen::Plane({2, 2}, 4, 4);
  ground->RecomputeNormals();
  const uint64_t start = ground->version();
  EXPECT_FALSE(ground->ChangesSince(start).any());

  const uint32_t one[] = {7};
  const glm::vec3 raised[] = {ground->vertices()[7] + glm::vec3(0, 0.5f, 0)};
  ground->MoveVertices(one, raised);
  MeshChanges moved = ground->ChangesSince(start);
  EXPECT_TRUE(moved.vertexData());
  EXPECT_FALSE(moved.triangles);
  EXPECT_LE(moved.firstVertex, 7u);
  EXPECT_GT(moved.endVertex, 7u);
  EXPECT_LT(moved.endVertex - moved.firstVertex, static_cast<uint32_t>(ground->vertexCount()));

  const uint64_t afterMove = ground->version();
  std::vector<uint32_t> flipped = ground->triangles();
  std::swap(flipped[1], flipped[2]);
  ground->SetTriangles(flipped);
  MeshChanges retriangulated = ground->ChangesSince(afterMove);
  EXPECT_TRUE(retriangulated.triangles);
  EXPECT_FALSE(retriangulated.vertexData());

  for (int i = 0; i < 100; ++i) ground->MoveVertices(one, raised);
  MeshChanges old = ground->ChangesSince(start);
  EXPECT_TRUE(old.everything);
  EXPECT_TRUE(old.triangles);
  EXPECT_EQ(old.endVertex, static_cast<uint32_t>(ground->vertexCount()));
}

// The face normals a mesh keeps between moves must follow every other way its positions change:
// after a move without normals, new positions set whole, new triangles, or a copy, the next move
// with normals gives every vertex around the moved ones the normal a full recompute gives.
TEST(MeshDeformTest, NormalsAroundAMoveAreExactAfterPositionsChangedAnotherWay) {
  enum class Between { Nothing, MoveWithoutNormals, SetVertices, SetTriangles, Copy };
  const struct {
    const char* name;
    Between between;
  } cases[] = {
      {"two moves with normals", Between::Nothing},
      {"a move without normals between", Between::MoveWithoutNormals},
      {"the positions set whole between", Between::SetVertices},
      {"the triangles set again, turned, between", Between::SetTriangles},
      {"the second move on a copy", Between::Copy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Mesh> mesh = MeshGen::Plane({4, 4}, 24, 20);
    mesh->RecomputeNormals();
    const Press first = PressAt(*mesh, {-0.4f, 0.1f}, 0.9f, 0.3f);
    ASSERT_TRUE(mesh->MoveVertices(first.indices, first.positions));
    // Between the moves, the vertices under the second press change by other means.
    const Press middle = PressAt(*mesh, {0.3f, 0.0f}, 0.8f, -0.5f);
    switch (c.between) {
      case Between::Nothing:
        break;
      case Between::MoveWithoutNormals:
        ASSERT_TRUE(mesh->MoveVertices(middle.indices, middle.positions, false));
        break;
      case Between::SetVertices: {
        std::vector<glm::vec3> moved = mesh->vertices();
        for (size_t i = 0; i < middle.indices.size(); ++i) moved[middle.indices[i]] = middle.positions[i];
        ASSERT_TRUE(mesh->SetVertices(std::move(moved)));
        break;
      }
      case Between::SetTriangles: {
        std::vector<uint32_t> turned = mesh->triangles();  // each triangle from its next corner
        for (size_t t = 0; t < turned.size(); t += 3) std::rotate(turned.begin() + t, turned.begin() + t + 1, turned.begin() + t + 3);
        ASSERT_TRUE(mesh->SetTriangles(std::move(turned)));
        ASSERT_TRUE(mesh->MoveVertices(middle.indices, middle.positions, false));
        break;
      }
      case Between::Copy:
        ASSERT_TRUE(mesh->MoveVertices(middle.indices, middle.positions, false));
        mesh = mesh->Clone();
        break;
    }
    const Press second = PressAt(*mesh, {0.5f, -0.2f}, 0.7f, 0.2f);
    ASSERT_TRUE(mesh->MoveVertices(second.indices, second.positions));
    auto full = mesh->Clone();
    full->RecomputeNormals();
    std::vector<bool> moved(static_cast<size_t>(mesh->vertexCount()), false);
    for (uint32_t i : second.indices) moved[i] = true;
    const std::vector<uint32_t>& t = mesh->triangles();
    int checked = 0;
    for (size_t f = 0; f < t.size(); f += 3) {
      if (!moved[t[f]] && !moved[t[f + 1]] && !moved[t[f + 2]]) continue;
      for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(mesh->normals()[t[f + k]], full->normals()[t[f + k]]) << "vertex " << t[f + k];
        ++checked;
      }
    }
    EXPECT_GT(checked, 0);
  }
}

}  // namespace
}  // namespace Platform
