// One engine frame over 2,000 objects with one updating component each, beside the floor any
// engine pays: a flat loop over 2,000 heap objects with one virtual Update each.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace {

using namespace Platform;

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += Time::deltaTime() * 90.0f; }
};

struct Plain {
  virtual ~Plain() = default;
  virtual void Update(float dt) = 0;
};
struct PlainSpinner : Plain {
  float angle = 0;
  void Update(float dt) override { angle += dt * 90.0f; }
};

void BM_EngineFrame_2000Objects(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  const bool nested = state.range(0) != 0;
  SceneObject* parent = nullptr;
  for (int i = 0; i < 2000; ++i) {
    // Nested: 20 roots with 99 children each, so the walk also descends.
    SceneObject& o = (nested && parent && i % 100 != 0) ? SceneObject::Create("o", *parent)
                                                        : SceneObject::Create("o", engine.activeScene());
    if (i % 100 == 0) parent = &o;
    o.AddComponent<Spinner>();
  }
  engine.Tick(1.0 / 60.0);
  for (auto _ : state) engine.Tick(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EngineFrame_2000Objects)->Arg(0)->Arg(1)->ArgName("nested");

void BM_Baseline_FlatVirtualLoop_2000(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> objects;
  for (int i = 0; i < 2000; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Baseline_FlatVirtualLoop_2000);

}  // namespace
