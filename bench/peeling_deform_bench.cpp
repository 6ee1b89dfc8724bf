// The vacuum's deformer under a stroke, beside the plain walk a competent engineer writes
// first (PeelingMeshDeformer::DeformVisitingEveryVertex: every vertex, every step value):
//   a 50,000-vertex ground (250 x 200 vertices over 4 x 3.2 m, a low bumpy mound, smooth
//   normals) under a recorded stroke of 600 frames: one Deform(point, 0.6, 0.1) a frame at the
//   positions a finger zigzagging the pipe across the ground for ten seconds gives. Timed per
//   stroke: all 600 calls with everything they do (the search, the squash, the mesh's vertices
//   and normals written back, the progress and the callback).
//   - Fresh: the stroke over an untouched mesh (the deformer's first frame is not timed).
//   - Squashed: the same stroke again over the ground the first pass cleared: the vertices
//     under it are all squashed, so nothing changes.
//   - Literal: the walk over every vertex as the description reads, with the whole vertex array
//     set back and every normal recomputed after each call that squashed something (the
//     write-back a first version makes; the plain walk above shares the indexed one's).
//   - WriteBackOnly: the mesh update alone, the same squashes frame by frame with no search:
//     the part of every stroke both walks pay. The mesh's vertex-to-triangle table and face
//     normals are built before the time starts, as the deformer's first frame builds them for
//     the strokes.
// The two walks squash the same vertices with the same reports; the tools tests check that on
// random strokes (IndexedDeformAgreesWithThePlainWalkOnRandomStrokes).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "tools/vacuum/peeling_mesh_deformer.h"

namespace {

using Brightwick::Casual::Yewfield::PeelingMeshDeformer;

constexpr int kColumns = 250, kRows = 200;  // 50,000 vertices
constexpr float kWidth = 4.0f, kDepth = 3.2f;
constexpr int kFrames = 600;

std::shared_ptr<Platform::Mesh> Ground() {
  std::vector<glm::vec3> vertices;
  vertices.reserve(kColumns * kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const float x = (static_cast<float>(c) / (kColumns - 1) - 0.5f) * kWidth;
      const float z = (static_cast<float>(r) / (kRows - 1) - 0.5f) * kDepth;
      const float mound = 0.25f * std::exp(-(x * x + z * z));
      vertices.emplace_back(x, mound + 0.02f * std::sin(x * 9.0f) * std::cos(z * 7.0f), z);
    }
  std::vector<uint32_t> triangles;
  for (int r = 0; r + 1 < kRows; ++r)
    for (int c = 0; c + 1 < kColumns; ++c) {
      const uint32_t a = static_cast<uint32_t>(r * kColumns + c), b = a + 1, d = a + kColumns, e = d + 1;
      triangles.insert(triangles.end(), {a, d, b, b, d, e});
    }
  auto mesh = std::make_shared<Platform::Mesh>("ground");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecomputeNormals();
  return mesh;
}

// The recorded stroke: the ray's hit point of each frame, 60 frames a second, as a finger
// zigzags the pipe across the ground (up to 1.2 m/s sideways) while working forward.
const std::vector<glm::vec3>& Stroke() {
  static const std::vector<glm::vec3> stroke = [] {
    std::vector<glm::vec3> points;
    for (int frame = 0; frame < kFrames; ++frame) {
      const float t = static_cast<float>(frame) / 60.0f;
      const float x = 1.6f * std::sin(t * 0.75f);
      const float z = -1.3f + 0.26f * t + 0.15f * std::sin(t * 2.3f);
      points.emplace_back(x, 0.25f * std::exp(-(x * x + z * z)), z);  // on the mound's surface
    }
    return points;
  }();
  return stroke;
}

// One ground with its deformer past the first frame.
struct World {
  Platform::Engine engine;
  PeelingMeshDeformer* deformer = nullptr;
  World() {
    Platform::SceneObject& object = Platform::SceneObject::Create("Ground", engine.activeScene());
    object.AddComponent<Platform::MeshFilter>().SetSharedMesh(Ground());
    deformer = &object.AddComponent<PeelingMeshDeformer>();
    deformer->_recalculateNormals = true;
    engine.Tick(1.0 / 60.0);
  }
};

int64_t RunStroke(PeelingMeshDeformer& deformer, bool plain) {
  int64_t squashed = 0;
  auto count = [&](int deformed, int, int) { squashed += deformed; };
  for (const glm::vec3& point : Stroke()) {
    if (plain)
      deformer.DeformVisitingEveryVertex(point, 0.6f, 0.1f, count);
    else
      deformer.Deform(point, 0.6f, 0.1f, count);
  }
  return squashed;
}

// The version written straight from the description: the walk over every vertex and every
// step value, then, when something was squashed, the whole vertex array handed back to the
// mesh and every normal recomputed.
void DeformLiterally(PeelingMeshDeformer& d, const glm::vec3& point, float radius, float stepRadius, int64_t& squashed) {
  const glm::mat4& localToWorld = d.transform().localToWorldMatrix();
  int count = 0;
  for (int i = 0; i < static_cast<int>(d._vertices.size()); ++i) {
    glm::vec3& v = d._vertices[static_cast<size_t>(i)];
    const float distance = glm::distance(point, glm::vec3(localToWorld * glm::vec4(v, 1.0f)));
    for (float s = 0.0f; s < radius; s += stepRadius)
      if (s > distance && !d._indexes.contains(i)) {
        v = glm::vec3(v.x * d._strengthX, v.y * d._strengthY, v.z * d._strengthZ);
        d._indexes.insert(i);
        ++count;
        break;
      }
  }
  if (count > 0) {
    d._mesh->SetVertices(d._vertices);
    d._mesh->RecomputeNormals();
  }
  d._deformedProgress = static_cast<float>(d._indexes.size()) / (d._progressEqivalent * static_cast<float>(d._vertices.size()));
  squashed += count;
}

void BM_Literal_Fresh(benchmark::State& state) {
  int64_t squashed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    squashed = 0;
    state.ResumeTiming();
    for (const glm::vec3& point : Stroke()) DeformLiterally(*world->deformer, point, 0.6f, 0.1f, squashed);
    benchmark::DoNotOptimize(squashed);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["squashed"] = static_cast<double>(squashed);
}

void Stroke(benchmark::State& state, bool plain, bool overSquashed) {
  int64_t squashed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    if (overSquashed) RunStroke(*world->deformer, plain);
    state.ResumeTiming();
    squashed = RunStroke(*world->deformer, plain);
    benchmark::DoNotOptimize(squashed);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["squashed"] = static_cast<double>(squashed);
}

// The vertices each frame of the stroke squashes, in index order, with their new positions.
struct FrameChange {
  std::vector<uint32_t> indices;
  std::vector<glm::vec3> positions;
};
const std::vector<FrameChange>& RecordedChanges() {
  static const std::vector<FrameChange> changes = [] {
    World world;
    std::vector<FrameChange> frames;
    std::vector<bool> seen(kColumns * kRows, false);
    for (const glm::vec3& point : Stroke()) {
      world.deformer->Deform(point, 0.6f, 0.1f);
      FrameChange& frame = frames.emplace_back();
      for (int i = 0; i < kColumns * kRows; ++i)
        if (!seen[static_cast<size_t>(i)] && world.deformer->_indexes.contains(i)) {
          seen[static_cast<size_t>(i)] = true;
          frame.indices.push_back(static_cast<uint32_t>(i));
          frame.positions.push_back(world.deformer->_vertices[static_cast<size_t>(i)]);
        }
    }
    return frames;
  }();
  return changes;
}

// The floor both walks share: the same squashes written into a fresh ground frame by frame
// (Mesh::MoveVertices with the normals, as Deform does), with no search at all.
void BM_WriteBackOnly(benchmark::State& state) {
  const std::vector<FrameChange>& changes = RecordedChanges();
  for (auto _ : state) {
    state.PauseTiming();
    std::shared_ptr<Platform::Mesh> mesh = Ground();
    mesh->PrepareMoves();
    state.ResumeTiming();
    for (const FrameChange& frame : changes)
      if (!frame.indices.empty()) mesh->MoveVertices(frame.indices, frame.positions, true);
    benchmark::DoNotOptimize(mesh->normals().data());
    state.PauseTiming();
    mesh.reset();
    state.ResumeTiming();
  }
}

void BM_Indexed_Fresh(benchmark::State& state) { Stroke(state, false, false); }
void BM_Indexed_Squashed(benchmark::State& state) { Stroke(state, false, true); }
void BM_Plain_Fresh(benchmark::State& state) { Stroke(state, true, false); }
void BM_Plain_Squashed(benchmark::State& state) { Stroke(state, true, true); }

BENCHMARK(BM_WriteBackOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indexed_Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indexed_Squashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_Squashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Literal_Fresh)->Unit(benchmark::kMillisecond);

}  // namespace
