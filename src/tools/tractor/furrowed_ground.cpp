/*
 * Builds a ridged ground mesh from a few settings and hands it to the object's mesh filter at
 * wake-up. Build first lays out a grid of vertices, shaping each height from a cosine across z
 * plus hashed noise, then joins the grid into triangles and has the mesh work out its normals. It
 * changes nothing on the component, so Awake is where the result reaches the scene.
 */
#include "tools/tractor/furrowed_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/field_codec.h"
#include "platform/log.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

namespace {

constexpr int kMaxFurrowCellsPerAxis = 512;
constexpr float kPi = 3.14159265358979f;

// An even value in -1..1 from a grid node and the seed (a small integer hash: no shared
// random sequence is drawn from).
float Jitter(int i, int j, int seed) {
  // Unsigned products wrap by definition, so a large index or a negative seed is well defined
  // here.
  uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u ^
               static_cast<uint32_t>(seed) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 16 bits map onto the range: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 = 1.
  return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

}  // namespace

std::shared_ptr<Platform::Mesh> FurrowedGround::Build() const {
  // A negative size on one axis would run the grid backwards and turn its triangles face down.
  const glm::vec2 size = glm::abs(Size);
  const float spacing = std::max(Spacing, 0.01f);
  // The defaults give 6 / 0.05 = 120 cells. At least one cell keeps the divisions by nx and nz
  // valid when Size is zero.
  const int nx = std::clamp(static_cast<int>(std::ceil(size.x / spacing)), 1, kMaxFurrowCellsPerAxis);
  const int nz = std::clamp(static_cast<int>(std::ceil(size.y / spacing)), 1, kMaxFurrowCellsPerAxis);
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  vertices.reserve(static_cast<size_t>((nx + 1) * (nz + 1)));
  uv.reserve(vertices.capacity());
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(nx), v = static_cast<float>(j) / static_cast<float>(nz);
      const float x = (u - 0.5f) * size.x, z = (v - 0.5f) * size.y;
      // A rounded crest and a wide trough: the cosine's upper half, squared.
      const float wave = FurrowPitch > 0.0f ? 0.5f + 0.5f * std::cos(2.0f * kPi * z / FurrowPitch) : 1.0f;
      // With the default height, a quarter pitch from a crest wave is 0.5 and the ridge 0.1 * 0.25
      // = 0.025 high. The floor at 0 stops the noise from digging below the troughs.
      const float y = std::max(0.0f, FurrowHeight * wave * wave + Roughness * Jitter(i, j, Seed));
      vertices.emplace_back(x, y, z);
      uv.emplace_back(u, v);
    }
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(nx * nz * 6));
  // Must match the fill order above, x fastest: with nx 120, node (0, 1) is vertex 121.
  auto at = [nx](int i, int j) { return static_cast<uint32_t>(j * (nx + 1) + i); };
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      triangles.insert(triangles.end(), {a, b, c, a, c, d});  // facing up, as the plane's
    }
  auto mesh = std::make_shared<Platform::Mesh>("Furrowed Ground");
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecomputeNormals();
  return mesh;
}

void FurrowedGround::Awake() {
  auto* filter = GetComponent<Platform::MeshFilter>();
  if (!filter) {
    Platform::Log::Error("FurrowedGround on \"" + gameObject().Path() + "\": the object has no MeshFilter to give the field to");
    return;
  }
  // A PeelingMeshDeformer copies the filter's vertices in its Start, so a mesh set after that
  // would not be the one it squashes.
  filter->SetSharedMesh(Build());
}

YEWFIELD_REGISTER_COMPONENT(FurrowedGround) {
  using F = FurrowedGround;
  type.Field("Size", &F::Size);
  type.Field("Spacing", &F::Spacing, Platform::FieldBounds::AtLeast(0.01));
  type.Field("FurrowPitch", &F::FurrowPitch, Platform::FieldBounds::AtLeast(0));
  type.Field("FurrowHeight", &F::FurrowHeight, Platform::FieldBounds::AtLeast(0));
  type.Field("Roughness", &F::Roughness, Platform::FieldBounds::AtLeast(0));
  type.Field("Seed", &F::Seed);
}

}  // namespace Brightwick::Casual::Yewfield
