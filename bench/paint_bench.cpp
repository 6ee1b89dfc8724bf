// Texture painting costs, each beside the simple version a competent engineer would write first:
//   1. one painting frame as the game runs it: one brush stamp of radius 32 texels through the
//      paintable (every stamp of the stroke changes texels), the ChangeCounter on that paintable
//      brought up to date by the surface's change report, and the upload of what changed. The
//      upload is timed as its CPU side, without GL: taking the dirty rectangle and copying its
//      rows into a packed buffer, the copy glTexSubImage2D makes of client memory. Beside it the
//      same stroke, stamp and upload with the change count found by a full recount of the
//      texture each frame (the counter's own per-texel test over every texel), at 1024² and
//      2048²; every part of both frames is timed;
//   2. one brush stamp of radius 8, 32 and 128 texels on 512² and 2048² textures, against the
//      simple stamp that tests every texel of the stamp's bounding square and blends in float.
// That the incremental count equals the recount after every stamp is checked by the tests
// (RecordedStrokeKeepsTheCountEqualToARecountAfterEveryStamp); the frame benchmark checks it
// once more at its end.

#include <cmath>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paint_brush.h"
#include "platform/paint/paintable_texture.h"
#include "platform/random.h"
#include "platform/scene_object.h"

using namespace Platform;

namespace {

constexpr Rgba8 kBase{90, 90, 90, 255};
constexpr float kBrushRadius = 32.0f;
const glm::vec4 kTolerance{0.02f, 0.02f, 0.02f, 0.02f};

// A stroke as a finger draws it: stamps 12 texels apart along lines 40 texels apart, back and
// forth over the whole texture. Each pass over the texture paints another colour, so every
// stamp changes texels, also where it overlaps the last one.
struct Stroke {
  std::vector<StampShape> shapes;
  std::vector<BrushSettings> brushes;
  explicit Stroke(int size) {
    const glm::vec4 colours[] = {{0.8f, 0.2f, 0.1f, 0.9f}, {0.1f, 0.3f, 0.9f, 0.9f}};
    for (int pass = 0; pass < 2; ++pass)
      for (float y = kBrushRadius; y < size - kBrushRadius; y += 40.0f) {
        const bool back = static_cast<int>(y / 40.0f) % 2 == 1;
        for (float x = kBrushRadius; x < size - kBrushRadius; x += 12.0f) {
          shapes.push_back({{back ? size - x : x, y}, {kBrushRadius, kBrushRadius}, 0.0f});
          brushes.push_back({colours[pass], 0.6f, PaintBlend::AlphaBlend, 0.8f});
        }
      }
  }
};

// The baseline's count: every texel of the texture, the counter's own per-texel test.
int FullRecount(const TexelDifferenceCounter& counter, const PaintSurface& surface) {
  int count = 0;
  for (Rgba8 p : surface.Pixels()) count += counter.Differs(p, kBase) ? 1 : 0;
  return count;
}

// The CPU side of uploading what changed: the rows of the dirty rectangle copied into a packed
// buffer, as glTexSubImage2D with GL_UNPACK_ROW_LENGTH copies them out of the surface.
size_t UploadDirty(PaintSurface& surface, std::vector<Rgba8>& staging) {
  const IntRect r = surface.TakeDirtyRect();
  if (r.Empty()) return 0;
  const size_t rowTexels = static_cast<size_t>(r.width());
  staging.resize(rowTexels * static_cast<size_t>(r.height()));
  for (int y = r.y0; y < r.y1; ++y)
    std::memcpy(&staging[static_cast<size_t>(y - r.y0) * rowTexels], surface.TexelData(r.x0, y), rowTexels * sizeof(Rgba8));
  return staging.size();
}

template <bool kIncremental>
void PaintingFrame(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Engine engine;
  SceneObject& plate = SceneObject::Create("Plate", engine.activeScene());
  plate.SetActive(false);
  auto& paintable = plate.AddComponent<PaintableTexture>();
  paintable.Width = size;
  paintable.Height = size;
  paintable.Color = ToColour(kBase);
  ChangeCounter* counter = nullptr;
  if constexpr (kIncremental) {
    counter = &plate.AddComponent<ChangeCounter>();
    counter->Reference = ChangeReference::Color;
    counter->Color = ToColour(kBase);
    counter->Tolerance = kTolerance;
  }
  plate.SetActive(true);
  PaintSurface& surface = paintable.surface();
  TexelDifferenceCounter recount;  // the baseline's per-texel test
  recount.SetReferenceColor(kBase);
  recount.SetTolerance(kTolerance);
  std::vector<Rgba8> staging;
  UploadDirty(surface, staging);  // the first upload sends everything; frames send what changed

  const Stroke stroke(size);
  size_t i = 0;
  int64_t uploaded = 0, quiet = 0;
  for (auto _ : state) {
    const IntRect changed = paintable.Paint(stroke.shapes[i], stroke.brushes[i]);
    if constexpr (kIncremental) benchmark::DoNotOptimize(counter->Count());
    else benchmark::DoNotOptimize(FullRecount(recount, surface));
    uploaded += static_cast<int64_t>(UploadDirty(surface, staging));
    benchmark::DoNotOptimize(staging.data());
    quiet += changed.Empty() ? 1 : 0;
    i = (i + 1) % stroke.shapes.size();
  }
  if (quiet > 0) state.SkipWithError("a stamp of the stroke changed nothing");
  if constexpr (kIncremental)
    if (counter->Count() != FullRecount(recount, surface)) state.SkipWithError("the kept count differs from a recount");
  state.counters["texels_uploaded"] = benchmark::Counter(static_cast<double>(uploaded), benchmark::Counter::kAvgIterations);
}

void BM_PaintingFrameIncrementalCount(benchmark::State& state) { PaintingFrame<true>(state); }
void BM_PaintingFrameFullRecount(benchmark::State& state) { PaintingFrame<false>(state); }

BENCHMARK(BM_PaintingFrameIncrementalCount)->ArgName("size")->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintingFrameFullRecount)->ArgName("size")->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The simple stamp: every texel of the stamp's bounding square tests whether it is inside,
// takes the falloff and blends in float (alpha blend, the mode the stamp benchmark paints).
IntRect SimpleStamp(PaintSurface& surface, const StampShape& shape, const BrushSettings& brush) {
  Rgba8* texels = surface.MutableTexels();
  const glm::vec4 colour = brush.color * 255.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.centre.x - shape.radius.x)));
  const int x1 = std::min(surface.width(), static_cast<int>(std::ceil(shape.centre.x + shape.radius.x)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.centre.y - shape.radius.y)));
  const int y1 = std::min(surface.height(), static_cast<int>(std::ceil(shape.centre.y + shape.radius.y)) + 1);
  IntRect changed;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float dx = (x + 0.5f - shape.centre.x) / shape.radius.x;
      float dy = (y + 0.5f - shape.centre.y) / shape.radius.y;
      float q = dx * dx + dy * dy;
      if (q >= 1.0f) continue;
      float a = brush.strength * BrushFalloff(std::sqrt(q), brush.hardness) * brush.color.w;
      Rgba8& t = texels[surface.Index(x, y)];
      const Rgba8 before = t;
      t.r = static_cast<uint8_t>(t.r + (colour.x - t.r) * a + 0.5f);
      t.g = static_cast<uint8_t>(t.g + (colour.y - t.g) * a + 0.5f);
      t.b = static_cast<uint8_t>(t.b + (colour.z - t.b) * a + 0.5f);
      t.a = static_cast<uint8_t>(t.a + (255.0f - t.a) * a + 0.5f);
      if (!(t == before)) changed = changed.Union({x, y, x + 1, y + 1});
    }
  surface.MarkChanged(changed);
  return changed;
}

template <bool kSimple>
void Stamp(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const float radius = static_cast<float>(state.range(1));
  PaintSurface surface(size, size, kBase);
  RandomGenerator random(5);
  std::vector<StampShape> shapes;
  for (int i = 0; i < 256; ++i)
    shapes.push_back({{random.Range(radius, size - radius), random.Range(radius, size - radius)}, {radius, radius}, 0.0f});
  const BrushSettings brush{{0.8f, 0.2f, 0.1f, 0.5f}, 0.6f, PaintBlend::AlphaBlend, 0.5f};
  size_t i = 0;
  for (auto _ : state) {
    if constexpr (kSimple) benchmark::DoNotOptimize(SimpleStamp(surface, shapes[i], brush));
    else benchmark::DoNotOptimize(StampBrush(surface, shapes[i], brush));
    i = (i + 1) % shapes.size();
  }
  state.counters["brush_texels"] = std::acos(-1.0) * radius * radius;
}

void BM_Stamp(benchmark::State& state) { Stamp<false>(state); }
void BM_StampSimpleBoundingSquare(benchmark::State& state) { Stamp<true>(state); }

void StampArgs(benchmark::internal::Benchmark* b) {
  for (int size : {512, 2048})
    for (int radius : {8, 32, 128}) b->Args({size, radius});
  b->ArgNames({"size", "radius"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Stamp)->Apply(StampArgs);
BENCHMARK(BM_StampSimpleBoundingSquare)->Apply(StampArgs);

}  // namespace
