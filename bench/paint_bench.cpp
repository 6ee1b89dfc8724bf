// Texture painting costs, each beside its naive baseline:
//   1. keeping a change counter up to date after a 32-texel stamp: the incremental update
//      (re-examine the stamp's rectangle) against a full recount of the texture, at 1024² and
//      2048²; only the counting is timed, the stamp itself is not;
//   2. one brush stamp of radius 8, 32 and 128 texels on 512² and 2048² textures: the stamp
//      that walks only its ellipse against one that tests every texel of the texture.
// That the incremental count equals the recount after every stamp is checked by the tests
// (RecordedStrokeKeepsTheCountEqualToARecountAfterEveryStamp), not here.

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/paint/paint_brush.h"
#include "platform/paint/texel_difference_counter.h"
#include "platform/random.h"

using namespace Platform;

namespace {

constexpr Rgba8 kBase{90, 90, 90, 255};
constexpr float kBrushRadius = 32.0f;

// A stroke of stamps across the texture; alternate stamps paint the reference colour back,
// so texels keep turning from matching to differing and back.
struct Stroke {
  std::vector<StampShape> shapes;
  std::vector<BrushSettings> brushes;
  Stroke(int size, int count) {
    RandomGenerator random(99);
    for (int i = 0; i < count; ++i) {
      shapes.push_back({{random.Range(0.0f, static_cast<float>(size)), random.Range(0.0f, static_cast<float>(size))},
                        {kBrushRadius, kBrushRadius},
                        0.0f});
      glm::vec4 colour = i % 2 == 0 ? glm::vec4(0.8f, 0.2f, 0.1f, 1.0f) : ToColour(kBase);
      brushes.push_back({colour, 0.6f, PaintBlend::Replace, 1.0f});
    }
  }
};

// The baseline: count every texel of the texture again.
int FullRecount(const TexelDifferenceCounter& counter, const PaintSurface& surface) {
  int count = 0;
  for (Rgba8 p : surface.Pixels()) count += counter.Differs(p, kBase) ? 1 : 0;
  return count;
}

template <bool kIncremental>
void CounterAfterStamp(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  PaintSurface surface(size, size, kBase);
  TexelDifferenceCounter counter;
  counter.SetReferenceColor(kBase);
  counter.SetTolerance({0.02f, 0.02f, 0.02f, 0.02f});
  counter.Reset(surface);
  Stroke stroke(size, 512);
  size_t i = 0;
  int64_t examined = 0;
  for (auto _ : state) {
    IntRect changed = StampBrush(surface, stroke.shapes[i], stroke.brushes[i]);
    i = (i + 1) % stroke.shapes.size();
    auto start = std::chrono::steady_clock::now();
    if constexpr (kIncremental) {
      counter.Update(surface, changed);
      benchmark::DoNotOptimize(counter.Count());
      examined += static_cast<int64_t>(changed.width()) * changed.height();
    } else {
      benchmark::DoNotOptimize(FullRecount(counter, surface));
      examined += static_cast<int64_t>(size) * size;
    }
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["texels_examined"] = benchmark::Counter(static_cast<double>(examined), benchmark::Counter::kAvgIterations);
}

void BM_CounterIncrementalUpdate(benchmark::State& state) { CounterAfterStamp<true>(state); }
void BM_CounterFullRecount(benchmark::State& state) { CounterAfterStamp<false>(state); }

BENCHMARK(BM_CounterIncrementalUpdate)->Arg(1024)->Arg(2048)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CounterFullRecount)->Arg(1024)->Arg(2048)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The naive stamp: every texel of the texture tests whether the brush covers it.
void NaiveStamp(PaintSurface& surface, const StampShape& shape, const BrushSettings& brush) {
  Rgba8* texels = surface.MutableTexels();
  const glm::vec4 colour = brush.color * 255.0f;
  IntRect changed{surface.width(), surface.height(), 0, 0};
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) {
      float dx = (x + 0.5f - shape.centre.x) / shape.radius.x;
      float dy = (y + 0.5f - shape.centre.y) / shape.radius.y;
      float q = dx * dx + dy * dy;
      if (q >= 1.0f) continue;
      float a = brush.strength * BrushFalloff(std::sqrt(q), brush.hardness) * brush.color.w;
      Rgba8& t = texels[surface.Index(x, y)];
      t.r = static_cast<uint8_t>(t.r + (colour.x - t.r) * a + 0.5f);
      t.g = static_cast<uint8_t>(t.g + (colour.y - t.g) * a + 0.5f);
      t.b = static_cast<uint8_t>(t.b + (colour.z - t.b) * a + 0.5f);
      t.a = static_cast<uint8_t>(t.a + (255.0f - t.a) * a + 0.5f);
      changed = changed.Union({x, y, x + 1, y + 1});
    }
  surface.MarkChanged(changed);
}

template <bool kNaive>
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
    if constexpr (kNaive) NaiveStamp(surface, shapes[i], brush);
    else benchmark::DoNotOptimize(StampBrush(surface, shapes[i], brush));
    i = (i + 1) % shapes.size();
  }
  state.counters["brush_texels"] = std::acos(-1.0) * radius * radius;
}

void BM_Stamp(benchmark::State& state) { Stamp<false>(state); }
void BM_StampNaiveFullScan(benchmark::State& state) { Stamp<true>(state); }

void StampArgs(benchmark::internal::Benchmark* b) {
  for (int size : {512, 2048})
    for (int radius : {8, 32, 128}) b->Args({size, radius});
  b->ArgNames({"size", "radius"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Stamp)->Apply(StampArgs);
BENCHMARK(BM_StampNaiveFullScan)->Apply(StampArgs);

}  // namespace
