// One frame of the benchmark scene (about 5,000 triangles and 200 UI elements at 540 x 960)
// drawn by the OpenGL renderer, to the end of the GPU's work (glFinish): with the UI batched
// into as few draw calls as its textures allow, against the naive one draw call per UI
// element. And the glyph quads of 50 two-line 3D texts (tomb plates) built for a frame: kept
// between frames while the text and its style stay the same (TextMeshGlyphCache, what the
// renderer does) beside laying every text out again each frame (BuildTextMesh, the path before
// the cache); both end with the same world-space vertices. "Moving" moves every plate each
// frame (the move is timed in both), so the kept glyphs must be moved into the world again. Needs a display (run under xvfb-run
// for Mesa's software renderer); without one every case reports an error and measures nothing.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/mesh/text_mesh.h"
#include "platform/scene_object.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/world_geometry.h"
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

// 50 plates of two lines, each turned and placed on its own; detached, so the scene the frame
// cases draw stays as it is.
struct Plates {
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<TextMesh*> texts;
  Plates() {
    for (int i = 0; i < 50; ++i) {
      SceneObject& o = *objects.emplace_back(SceneObject::CreateDetached("Plate"));
      o.transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
      o.transform().SetEulerAngles({0, static_cast<float>(i * 7), 0});
      auto& t = o.AddComponent<TextMesh>();
      t.text = "<color=#333333>Ada Lovelace</color>\n" + std::to_string(1800 + i) + " - " + std::to_string(1850 + i);
      t.characterSize = 0.1f;
      texts.push_back(&t);
    }
  }
};

void TextGlyphs(benchmark::State& state, bool kept, bool moving) {
  BenchScene& s = Scene();
  if (!s.renderer || !s.renderer->font().loaded()) {
    state.SkipWithError("no display (or no font): run under xvfb-run");
    return;
  }
  const GlFont& font = s.renderer->font();
  Plates plates;
  TextMeshGlyphCache cache;
  std::vector<StyledGlyph> scratch;
  std::vector<WorldVertex> out;
  float x = 0;
  for (auto _ : state) {
    out.clear();
    if (moving) {
      x = x > 1.0f ? 0.0f : x + 0.01f;
      for (TextMesh* t : plates.texts) t->transform().SetPosition({x, 0, t->transform().position().z});
    }
    for (TextMesh* t : plates.texts) {
      if (kept) cache.Append(*t, font, t->transform().localToWorldMatrix(), out);
      else BuildTextMesh(*t, font, t->transform().localToWorldMatrix(), scratch, out);
    }
    if (kept) cache.EndFrame();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["glyph_quads"] = static_cast<double>(out.size() / 6);
}

void BM_TextMeshGlyphsKept(benchmark::State& state) { TextGlyphs(state, true, false); }
void BM_TextMeshGlyphsLaidOutEachFrame(benchmark::State& state) { TextGlyphs(state, false, false); }
void BM_TextMeshGlyphsKeptMoving(benchmark::State& state) { TextGlyphs(state, true, true); }
void BM_TextMeshGlyphsLaidOutEachFrameMoving(benchmark::State& state) { TextGlyphs(state, false, true); }

BENCHMARK(BM_TextMeshGlyphsKept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextMeshGlyphsLaidOutEachFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextMeshGlyphsKeptMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextMeshGlyphsLaidOutEachFrameMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BenchSceneBatchedUi)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BenchSceneOneDrawPerUiElement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
