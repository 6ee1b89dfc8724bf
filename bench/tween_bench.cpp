// Stepping 10,000 float tweens for one frame: the tween system beside two naive designs in
// the same process.
//   TweenSystem      Tweens::Value tweens (endless yoyo, InOutSine) stepped by Engine::Tick
//                    (an empty scene: the Arg 0 case shows the frame itself costs ~0.04 us)
//   NaiveMapCopy     tweens in a std::map by id as shared_ptrs; each frame copies the live set
//                    (so callbacks may add or remove tweens) and looks the ease up by name
//   NaiveVirtual     one heap object per tween behind a virtual Step, the ease a
//                    std::function; no copies or lookups
// Each keeps the values it writes in a vector so the setter's work is the same. The compiler
// sees the one derived type of NaiveVirtual and inlines its Step, so that baseline is a plain
// loop with two indirect calls per tween: the floor a tween system can hope to match.
// Churn cases start 1,000 short tweens a frame and let them finish.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/tweens.h"

namespace {

using namespace Platform;

constexpr double kFrame = 1.0 / 60.0;

float InOutSine(float t) { return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f); }

// Yoyo position of an endless tween: 0 -> 1 -> 0 ...
float YoyoProgress(double elapsed, double duration) {
  double pass = std::floor(elapsed / duration);
  float t = static_cast<float>((elapsed - pass * duration) / duration);
  return static_cast<int64_t>(pass) % 2 == 1 ? 1.0f - t : t;
}

void TweenSystem(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const int n = static_cast<int>(state.range(0));
  Engine engine;
  std::vector<float> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    Tweens::Value(0.0f, static_cast<float>(i), 1.0f + 0.001f * static_cast<float>(i % 100),
                  [&values, i](float v) { values[static_cast<size_t>(i)] = v; })
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  engine.Tick(kFrame);  // the first step reads start values
  for (auto _ : state) {
    engine.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

struct MapTween {
  std::string ease;
  std::function<float()> getter;
  std::function<void(float)> setter;
  float from = 0, to = 0;
  double duration = 1, elapsed = 0;
};

void NaiveMapCopy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  std::map<std::string, std::function<float(float)>> eases{{"Linear", [](float t) { return t; }},
                                                           {"InOutSine", InOutSine},
                                                           {"OutQuad", [](float t) { return t * (2 - t); }}};
  std::map<int, std::shared_ptr<MapTween>> tweens;
  for (int i = 0; i < n; ++i) {
    auto t = std::make_shared<MapTween>();
    t->ease = "InOutSine";
    t->getter = [&values, i] { return values[static_cast<size_t>(i)]; };
    t->setter = [&values, i](float v) { values[static_cast<size_t>(i)] = v; };
    t->to = static_cast<float>(i);
    t->duration = 1.0 + 0.001 * (i % 100);
    tweens[i] = t;
  }
  for (auto _ : state) {
    std::vector<std::shared_ptr<MapTween>> live;
    live.reserve(tweens.size());
    for (auto& [id, t] : tweens) live.push_back(t);
    for (auto& t : live) {
      t->elapsed += kFrame;
      float e = eases.at(t->ease)(YoyoProgress(t->elapsed, t->duration));
      t->setter(t->from + (t->to - t->from) * e);
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

struct VirtualTween {
  virtual ~VirtualTween() = default;
  virtual void Step(double dt) = 0;
};

struct FloatVirtualTween : VirtualTween {
  std::function<float(float)> ease;
  std::function<void(float)> setter;
  float from = 0, to = 0;
  double duration = 1, elapsed = 0;
  void Step(double dt) override {
    elapsed += dt;
    setter(from + (to - from) * ease(YoyoProgress(elapsed, duration)));
  }
};

void NaiveVirtual(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  std::vector<std::unique_ptr<VirtualTween>> tweens;
  for (int i = 0; i < n; ++i) {
    auto t = std::make_unique<FloatVirtualTween>();
    t->ease = InOutSine;
    t->setter = [&values, i](float v) { values[static_cast<size_t>(i)] = v; };
    t->to = static_cast<float>(i);
    t->duration = 1.0 + 0.001 * (i % 100);
    tweens.push_back(std::move(t));
  }
  for (auto _ : state) {
    for (auto& t : tweens) t->Step(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Making and finishing tweens: 1,000 short tweens started every frame, each ending after
// 0.1 s, so the pool reuses slots all the time.
void TweenSystemChurn(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  float sink = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Tweens::Value(0.0f, 1.0f, 0.1f, [&sink](float v) { sink += v; });
    engine.Tick(kFrame);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * 1000);
}

// The same churn with one heap object per tween, erased from a vector when done.
void NaiveVirtualChurn(benchmark::State& state) {
  float sink = 0;
  std::vector<std::unique_ptr<FloatVirtualTween>> tweens;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto t = std::make_unique<FloatVirtualTween>();
      t->ease = [](float x) { return x * (2 - x); };
      t->setter = [&sink](float v) { sink += v; };
      t->to = 1.0f;
      t->duration = 0.1;
      tweens.push_back(std::move(t));
    }
    for (auto& t : tweens) t->Step(kFrame);
    std::erase_if(tweens, [](const auto& t) { return t->elapsed >= t->duration; });
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * 1000);
}

}  // namespace

BENCHMARK(TweenSystem)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NaiveMapCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NaiveVirtual)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenSystemChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(NaiveVirtualChurn)->Unit(benchmark::kMicrosecond);
