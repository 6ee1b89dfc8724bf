// The UI draw list of a frame with 200 labels (counters, captions, a wrapped paragraph each
// tenth label) on a 1080 x 1920 canvas: UISystem::BuildDrawList with text layouts kept
// between frames (TextLayoutCache) beside the same build laying every label out again each
// frame, the path before the cache. "OneChanging" changes one label's text every frame (a
// coin counter ticking up), so one layout a frame is real work in both. The build also walks
// the canvas tree and fills the commands, which the cache does not change; "LayoutsOnly" times
// the layouts of the same 200 labels alone: TextLayoutCache::Get beside LayoutRequest.
// Headless text metrics (the monospace estimate); the window's font metrics cost the same per
// character.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace Platform;

constexpr int kLabels = 200;

struct Labels {
  Engine engine;
  std::vector<UI::Text*> texts;

  Labels() {
    Log::SetConsoleLevel(LogLevel::Error);
    engine.SetScreenSize({1080, 1920});
    SceneObject& canvas = SceneObject::Create("Canvas", engine.activeScene());
    canvas.AddComponent<UI::Canvas>();
    for (int i = 0; i < kLabels; ++i) {
      SceneObject& o = SceneObject::Create("Label" + std::to_string(i), canvas);
      auto& rt = o.AddComponent<UI::RectTransform>();
      rt.anchoredPosition = {static_cast<float>(i % 4) * 250 - 375, static_cast<float>(i / 4) * 36 - 900};
      rt.sizeDelta = {240, 120};
      auto& t = o.AddComponent<UI::Text>();
      t.fontSize = 28;
      t.alignment = UI::TextAnchor::MiddleCenter;
      if (i % 10 == 9) t.text = "Clean the stone, cut the grass and paint the name back on the plate";
      else if (i % 2) t.text = "Level " + std::to_string(i + 1);
      else t.text = std::to_string(1000 + i * 37) + " coins";
      texts.push_back(&t);
    }
    engine.Tick(1.0 / 60.0);
  }
};

void Run(benchmark::State& state, bool cached, bool oneChanging) {
  Labels labels;
  UI::UISystem& ui = labels.engine.System<UI::UISystem>();
  ui.SetTextLayoutCaching(cached);
  int coins = 0;
  for (auto _ : state) {
    if (oneChanging) labels.texts[0]->text = std::to_string(++coins) + " coins";
    benchmark::DoNotOptimize(ui.BuildDrawList().commands.data());
  }
  state.counters["labels"] = kLabels;
}

void BM_UiDrawList_Unchanged_Cached(benchmark::State& s) { Run(s, true, false); }
void BM_UiDrawList_Unchanged_LaidOutEachFrame(benchmark::State& s) { Run(s, false, false); }
void BM_UiDrawList_OneChanging_Cached(benchmark::State& s) { Run(s, true, true); }
void BM_UiDrawList_OneChanging_LaidOutEachFrame(benchmark::State& s) { Run(s, false, true); }

void Layouts(benchmark::State& state, bool cached) {
  Labels labels;
  const UI::FontMetrics& metrics = UI::CurrentFontMetrics();
  std::vector<UI::TextLayoutRequest> requests;
  for (const UI::Text* t : labels.texts) {
    UI::TextLayoutRequest r;
    r.text = t->text;
    r.rect = t->GetComponent<UI::RectTransform>()->ScreenRect();
    r.alignment = t->alignment;
    r.pixelSize = static_cast<float>(t->fontSize);
    requests.push_back(r);
  }
  UI::TextLayoutCache cache;
  for (auto _ : state) {
    for (size_t i = 0; i < requests.size(); ++i) {
      if (cached) benchmark::DoNotOptimize(cache.Get(i, requests[i], metrics).lines.data());
      else benchmark::DoNotOptimize(UI::LayoutRequest(requests[i], metrics).lines.data());
    }
    if (cached) cache.EndFrame();
  }
  state.counters["labels"] = kLabels;
}

void BM_LayoutsOnly_Cached(benchmark::State& s) { Layouts(s, true); }
void BM_LayoutsOnly_LaidOutEachFrame(benchmark::State& s) { Layouts(s, false); }

BENCHMARK(BM_LayoutsOnly_Cached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutsOnly_LaidOutEachFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawList_Unchanged_Cached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawList_Unchanged_LaidOutEachFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawList_OneChanging_Cached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawList_OneChanging_LaidOutEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
