// Deformed ground meshes, as the vacuum and tractor tools squash them, each case beside the
// simple version a competent engineer would write first:
//   1. RecomputeNormals (the whole mesh) against the plain vector accumulate written out below:
//      the same algorithm, so the two run at the same speed;
//   2. a 50,176-vertex ground (224 x 224) deformed under a brush for 600 frames. Every frame the
//      tool finds the vertices under the brush (from the grid, the same in both cases) and
//      pushes them down; then
//        - ours: Mesh::MoveVertices (normals of the moved region, bounds) and the upload of the
//          changed vertex range;
//        - whole mesh: the edited copy of the vertices set back with SetVertices,
//          RecomputeNormals, and the upload of every vertex and of the index list.
//      The upload is timed as its CPU side, without GL: the vertices interleaved into the
//      staging buffer the GL mesh cache hands to glBufferSubData / glBufferData (the same
//      InterleaveVertices it calls), then copied into a buffer standing for the GPU's, as the
//      driver copies client memory; for the whole mesh the index list is copied as well.
// That the region normals equal a full recompute is checked by the tests
// (MovedVerticesLeaveNormalsBoundsAndChangesAsAFullRecomputeWould).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_vertex_layout.h"

namespace {

using Platform::Mesh;

std::shared_ptr<Mesh> Ground(int segments, float size = 10.0f) {
  auto mesh = Platform::MeshGen::Plane({size, size}, segments, segments);
  auto v = mesh->vertices();
  for (auto& p : v) p.y = 0.1f * std::sin(p.x * 3.0f) * std::cos(p.z * 2.0f);  // bumpy, so normals vary
  mesh->SetVertices(std::move(v));
  mesh->RecomputeNormals();
  return mesh;
}

// The simple whole-mesh normals: sum each face into its corners, normalise.
std::vector<glm::vec3> SimpleNormals(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  std::vector<glm::vec3> sums(v.size(), glm::vec3(0.0f));
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 n = Platform::TriangleNormal(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
    sums[t[i]] += n;
    sums[t[i + 1]] += n;
    sums[t[i + 2]] += n;
  }
  for (auto& s : sums) s = glm::dot(s, s) > 1e-30f ? glm::normalize(s) : glm::vec3(0, 1, 0);
  return sums;
}

void BM_RecomputeNormals(benchmark::State& state) {
  auto mesh = Ground(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    mesh->RecomputeNormals();
    benchmark::DoNotOptimize(mesh->normals().data());
  }
  state.counters["vertices"] = mesh->vertexCount();
}

void BM_RecomputeNormalsSimpleAccumulate(benchmark::State& state) {
  auto mesh = Ground(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SimpleNormals(*mesh));
  state.counters["vertices"] = mesh->vertexCount();
}

BENCHMARK(BM_RecomputeNormals)->ArgName("segments")->Arg(256)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeNormalsSimpleAccumulate)->ArgName("segments")->Arg(256)->Arg(32)->Unit(benchmark::kMicrosecond);

constexpr int kSegments = 223;  // 224 x 224 = 50,176 vertices
constexpr float kSize = 10.0f;
constexpr int kFrames = 600;
constexpr float kBrushRadius = 0.6f;

// The brush's path: a slow loop over the ground.
glm::vec2 BrushAt(int frame) {
  const float t = static_cast<float>(frame) / kFrames * 6.2831853f;
  return {3.0f * std::cos(t), 2.5f * std::sin(2.0f * t)};
}

// The vertices under the brush, found from the grid, and where they go: down by a little,
// most at the centre.
void Press(const Mesh& mesh, glm::vec2 at, std::vector<uint32_t>& indices, std::vector<glm::vec3>& positions) {
  indices.clear();
  positions.clear();
  const float cell = kSize / kSegments;
  const int n = kSegments + 1;
  const int i0 = std::max(0, static_cast<int>(std::floor((at.x - kBrushRadius + kSize / 2) / cell)));
  const int i1 = std::min(n - 1, static_cast<int>(std::ceil((at.x + kBrushRadius + kSize / 2) / cell)));
  const int j0 = std::max(0, static_cast<int>(std::floor((at.y - kBrushRadius + kSize / 2) / cell)));
  const int j1 = std::min(n - 1, static_cast<int>(std::ceil((at.y + kBrushRadius + kSize / 2) / cell)));
  const auto& v = mesh.vertices();
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const uint32_t index = static_cast<uint32_t>(j * n + i);
      const float d = glm::distance(glm::vec2(v[index].x, v[index].z), at);
      if (d >= kBrushRadius) continue;
      indices.push_back(index);
      positions.push_back(v[index] - glm::vec3(0.0f, 0.004f * (1.0f - d / kBrushRadius), 0.0f));
    }
}

// The GPU's copy of the mesh, as far as the CPU sees it: the buffers the driver copies into.
struct GpuStandIn {
  std::vector<float> staging;
  std::vector<float> vertexBuffer;
  std::vector<uint32_t> indexBuffer;
  uint64_t vertexBytes = 0;

  void UploadRange(const Mesh& mesh, uint32_t first, uint32_t end) {
    staging.resize(static_cast<size_t>(end - first) * Platform::kVertexLayoutFloats);
    Platform::InterleaveVertices(mesh, first, end, staging.data());
    std::memcpy(vertexBuffer.data() + static_cast<size_t>(first) * Platform::kVertexLayoutFloats, staging.data(),
                staging.size() * sizeof(float));
    vertexBytes += staging.size() * sizeof(float);
  }
  void UploadWhole(const Mesh& mesh) {
    UploadRange(mesh, 0, static_cast<uint32_t>(mesh.vertexCount()));
    std::memcpy(indexBuffer.data(), mesh.triangles().data(), mesh.triangles().size() * sizeof(uint32_t));
  }
};

template <bool kRegion>
void DeformGround(benchmark::State& state) {
  const auto original = Ground(kSegments, kSize);
  std::vector<uint32_t> indices;
  std::vector<glm::vec3> positions;
  GpuStandIn gpu;
  gpu.vertexBuffer.resize(static_cast<size_t>(original->vertexCount()) * Platform::kVertexLayoutFloats);
  gpu.indexBuffer.resize(original->triangles().size());
  int64_t moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto mesh = original->Clone();
    gpu.UploadWhole(*mesh);
    uint64_t uploaded = mesh->version();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      Press(*mesh, BrushAt(frame), indices, positions);
      moved += static_cast<int64_t>(indices.size());
      if constexpr (kRegion) {
        mesh->MoveVertices(indices, positions);
        const Platform::MeshChanges changes = mesh->ChangesSince(uploaded);
        if (changes.vertexData()) gpu.UploadRange(*mesh, changes.firstVertex, changes.endVertex);
      } else {
        std::vector<glm::vec3> vertices = mesh->vertices();
        for (size_t k = 0; k < indices.size(); ++k) vertices[indices[k]] = positions[k];
        mesh->SetVertices(std::move(vertices));
        mesh->RecomputeNormals();
        gpu.UploadWhole(*mesh);
      }
      uploaded = mesh->version();
    }
    benchmark::DoNotOptimize(gpu.vertexBuffer.data());
  }
  state.counters["vertices"] = original->vertexCount();
  state.counters["moved_per_frame"] = benchmark::Counter(static_cast<double>(moved) / kFrames, benchmark::Counter::kAvgIterations);
  state.counters["upload_bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(gpu.vertexBytes) / kFrames, benchmark::Counter::kAvgIterations);
}

void BM_DeformGround600FramesRegion(benchmark::State& state) { DeformGround<true>(state); }
void BM_DeformGround600FramesWholeMesh(benchmark::State& state) { DeformGround<false>(state); }

BENCHMARK(BM_DeformGround600FramesRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeformGround600FramesWholeMesh)->Unit(benchmark::kMillisecond);

}  // namespace
