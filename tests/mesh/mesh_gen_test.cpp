/*
 * Checks the procedural mesh generators against counts and volumes worked out by hand. The table
 * of cases feeds two parameterised suites: one takes every shape and checks its indices, normals,
 * UVs and winding, the other takes the closed shapes and checks that they have no holes and
 * enclose the right volume. A new row is therefore picked up by the suites without further code.
 * The plain tests after them cover UV layout, seeds, clamped counts, negative sizes and building
 * from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "platform/mesh/mesh_gen.h"

namespace Platform {
namespace {

constexpr float kPi = 3.14159265358979323846f;

struct GenCase {
  const char* name;
  // A function rather than a finished mesh, so each test builds its own and a failing generator
  // shows up inside that test.
  std::function<std::shared_ptr<Mesh>()> make;
  int vertices;
  int triangles;
  bool closed;                    // watertight, every edge shared by two opposite half-edges
  std::optional<float> volume;    // enclosed volume, for closed shapes
  // For the coarse sphere, 0.25 of about 0.524 allows an error of 0.131, since flat facets enclose
  // less than the true ball. Finer shapes get a tighter share.
  float volumeTolerance = 1e-4f;  // relative
};

// GoogleTest prints parameters with this operator, so a failure shows the shape's name.
std::ostream& operator<<(std::ostream& os, const GenCase& c) { return os << c.name; }

// Polygonal cylinder of n sides: the exact volume of what a generator with n segments encloses.
float PrismVolume(float r, float h, int n) { return 0.5f * static_cast<float>(n) * r * r * std::sin(2 * kPi / static_cast<float>(n)) * h; }

// Counts follow from the grids. The plane of 4 by 3 cells has 5 * 4 = 20 vertices and 4 * 3 * 2 =
// 24 triangles. The cylinder of 8 sides repeats its seam column, giving 9 * 2 for the wall and 9
// for each cap, 36 in all. BallCapsule is shorter than its diameter, so its middle band closes up
// and 16 of the 96 triangles go, though the 72 vertices stay. A two-sided blade of 2 segments has
// 5 vertices and 3 triangles on each side.
const GenCase kCases[] = {
    {"Box", [] { return MeshGen::Box({1, 2, 3}); }, 24, 12, true, 6.0f},
    {"Plane", [] { return MeshGen::Plane({10, 6}, 4, 3); }, 20, 24, false, std::nullopt},
    {"Cylinder", [] { return MeshGen::Cylinder(0.5f, 2, 8, true); }, 36, 32, true, PrismVolume(0.5f, 2, 8)},
    {"OpenCylinder", [] { return MeshGen::Cylinder(0.5f, 2, 8, false); }, 18, 16, false, std::nullopt},
    {"Sphere", [] { return MeshGen::Sphere(0.5f, 8, 6); }, 63, 80, true, 4.0f / 3.0f * kPi * 0.125f, 0.25f},
    {"FineSphere", [] { return MeshGen::Sphere(1.0f, 64, 48); }, 49 * 65, 2 * 64 + 46 * 128, true, 4.0f / 3.0f * kPi, 0.01f},
    {"Capsule", [] { return MeshGen::Capsule(0.5f, 2, 8, 3); }, 72, 96, true,
     PrismVolume(0.5f, 1, 8) + 4.0f / 3.0f * kPi * 0.125f, 0.2f},
    {"BallCapsule", [] { return MeshGen::Capsule(0.5f, 0.2f, 8, 3); }, 72, 80, true, 4.0f / 3.0f * kPi * 0.125f, 0.25f},
    {"RoundedSlab", [] { return MeshGen::RoundedSlab({1, 1.5f, 0.2f}, 0.05f, 4); }, 82, 80, true,
     (1.0f * 0.2f - (4 - kPi) * 0.05f * 0.05f) * 1.5f, 0.01f},
    {"SharpSlab", [] { return MeshGen::RoundedSlab({1, 1.5f, 0.2f}, 0.0f, 4); }, 34, 16, true, 0.3f},
    {"GrassBlades", [] { return MeshGen::GrassBlades({.bladeCount = 10, .segments = 2}); }, 100, 60, false, std::nullopt},
    {"OneSidedBlades", [] { return MeshGen::GrassBlades({.bladeCount = 7, .segments = 3, .doubleSided = false}); }, 49, 35, false,
     std::nullopt},
};

class GeneratorTest : public ::testing::TestWithParam<GenCase> {};

TEST_P(GeneratorTest, CountsIndicesAndAttributesAreConsistent) {
  const GenCase& c = GetParam();
  auto mesh = c.make();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertexCount(), c.vertices);
  EXPECT_EQ(mesh->triangleCount(), c.triangles);
  EXPECT_EQ(mesh->triangles().size() % 3, 0u);
  EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
  EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
  for (uint32_t i : mesh->triangles()) ASSERT_LT(i, static_cast<uint32_t>(mesh->vertexCount()));
  for (const glm::vec3& n : mesh->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  for (const glm::vec2& t : mesh->uv()) {
    // The small margin allows for float rounding at the edges of the 0 to 1 range.
    ASSERT_GE(t.x, -1e-5f);
    ASSERT_LE(t.x, 1 + 1e-5f);
    ASSERT_GE(t.y, -1e-5f);
    ASSERT_LE(t.y, 1 + 1e-5f);
  }
}

// Every triangle has area and faces the way its corners' normals say: a flipped triangle
// would be culled by the renderer while its lighting says it faces the camera.
TEST_P(GeneratorTest, WindingAgreesWithVertexNormals) {
  auto mesh = GetParam().make();
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& t = mesh->triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 face = TriangleNormal(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
    // A triangle without area has no direction, so the comparison with the corner normals would
    // mean nothing.
    ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
    // Only the sign is tested, because the smooth normals of round shapes differ from the flat
    // normal of the face.
    for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, n[t[i + k]]), 0.0f) << "triangle " << i / 3 << " corner " << k;
  }
}

// Closed shapes: welded by position, every directed edge appears once and its reverse once
// (no holes, no flipped neighbours), the enclosed volume is positive (faces point out) and
// matches the shape, and every normal points away from the centre.
class ClosedShapeTest : public ::testing::TestWithParam<GenCase> {};

TEST_P(ClosedShapeTest, WatertightAndFacingOutward) {
  const GenCase& c = GetParam();
  auto mesh = c.make();
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();

  // Vertices split along UV seams share a position but not an index, so without welding each seam
  // would look like an open edge. Positions are rounded to steps of 0.00001, so x = 0.5 becomes
  // 50000.
  std::map<std::tuple<long, long, long>, int> weld;
  std::vector<int> id(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    auto key = std::make_tuple(std::lround(v[i].x * 1e5f), std::lround(v[i].y * 1e5f), std::lround(v[i].z * 1e5f));
    // Emplace keeps an entry that is already there, so later vertices at a position get the first
    // one's number, and new positions are numbered from 0 upwards.
    id[i] = weld.emplace(key, static_cast<int>(weld.size())).first->second;
  }
  std::map<std::pair<int, int>, int> edges;
  for (size_t i = 0; i < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) edges[{id[t[i + k]], id[t[i + (k + 1) % 3]]}]++;
  // Two neighbours wound the same way walk their common edge in opposite directions. A count of 2
  // means a flipped or doubled triangle, and a missing reverse means a hole.
  for (auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1) << "edge used twice in one direction";
    // Uses find because the bracket operator would insert the missing edge into the map and hide
    // the hole.
    auto reverse = edges.find({edge.second, edge.first});
    ASSERT_TRUE(reverse != edges.end()) << "open edge " << edge.first << "-" << edge.second;
  }

  // Divergence theorem with our front normal cross(c - a, b - a).
  double volume = 0;
  // Each term is the signed volume of the tetrahedron between the origin and one triangle. The
  // third corner comes before the second to match the front normal, so faces that point out give a
  // positive sum.
  for (size_t i = 0; i < t.size(); i += 3) volume += glm::dot(v[t[i]], glm::cross(v[t[i + 2]], v[t[i + 1]])) / 6.0;
  // Must come before the volume is dereferenced. A row marked closed therefore has to give one.
  ASSERT_TRUE(c.volume.has_value());
  EXPECT_GT(volume, 0.0);
  EXPECT_NEAR(volume, *c.volume, *c.volume * c.volumeTolerance);

  // Works because these shapes are centred on the origin, so a vertex's position is also its
  // direction away from the centre.
  for (size_t i = 0; i < v.size(); ++i) ASSERT_GT(glm::dot(mesh->normals()[i], v[i]), 0.0f) << "vertex " << i;
}

// Reads the table above, which is initialised earlier in the same file and so is filled by the
// time this runs.
std::vector<GenCase> ClosedCases() {
  std::vector<GenCase> closed;
  for (const GenCase& c : kCases)
    if (c.closed) closed.push_back(c);
  return closed;
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, GeneratorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapeTest, ::testing::ValuesIn(ClosedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGenTest, PlaneFacesUpWithUvAcrossIt) {
  auto plane = MeshGen::Plane({4, 2}, 2, 2);
  for (const glm::vec3& n : plane->normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
  EXPECT_EQ(plane->bounds().size, glm::vec3(4, 0, 2));
  // First vertex is the -X -Z corner at uv (0, 0), last the +X +Z corner at (1, 1).
  EXPECT_EQ(plane->vertices().front(), glm::vec3(-2, 0, -1));
  EXPECT_EQ(plane->uv().front(), glm::vec2(0, 0));
  EXPECT_EQ(plane->vertices().back(), glm::vec3(2, 0, 1));
  EXPECT_EQ(plane->uv().back(), glm::vec2(1, 1));
}

TEST(MeshGenTest, SlabFrontFaceSpansTheTextureLeftToRight) {
  // The -Z face is what a camera in front of the plate sees; its UVs run 0..1 with +X.
  auto slab = MeshGen::RoundedSlab({2, 1, 0.2f}, 0.05f, 3);
  // The limits start crossed, so if no vertex faces the front they stay at 1 and 0 and the last
  // two checks fail.
  float minU = 1, maxU = 0;
  for (int i = 0; i < slab->vertexCount(); ++i) {
    const glm::vec3& n = slab->normals()[static_cast<size_t>(i)];
    // The exact comparison keeps the flat front and skips the arc vertices whose normals have
    // begun to turn.
    if (n != glm::vec3(0, 0, -1)) continue;
    const glm::vec3& p = slab->vertices()[static_cast<size_t>(i)];
    const glm::vec2& uv = slab->uv()[static_cast<size_t>(i)];
    // The slab is 2 wide and its arcs take 0.05 at each end, so the flat part starts at x = -0.95,
    // where u is -0.475 + 0.5 = 0.025.
    EXPECT_NEAR(uv.x, p.x / 2 + 0.5f, 1e-6f);
    EXPECT_NEAR(uv.y, p.y + 0.5f, 1e-6f);
    minU = std::min(minU, uv.x);
    maxU = std::max(maxU, uv.x);
  }
  EXPECT_NEAR(minU, 0.025f, 1e-5f);  // the flat part ends where the corner arcs begin
  EXPECT_NEAR(maxU, 0.975f, 1e-5f);
}

TEST(MeshGenTest, GrassIsTheSameForTheSameSeedAndDiffersForAnother) {
  MeshGen::GrassBladesSettings s{.areaSize = {2, 3}, .bladeCount = 50, .seed = 7};
  auto a = MeshGen::GrassBlades(s), b = MeshGen::GrassBlades(s);
  EXPECT_EQ(a->vertices(), b->vertices());
  s.seed = 8;
  EXPECT_NE(MeshGen::GrassBlades(s)->vertices(), a->vertices());
  // Blades stand inside the area, on the ground, up to the tallest height plus nothing more.
  Bounds box = a->bounds();
  EXPECT_GE(box.min().y, 0.0f);
  EXPECT_LE(box.max().y, s.maxHeight + 1e-5f);
  // Roots lie within half the area, 1 in X and 1.5 in Z. A tip may lean out by the height times
  // the lean, and the blade's width is added on top.
  EXPECT_LE(std::abs(box.min().x), 1.0f + s.maxHeight * s.lean + s.width);
  EXPECT_LE(std::abs(box.max().z), 1.5f + s.maxHeight * s.lean + s.width);
  ASSERT_EQ(a->colors().size(), a->vertices().size());
}

TEST(MeshGenTest, DegenerateCountsClampToTheSmallestShape) {
  struct Row {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    int vertices;
    int triangles;
  };
  // Round shapes clamp to 3 sides, so the cylinder has 4 * 2 wall vertices and 4 for each cap. The
  // sphere keeps 3 rows of 4 vertices and 6 triangles. A blade of 0 segments becomes a single
  // triangle, while zero or fewer blades give an empty mesh. The huge count is cut to the limit,
  // which also keeps the size arithmetic from overflowing.
  const Row rows[] = {
      {"plane 0x0", MeshGen::Plane({1, 1}, 0, 0), 4, 2},
      {"plane -5x-1", MeshGen::Plane({1, 1}, -5, -1), 4, 2},
      {"cylinder 0", MeshGen::Cylinder(1, 1, 0, true), 8 + 8, 6 + 6},
      {"sphere 0x0", MeshGen::Sphere(1, 0, 0), 12, 6},
      {"capsule 0x0", MeshGen::Capsule(1, 4, 0, 0), 16, 12},
      {"slab 0 segments", MeshGen::RoundedSlab({1, 1, 1}, 0.2f, 0), 8 * 2 + 2 * 9, 8 * 2 + 2 * 8},
      {"no blades", MeshGen::GrassBlades({.bladeCount = 0}), 0, 0},
      {"negative blades", MeshGen::GrassBlades({.bladeCount = -3}), 0, 0},
      {"blade segments 0", MeshGen::GrassBlades({.bladeCount = 1, .segments = 0, .doubleSided = false}), 3, 1},
      {"cylinder huge", MeshGen::Cylinder(1, 1, 1 << 30, false), (MeshGen::kMaxRoundSegments + 1) * 2,
       MeshGen::kMaxRoundSegments * 2},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.mesh->vertexCount(), r.vertices) << r.name;
    EXPECT_EQ(r.mesh->triangleCount(), r.triangles) << r.name;
  }
}

TEST(MeshGenTest, NegativeSizesMakeTheSameShapeFacingOut) {
  auto a = MeshGen::Box({1, 2, 3}), b = MeshGen::Box({-1, -2, -3});
  // Equal vertices and equal triangle order together show that the sign is dropped. Mirrored
  // corners with the old winding would turn the box inside out.
  EXPECT_EQ(a->vertices(), b->vertices());
  EXPECT_EQ(a->triangles(), b->triangles());
}

TEST(MeshGenTest, DescriptionsBuildTheirGeneratorAndRefuseWhatTheyDoNotKnow) {
  auto plane = MeshGen::FromJson({{"generator", "Plane"}, {"size", {4, 4}}, {"segments", {3, 2}}});
  // Segments of 3 by 2 give 4 * 3 = 12 vertices, which shows that the description's numbers
  // reached the generator.
  EXPECT_EQ(plane->vertexCount(), 12);
  auto grass = MeshGen::FromJson({{"generator", "GrassBlades"}, {"bladeCount", 4}, {"segments", 1}, {"doubleSided", false}});
  EXPECT_EQ(grass->triangleCount(), 4);

  struct Bad {
    nlohmann::json description;
    const char* mentions;
  };
  // An unknown generator, a missing one, a misspelt key, a value of the wrong type and a
  // description that is not an object. Each error must mention the word beside it.
  const Bad bad[] = {
      {{{"generator", "Torus"}}, "Torus"},
      {{{"size", {1, 1, 1}}}, "generator"},
      {{{"generator", "Box"}, {"sise", {1, 1, 1}}}, "sise"},
      {{{"generator", "Sphere"}, {"radius", "big"}}, "radius"},
      {nlohmann::json::array(), "object"},
  };
  for (const Bad& b : bad) {
    try {
      MeshGen::FromJson(b.description);
      ADD_FAILURE() << "accepted " << b.description.dump();
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Platform
