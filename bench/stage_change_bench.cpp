// A stage change as the game makes it, in one frame: the last tool's 300 litter objects are
// destroyed and the next tool's 300 instantiated from a template, 20 dust effects spawn that
// destroy themselves a quarter second later, the stage window closes and the next one opens
// from its template (13 objects, a scale tween with an owned completion, a listener bound to
// it on the manager's event), and the manager announces the stage. Timed: all of that and
// the engine frame it happens in, over a scene of 100 static roots with about 300 live
// effects from earlier stages.
//
// Beside it, the simple version: the same objects built by hand in code (Create and
// AddComponent, fields set directly) and the old ones taken out one at a time with
// DestroyImmediate, which searches and erases each in the scene's root list.
#include <benchmark/benchmark.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/template.h"
#include "platform/tween/tweens.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

constexpr int kLitter = 300;
constexpr int kEffects = 20;
constexpr int kWindowParts = 12;
constexpr int kStaticRoots = 100;

class StageBenchManager : public Component {
 public:
  Event<int> onStageChanged;
};
StageBenchManager* g_manager = nullptr;

class StageBenchLitter : public Component {
 public:
  float wobble = 0;
  float phase = 0;
  void Update() override { phase += wobble * Time::deltaTime(); }
};
YEWFIELD_REGISTER_COMPONENT(StageBenchLitter) { type.Field("wobble", &StageBenchLitter::wobble); }

class StageBenchEffect : public Component {
 public:
  float lifetime = 0.25f;
  void Start() override { Destroy(gameObject(), lifetime); }
};
YEWFIELD_REGISTER_COMPONENT(StageBenchEffect) { type.Field("lifetime", &StageBenchEffect::lifetime); }

class StageBenchLabel : public Component {
 public:
  std::string text;
};
YEWFIELD_REGISTER_COMPONENT(StageBenchLabel) { type.Field("text", &StageBenchLabel::text); }

class StageBenchWindow : public Component {
 public:
  int stage = 0;
  bool opened = false;
  void Awake() override {
    g_manager->onStageChanged.AddListener(*this, [this](int s) { stage = s; });
    transform().SetLocalScale(glm::vec3(0.8f));
    Tweens::Scale(transform(), glm::vec3(1.0f), 0.3f).OnComplete(*this, [this] { opened = true; });
  }
};
YEWFIELD_REGISTER_COMPONENT(StageBenchWindow) {}

std::shared_ptr<const Template> LitterTemplate() {
  return Template::FromJson("bench/litter", {{"name", "Litter"},
                                             {"components", {{{"type", "StageBenchLitter"}, {"wobble", 1.5}}}}});
}
std::shared_ptr<const Template> EffectTemplate() {
  return Template::FromJson("bench/dust", {{"name", "Dust"},
                                           {"components", {{{"type", "StageBenchEffect"}, {"lifetime", 0.25}}}}});
}
std::shared_ptr<const Template> WindowTemplate() {
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < kWindowParts; ++i)
    children.push_back({{"name", "Part" + std::to_string(i)},
                        {"components", {{{"type", "StageBenchLabel"}, {"text", "label " + std::to_string(i)}}}}});
  return Template::FromJson("bench/window", {{"name", "StageWindow"},
                                             {"components", {{{"type", "StageBenchWindow"}}}},
                                             {"children", children}});
}

struct Stage {
  Engine engine;
  std::vector<SceneObject*> litter;
  SceneObject* window = nullptr;
  int stage = 0;

  Stage() {
    Log::SetConsoleEnabled(false);
    SceneObject& managerObject = SceneObject::Create("Manager", engine.activeScene());
    g_manager = &managerObject.AddComponent<StageBenchManager>();
    for (int i = 0; i < kStaticRoots; ++i) SceneObject::Create("Scenery", engine.activeScene());
  }
  ~Stage() { g_manager = nullptr; }
};

glm::vec3 Spot(int i) { return glm::vec3(float(i % 20) * 0.1f, 0.0f, float(i / 20) * 0.1f); }

void ChangeStageFromTemplates(Stage& s, const Template& litter, const Template& effect, const Template& window) {
  for (SceneObject* o : s.litter) Destroy(*o);
  s.litter.clear();
  if (s.window) Destroy(*s.window);
  for (int i = 0; i < kLitter; ++i) s.litter.push_back(Instantiate(litter, Spot(i), glm::quat(1, 0, 0, 0)));
  for (int i = 0; i < kEffects; ++i) Instantiate(effect, Spot(i * 7), glm::quat(1, 0, 0, 0));
  s.window = Instantiate(window);
  g_manager->onStageChanged.Invoke(++s.stage);
  s.engine.Tick(1.0 / 60.0);
}

void ChangeStageByHand(Stage& s) {
  for (SceneObject* o : s.litter) s.engine.DestroyImmediate(*o);
  s.litter.clear();
  if (s.window) s.engine.DestroyImmediate(*s.window);
  Scene& scene = s.engine.activeScene();
  for (int i = 0; i < kLitter; ++i) {
    SceneObject& o = SceneObject::Create("Litter", scene);
    o.transform().SetPosition(Spot(i));
    o.AddComponent<StageBenchLitter>().wobble = 1.5f;
    s.litter.push_back(&o);
  }
  for (int i = 0; i < kEffects; ++i) {
    SceneObject& o = SceneObject::Create("Dust", scene);
    o.transform().SetPosition(Spot(i * 7));
    o.AddComponent<StageBenchEffect>().lifetime = 0.25f;
  }
  SceneObject& w = SceneObject::Create("StageWindow", scene);
  for (int i = 0; i < kWindowParts; ++i)
    SceneObject::Create("Part" + std::to_string(i), w).AddComponent<StageBenchLabel>().text = "label " + std::to_string(i);
  w.AddComponent<StageBenchWindow>();
  s.window = &w;
  g_manager->onStageChanged.Invoke(++s.stage);
  s.engine.Tick(1.0 / 60.0);
}

void BM_StageChange(benchmark::State& state) {
  Stage s;
  auto litter = LitterTemplate(), effect = EffectTemplate(), window = WindowTemplate();
  for (int i = 0; i < 30; ++i) ChangeStageFromTemplates(s, *litter, *effect, *window);  // effects reach their steady count
  for (auto _ : state) ChangeStageFromTemplates(s, *litter, *effect, *window);
  state.counters["roots"] = double(s.engine.activeScene().rootCount());
}
BENCHMARK(BM_StageChange)->Unit(benchmark::kMicrosecond);

void BM_Simple_StageChangeByHandOneByOne(benchmark::State& state) {
  Stage s;
  for (int i = 0; i < 30; ++i) ChangeStageByHand(s);
  for (auto _ : state) ChangeStageByHand(s);
  state.counters["roots"] = double(s.engine.activeScene().rootCount());
}
BENCHMARK(BM_Simple_StageChangeByHandOneByOne)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Platform
