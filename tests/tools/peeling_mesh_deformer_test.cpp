// The mesh deformer of the vacuum: which vertices a call squashes (the single-precision reach),
// that a vertex is squashed once, the progress it reports against the stage's shares, and that
// the grid-indexed Deform and the plain walk over every vertex agree call by call.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "level/stages/stage_progress_data.h"
#include "platform/engine.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "tools/vacuum/peeling_mesh_deformer.h"

namespace peeling_mesh_deformer_test {
namespace {

using Brightwick::Casual::Yewfield::PeelingMeshDeformer;
using Brightwick::Casual::Yewfield::VacuumStageProgressData;
using Platform::SceneObject;

// What one call hands to its callback, in order: vertices squashed by this call, vertices squashed
// so far, and vertices in the mesh. Two vertices hit out of three give {2, 2, 3}, and repeating
// the call gives {0, 2, 3}.
struct Report {
  int deformed, progress, all;
  // Lets the tests compare all three counts in a single expectation.
  friend bool operator==(const Report&, const Report&) = default;
};

// One object carrying the given vertices (and triangles) and a deformer, past its first frame.
class DeformerWorld {
 public:
  // Builds everything up to, but not including, the first frame, so a test can still scale, parent
  // or register the object before the deformer starts.
  explicit DeformerWorld(std::vector<glm::vec3> vertices, std::vector<uint32_t> triangles = {},
                         bool withCollider = false, bool collisionDetection = false) {
    SceneObject& object = SceneObject::Create("Heap", engine.activeScene());
    auto mesh = std::make_shared<Platform::Mesh>("heap");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // A second handle on the mesh given to the filter, so a test can check later that deforming
    // left its vertices alone.
    asset = mesh;
    object.AddComponent<Platform::MeshFilter>().SetSharedMesh(mesh);
    if (withCollider) collider = &object.AddComponent<Platform::MeshCollider>();
    deformer = &object.AddComponent<PeelingMeshDeformer>();
    // Set before the first tick, so the deformer starts with the wanted setting.
    deformer->_collisionDetection = collisionDetection;
    this->object = &object;
  }
  // Runs one tick. A Deform call made before it reports nothing and squashes nothing.
  void FirstFrame() { engine.Tick(0.02); }

  // Runs one call through either walk and returns what it reported. With the default radius 0.6
  // and step 0.1, a vertex must lie less than 0.5 away to be squashed.
  Report Deform(const glm::vec3& point, float radius = 0.6f, float step = 0.1f, bool plain = false) {
    // The -1 values survive if the callback is never called, so a silent call cannot pass for one
    // that reported zero vertices.
    Report report{-1, -1, -1};
    auto callback = [&](int deformed, int progress, int all) { report = {deformed, progress, all}; };
    if (plain)
      deformer->DeformVisitingEveryVertex(point, radius, step, callback);
    else
      deformer->Deform(point, radius, step, callback);
    return report;
  }

  Platform::Engine engine;
  // The raw pointers here are views of things living in the engine's scene and are not deleted by
  // this class; collider stays null unless one was asked for.
  SceneObject* object = nullptr;
  std::shared_ptr<Platform::Mesh> asset;
  Platform::MeshCollider* collider = nullptr;
  PeelingMeshDeformer* deformer = nullptr;
};

TEST(PeelingMeshDeformer, ReachIsTheLastSinglePrecisionStepBelowTheRadius) {
  // The reach is the last sum of steps below the radius, and the distance must be below that sum.
  // For radius 0.3 and step 0.1 the sums tried are 0, 0.1 and 0.2, so 0.19 is squashed and 0.25 is
  // not, though both are inside the radius.
  const struct {
    const char* name;
    float distance, radius, step;
    glm::vec3 scale;  // of the object; the distance is measured in the world
    bool squashed;
  } cases[] = {
      {"0.49 of 0.6 by 0.1", 0.49f, 0.6f, 0.1f, glm::vec3(1), true},
      {"0.5 of 0.6 by 0.1: the sixth sum is 0.6 and ends the walk", 0.5f, 0.6f, 0.1f, glm::vec3(1), false},
      {"0.55 of 0.6 by 0.1", 0.55f, 0.6f, 0.1f, glm::vec3(1), false},
      {"on the point itself", 0.0f, 0.6f, 0.1f, glm::vec3(1), true},
      {"0.25 of 0.3 by 0.1: three sums reach 0.3", 0.25f, 0.3f, 0.1f, glm::vec3(1), false},
      {"0.19 of 0.3 by 0.1", 0.19f, 0.3f, 0.1f, glm::vec3(1), true},
      {"0.59 of 0.61 by 0.1", 0.59f, 0.61f, 0.1f, glm::vec3(1), true},
      {"radius below one step: only 0 is tried", 0.01f, 0.05f, 0.1f, glm::vec3(1), false},
      {"a step of 0 tries only 0", 0.01f, 0.6f, 0.0f, glm::vec3(1), false},
      {"a negative step tries only 0", 0.01f, 0.6f, -0.1f, glm::vec3(1), false},
      {"a radius of 0 tries nothing", 0.0f, 0.0f, 0.1f, glm::vec3(1), false},
      {"local 0.24 scaled by 2 is 0.48 away", 0.24f, 0.6f, 0.1f, glm::vec3(2), true},
      {"local 0.26 scaled by 2 is 0.52 away", 0.26f, 0.6f, 0.1f, glm::vec3(2), false},
      {"local 0.9 scaled by 0.5 is 0.45 away", 0.9f, 0.6f, 0.1f, glm::vec3(0.5f), true},
  };
  for (const auto& c : cases)
    for (bool plain : {false, true}) {
      // The vertex at 50 is out of reach in every row, so the total is 2 and the expected count is
      // never more than 1.
      DeformerWorld w({glm::vec3(c.distance, 0, 0), glm::vec3(50, 0, 0)});
      w.object->transform().SetLocalScale(c.scale);
      w.FirstFrame();
      const Report report = w.Deform(glm::vec3(0), c.radius, c.step, plain);
      // A call that hits nothing still reports, as {0, 0, 2}, even when the radius is 0.
      EXPECT_EQ(report, (Report{c.squashed ? 1 : 0, c.squashed ? 1 : 0, 2})) << c.name << (plain ? " (plain)" : "");
      EXPECT_EQ(w.deformer->_indexes.contains(0), c.squashed) << c.name << (plain ? " (plain)" : "");
    }
}

TEST(PeelingMeshDeformer, AVertexIsSquashedOnceAndStaysSquashed) {
  for (bool plain : {false, true}) {
    // The first two vertices are about 0.22 and 0.24 from the origin, inside the 0.5 reach; the
    // third is far outside and must stay as it is.
    DeformerWorld w({glm::vec3(0.01f, 0.1f, 0.2f), glm::vec3(0.2f, 0.1f, 0.1f), glm::vec3(9, 9, 9)});
    w.FirstFrame();
    EXPECT_EQ(w.Deform(glm::vec3(0), 0.6f, 0.1f, plain), (Report{2, 2, 3}));
    // The squashed vertices now lie nearer the point, and the tool stays over them.
    EXPECT_EQ(w.Deform(glm::vec3(0), 0.6f, 0.1f, plain), (Report{0, 2, 3}));
    EXPECT_EQ(w.Deform(glm::vec3(0.01f), 0.6f, 0.1f, plain), (Report{0, 2, 3}));
    // Fetched through the filter, because the deformed vertices are in the mesh the filter holds
    // now and not in the asset it was given.
    const Platform::Mesh& mesh = *w.object->GetComponent<Platform::MeshFilter>()->sharedMesh();
    // A squash keeps x and multiplies y and z by 0.6, once: 0.1 becomes 0.06. Had the repeated
    // calls squashed it again, y would be 0.036.
    EXPECT_EQ(mesh.vertices()[0], glm::vec3(0.01f * 1.0f, 0.1f * 0.6f, 0.2f * 0.6f));
    EXPECT_EQ(mesh.vertices()[1], glm::vec3(0.2f, 0.1f * 0.6f, 0.1f * 0.6f));
    EXPECT_EQ(mesh.vertices()[2], glm::vec3(9, 9, 9));
    EXPECT_EQ(w.asset->vertices()[0], glm::vec3(0.01f, 0.1f, 0.2f)) << "the shared mesh asset was changed";
  }
}

TEST(PeelingMeshDeformer, DoesNothingBeforeItsFirstFrame) {
  // The only vertex sits exactly on the point, so any call that did its work would squash it.
  DeformerWorld w({glm::vec3(0)});
  bool called = false;
  w.deformer->Deform(glm::vec3(0), 0.6f, 0.1f, [&](int, int, int) { called = true; });
  w.deformer->DeformVisitingEveryVertex(glm::vec3(0), 0.6f, 0.1f, [&](int, int, int) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(w.deformer->_indexes.empty());
  w.deformer->InitDeform(0.5f);  // overwritten by the first frame
  w.FirstFrame();
  EXPECT_EQ(w.Deform(glm::vec3(0)), (Report{1, 1, 1}));
  // Progress is the squashed share divided by 0.95, so one vertex of one gives about 1.053.
  EXPECT_FLOAT_EQ(w.deformer->DeformedProgress(), 1.0f / 0.95f);
}

// 1,000 vertices a metre apart on a line, so each call squashes exactly one.
TEST(PeelingMeshDeformer, ProgressAgainstTheNextButtonAndCompletionShares) {
  // The shares are measured against 950 of the 1,000 vertices: 912 / 950 is 0.96 and 931 / 950 is
  // 0.98, while 911 and 930 fall just short.
  const struct {
    int squashed;
    bool nextShare;  // every piece at 0.96 or more
    bool complete;   // every piece at 0.98 or more
  } cases[] = {
      {0, false, false}, {911, false, false}, {912, true, false}, {930, true, false},
      {931, true, true}, {950, true, true},   {1000, true, true},
  };
  std::vector<glm::vec3> line;
  for (int i = 0; i < 1000; ++i) line.emplace_back(static_cast<float>(i), 0, 0);
  for (const auto& c : cases) {
    DeformerWorld w(line);
    SceneObject& stageObject = SceneObject::Create("Leaves", w.engine.activeScene());
    auto& stage = stageObject.AddComponent<VacuumStageProgressData>();
    // The stage is given the deformer before the first frame runs.
    stage._deformables.emplace_back(w.deformer);
    w.FirstFrame();
    // Stands in for a report in the row with 0 squashed, where the loop below makes no call.
    Report last{0, 0, 1000};
    for (int i = 0; i < c.squashed; ++i) last = w.Deform(glm::vec3(static_cast<float>(i), 0, 0));
    EXPECT_EQ(last.progress, c.squashed);
    EXPECT_EQ(stage.CheckMinimalPercent(0.96f), c.nextShare) << c.squashed;
    EXPECT_EQ(stage.IsComplete(), c.complete) << c.squashed;
    if (c.squashed == 950) {
      EXPECT_EQ(w.deformer->DeformedProgress(), 1.0f);
    } else if (c.squashed == 1000) {
      // Progress is not capped at 1: 1000 / 950 is about 1.0526.
      EXPECT_NEAR(w.deformer->DeformedProgress(), 1.0526f, 1e-4f);
    }
  }
}

TEST(PeelingMeshDeformer, CollisionDetectionDecidesWhetherTheColliderFollows) {
  for (bool collisionDetection : {false, true}) {
    // Only vertex 0 is within 0.5 of the origin; the other two are 1 away, so the triangle changes
    // at one known corner.
    DeformerWorld w({glm::vec3(0, 0.2f, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}, {0, 1, 2}, true, collisionDetection);
    w.FirstFrame();
    w.Deform(glm::vec3(0));
    // The collider is read one tick after the squash, in both cases.
    w.engine.Tick(0.02);
    const float y = w.collider->vertices().at(0).y;
    EXPECT_FLOAT_EQ(y, collisionDetection ? 0.2f * 0.6f : 0.2f) << "collision detection " << collisionDetection;
  }
}

// Meshes and strokes for the agreement of the two walks.
enum class Shape { Cloud, Lattice, Flat, Clustered };
// Draws from the caller's generator, which the stroke then goes on using, so changing the number
// of draws here also changes the stroke for that seed.
std::vector<glm::vec3> MakeVertices(Shape shape, std::mt19937& rnd) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<glm::vec3> v;
  switch (shape) {
    case Shape::Cloud:
      for (int i = 0; i < 3000; ++i) v.emplace_back(unit(rnd) * 2, unit(rnd) * 0.5f, unit(rnd) * 3);
      break;
    case Shape::Lattice:  // nodes 0.1 apart, so many distances fall on the reach's edge
      // 20 by 4 by 20 gives 1,600 nodes.
      for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 4; ++y)
          for (int z = 0; z < 20; ++z) v.emplace_back(x * 0.1f, y * 0.1f, z * 0.1f);
      break;
    case Shape::Flat:  // no height at all: one layer of cells
      for (int i = 0; i < 2000; ++i) v.emplace_back(unit(rnd), 0.0f, unit(rnd));
      break;
    case Shape::Clustered:  // a dense knot, a few far strays and repeated positions
      for (int i = 0; i < 2000; ++i) v.emplace_back(unit(rnd) * 0.05f, unit(rnd) * 0.05f, unit(rnd) * 0.05f);
      for (int i = 0; i < 20; ++i) v.emplace_back(unit(rnd) * 40, unit(rnd) * 40, unit(rnd) * 40);
      // Copies the first 50 knot vertices, so these positions occur at two indexes and each index
      // must be squashed and counted by itself.
      for (int i = 0; i < 50; ++i) v.push_back(v[static_cast<size_t>(i)]);
      break;
  }
  return v;
}

TEST(PeelingMeshDeformer, IndexedDeformAgreesWithThePlainWalkOnRandomStrokes) {
  const struct {
    unsigned seed;
    Shape shape;
    bool turned;   // a rotated, unevenly scaled, moved object
    bool varied;   // radius and step change from call to call
    bool sheared = false;  // and under an unevenly scaled, turned parent: its axes are no longer square
  } cases[] = {
      {1, Shape::Cloud, false, false},    {2, Shape::Cloud, true, false},   {3, Shape::Cloud, true, true},
      {4, Shape::Lattice, false, false},  {5, Shape::Lattice, true, true},  {6, Shape::Flat, false, false},
      {7, Shape::Flat, true, true},       {8, Shape::Clustered, false, true}, {9, Shape::Clustered, true, false},
      {10, Shape::Cloud, true, true, true}, {11, Shape::Flat, true, false, true},
  };
  for (const auto& c : cases) {
    std::mt19937 rnd(c.seed);
    const std::vector<glm::vec3> vertices = MakeVertices(c.shape, rnd);
    // Both worlds get the same vertices but have their own engine and mesh, so one walk cannot
    // affect the other.
    DeformerWorld indexed(vertices), plain(vertices);
    if (c.turned)
      for (DeformerWorld* w : {&indexed, &plain}) {
        w->object->transform().SetLocalPosition({0.7f, -0.2f, 1.3f});
        w->object->transform().SetLocalEulerAngles({20, 35, -10});
        w->object->transform().SetLocalScale({1.4f, 0.22f, 0.8f});
        if (c.sheared) {
          SceneObject& parent = SceneObject::Create("Skewed", w->engine.activeScene());
          parent.transform().SetLocalEulerAngles({0, -25, 15});
          parent.transform().SetLocalScale({2.5f, 0.6f, 1.1f});
          w->object->transform().SetParent(&parent.transform(), false);
        }
      }
    // The transforms and the parent are in place before either deformer starts.
    indexed.FirstFrame();
    plain.FirstFrame();
    // A wandering stroke over the world box of the first 2,000 vertices (the strays left
    // out), with lattice points now and then.
    Platform::Bounds bounds(indexed.object->transform().TransformPoint(vertices[0]), glm::vec3(0));
    // The strays begin at index 2,000. Including them would stretch the box far beyond the knot,
    // and the stroke would mostly miss it.
    for (size_t i = 0; i < std::min<size_t>(vertices.size(), 2000); ++i)
      bounds.Encapsulate(indexed.object->transform().TransformPoint(vertices[i]));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 point = bounds.center;
    for (int call = 0; call < 400; ++call) {
      // Each axis moves by at most 4% of the box's size per call, so neighbouring calls overlap
      // and meet vertices already squashed.
      point += (glm::vec3(unit(rnd), unit(rnd), unit(rnd)) - 0.5f) * bounds.size * 0.08f;
      point = glm::clamp(point, bounds.min(), bounds.max());
      glm::vec3 at = point;
      // Every third call is snapped to a multiple of 0.1, for example 0.234 to 0.2, to put
      // distances right on the edge of the reach. Only the copy is rounded, so the wandering
      // itself is not disturbed.
      if (c.shape == Shape::Lattice && !c.turned && call % 3 == 0) at = glm::round(point * 10.0f) / 10.0f;
      // Varied radii run from 0.05 to 0.95 and steps from 0.01 to 0.21, so some calls have a
      // radius smaller than one step.
      const float radius = c.varied ? 0.05f + unit(rnd) * 0.9f : 0.6f;
      const float step = c.varied ? 0.01f + unit(rnd) * 0.2f : 0.1f;
      const Report a = indexed.Deform(at, radius, step, false);
      const Report b = plain.Deform(at, radius, step, true);
      // Stops at the first call that differs, since a vertex squashed in one world only would
      // upset the counts of later calls too.
      ASSERT_EQ(a, b) << "seed " << c.seed << " call " << call;
    }
    // Equal counts could still hide different vertices, so the sets of indexes are compared as
    // well.
    EXPECT_EQ(indexed.deformer->_indexes, plain.deformer->_indexes) << "seed " << c.seed;
    // This and the next check keep the agreement meaningful: two walks that squash nothing, or
    // everything, would agree trivially.
    EXPECT_GT(indexed.deformer->_indexes.size(), 0u) << "seed " << c.seed << ": the stroke squashed nothing";
    EXPECT_LT(indexed.deformer->_indexes.size(), vertices.size()) << "seed " << c.seed << ": the stroke squashed everything";
    // Compared exactly, without a tolerance, so both walks must compute the squashed positions
    // alike.
    EXPECT_EQ(indexed.object->GetComponent<Platform::MeshFilter>()->sharedMesh()->vertices(),
              plain.object->GetComponent<Platform::MeshFilter>()->sharedMesh()->vertices())
        << "seed " << c.seed;
  }
}

}  // namespace
}  // namespace peeling_mesh_deformer_test
