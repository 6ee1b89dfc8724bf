// Recomputing normals of a deformed ground mesh, as the vacuum and tractor tools do every
// frame something is squashed. Our one-pass accumulate against two naive ways: a map from
// vertex to summed normal, and, on a smaller grid, a search of every triangle per vertex.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

#include "platform/log.h"
#include "platform/mesh/mesh_gen.h"

namespace {

using Platform::Mesh;

std::shared_ptr<Mesh> Ground(int segments) {
  auto mesh = Platform::MeshGen::Plane({10, 10}, segments, segments);
  auto v = mesh->vertices();
  for (auto& p : v) p.y = 0.1f * std::sin(p.x * 3.0f) * std::cos(p.z * 2.0f);  // bumpy, so normals vary
  mesh->SetVertices(std::move(v));
  return mesh;
}

std::vector<glm::vec3> MapAccumulate(const Mesh& mesh) {
  std::map<uint32_t, glm::vec3> sums;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 n = Platform::TriangleNormal(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
    for (int k = 0; k < 3; ++k) sums[t[i + k]] += n;
  }
  std::vector<glm::vec3> out(v.size(), glm::vec3(0, 1, 0));
  for (auto& [index, sum] : sums) out[index] = glm::normalize(sum);
  return out;
}

std::vector<glm::vec3> SearchPerVertex(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  std::vector<glm::vec3> out(v.size());
  for (size_t vertex = 0; vertex < v.size(); ++vertex) {
    glm::vec3 sum(0.0f);
    for (size_t i = 0; i < t.size(); i += 3)
      if (t[i] == vertex || t[i + 1] == vertex || t[i + 2] == vertex)
        sum += Platform::TriangleNormal(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
    out[vertex] = glm::length(sum) > 0 ? glm::normalize(sum) : glm::vec3(0, 1, 0);
  }
  return out;
}

void BM_RecomputeNormals(benchmark::State& state) {
  auto mesh = Ground(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    mesh->RecomputeNormals();
    benchmark::DoNotOptimize(mesh->normals().data());
  }
  state.counters["vertices"] = mesh->vertexCount();
  state.SetItemsProcessed(state.iterations() * mesh->triangleCount());
}

void BM_NaiveMapAccumulate(benchmark::State& state) {
  auto mesh = Ground(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(MapAccumulate(*mesh));
  state.counters["vertices"] = mesh->vertexCount();
  state.SetItemsProcessed(state.iterations() * mesh->triangleCount());
}

void BM_NaiveSearchPerVertex(benchmark::State& state) {
  auto mesh = Ground(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SearchPerVertex(*mesh));
  state.counters["vertices"] = mesh->vertexCount();
  state.SetItemsProcessed(state.iterations() * mesh->triangleCount());
}

}  // namespace

BENCHMARK(BM_RecomputeNormals)->Arg(256)->Arg(32)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NaiveMapAccumulate)->Arg(256)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NaiveSearchPerVertex)->Arg(32)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
