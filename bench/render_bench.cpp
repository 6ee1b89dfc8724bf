// One frame of the benchmark scene (about 5,000 triangles and 200 UI elements at 540 x 960)
// drawn by the OpenGL renderer, to the end of the GPU's work (glFinish): with the UI batched
// into as few draw calls as its textures allow, against the naive one draw call per UI
// element. Needs a display (run under xvfb-run for Mesa's software renderer); without one
// every case reports an error and measures nothing.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace Platform;

struct BenchScene {
  Engine engine;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<GlRenderer> renderer;  // our own, in the backend's context

  BenchScene() {
    Log::SetConsoleLevel(LogLevel::Error);
    if (!std::getenv("DISPLAY")) return;
    Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    engine.SetSceneBuilder(SceneBuilderFromResources());
    backend = CreateSdlBackend();
    BackendConfig config;
    config.vsync = false;
    config.resizable = false;
    if (!backend->Init(config, engine)) {
      backend.reset();
      return;
    }
    renderer = std::make_unique<GlRenderer>();
    renderer->Init();
    engine.LoadScene("bench_scene");
    engine.Tick(1.0 / 60.0);
  }
  ~BenchScene() {
    renderer.reset();
    if (backend) backend->Shutdown();
  }
};

BenchScene& Scene() {
  static BenchScene scene;
  return scene;
}

void Frame(benchmark::State& state, bool batched) {
  BenchScene& s = Scene();
  if (!s.renderer) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  s.renderer->ui().SetBatching(batched);
  for (auto _ : state) {
    s.renderer->Draw(s.engine, s.backend->drawableSize());
    glFinish();
  }
  state.counters["triangles"] = s.renderer->stats().scene.triangles;
  state.counters["ui_draw_calls"] = s.renderer->stats().uiBatches;
}

void BM_BenchSceneBatchedUi(benchmark::State& state) { Frame(state, true); }
void BM_BenchSceneOneDrawPerUiElement(benchmark::State& state) { Frame(state, false); }

BENCHMARK(BM_BenchSceneBatchedUi)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BenchSceneOneDrawPerUiElement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
