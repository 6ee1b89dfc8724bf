// What destroying and unsubscribing cost as they grow: many objects destroyed in one frame,
// with the delayed calls and tweens game objects carry, and event listeners removed one by
// one, each at 200, 2,000 and 20,000. The "per_object" counter is the time per destroyed
// object (or removed listener): flat across the three sizes means the cost grows linearly.
// Each case sits beside the simple version a competent engineer writes first (a search and
// erase per object, a scan of every scheduled call or tween per destroy), on plain data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tweens.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

class BenchDestroyMarker : public Component {
 public:
  int pings = 0;
  void Ping() { ++pings; }
};
YEWFIELD_REGISTER_COMPONENT(BenchDestroyMarker) { type.Method("Ping", &BenchDestroyMarker::Ping); }

// Kills its own tweens as it goes, as game components do in OnDestroy.
class BenchTweenOwner : public Component {
 public:
  float value = 0;
  void OnDestroy() override { Tweens::Kill(*this); }
};

// kTrigger: a small static box collider inside one large trigger, so each object is a trigger
// candidate pair of the physics world.
enum Carry : int { kPlain = 0, kUnderOneParent = 1, kDelayedCall = 2, kTween = 3, kTrigger = 4 };

void SetPerObject(benchmark::State& state, int64_t n) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_object"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

// The timed part of BM_DestroyInOneFrame: the Destroy calls, the frame that removes the
// objects and the frame after it, whose tween phase resets the killed tweens' slots (the
// rest of what destroying them costs). Out of line so an instruction counter can be limited to
// it (valgrind --tool=callgrind --toggle-collect='*DestroyAllInOneFrame*').
[[gnu::noinline]] void DestroyAllInOneFrame(Engine& engine, const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) Destroy(*o);
  engine.Tick(1.0 / 60.0);
  engine.Tick(1.0 / 60.0);
  benchmark::ClobberMemory();  // not a tail call: a profiler sees the frames under this function
}

// N objects (roots, or children of one parent), each with a component and what `carry`
// names; all destroyed in one frame. Timed: the Destroy calls, the frame that removes them and
// the next one (see DestroyAllInOneFrame).
void BM_DestroyInOneFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const int n = static_cast<int>(state.range(0));
  const int carry = static_cast<int>(state.range(1));
  Engine engine;
  SceneObject& parent = SceneObject::Create("Parent", engine.activeScene());
  if (carry == kTrigger) {
    auto& trigger = SceneObject::Create("Trigger", engine.activeScene()).AddComponent<BoxCollider>();
    trigger.SetSize(glm::vec3(1000.0f));
    trigger.SetIsTrigger(true);
    engine.System<PhysicsWorld>().SetTriggersNeedRigidbody(false);
  }
  std::vector<SceneObject*> objects(static_cast<size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) {
      SceneObject& o = carry == kUnderOneParent ? SceneObject::Create("o", parent)
                                                : SceneObject::Create("o", engine.activeScene());
      objects[static_cast<size_t>(i)] = &o;
      if (carry == kTrigger) {
        o.transform().SetPosition(glm::vec3(float(i % 100), 0.0f, float(i / 100)));
        o.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
      }
      if (carry == kTween) {
        auto& owner = o.AddComponent<BenchTweenOwner>();
        Tweens::Value(0, 1, 10, [&owner](float v) { owner.value = v; }).SetTarget(owner);
      } else {
        auto& marker = o.AddComponent<BenchDestroyMarker>();
        if (carry == kDelayedCall) marker.Invoke("Ping", 10.0);
      }
    }
    engine.Tick(0.02);  // one fixed step: the physics world pairs the new colliders
    state.ResumeTiming();
    DestroyAllInOneFrame(engine, objects);
  }
  SetPerObject(state, n);
}
BENCHMARK(BM_DestroyInOneFrame)
    ->ArgsProduct({{200, 2000, 20000}, {kPlain, kUnderOneParent, kDelayedCall, kTween, kTrigger}})
    ->ArgNames({"n", "carry"});

// ---- the simple versions, on plain data ----------------------------------------------------

struct PlainNode {
  virtual ~PlainNode() = default;
  virtual void OnDestroy() { ++destroyed; }
  int destroyed = 0;
};

// Each destroyed object is found in its list and erased from it.
void BM_Simple_DestroyByFindAndErase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PlainNode>> list;
  std::vector<PlainNode*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) {
      list.push_back(std::make_unique<PlainNode>());
      doomed.push_back(list.back().get());
    }
    state.ResumeTiming();
    for (PlainNode* node : doomed) {
      node->OnDestroy();
      auto it = std::find_if(list.begin(), list.end(), [node](auto& p) { return p.get() == node; });
      list.erase(it);
    }
    doomed.clear();
  }
  SetPerObject(state, n);
}
BENCHMARK(BM_Simple_DestroyByFindAndErase)->Arg(200)->Arg(2000)->Arg(20000)->ArgName("n");

// Each destroyed object cancels its scheduled calls by scanning every scheduled call.
void BM_Simple_CancelCallsByScan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  struct Call {
    PlainNode* target;
    double due;
    bool cancelled;
  };
  std::vector<std::unique_ptr<PlainNode>> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back(std::make_unique<PlainNode>());
  std::vector<Call> calls;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& node : nodes) calls.push_back({node.get(), 10.0, false});
    state.ResumeTiming();
    for (auto& node : nodes) {
      node->OnDestroy();
      for (Call& c : calls)
        if (c.target == node.get()) c.cancelled = true;
    }
    std::erase_if(calls, [](const Call& c) { return c.cancelled; });
    benchmark::DoNotOptimize(calls.data());
  }
  SetPerObject(state, n);
}
BENCHMARK(BM_Simple_CancelCallsByScan)->Arg(200)->Arg(2000)->Arg(20000)->ArgName("n");

// Each destroyed object kills its tweens by scanning every tween.
void BM_Simple_KillTweensByScan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  struct PlainTween {
    const PlainNode* target;
    float from, to, elapsed;
    bool killed;
  };
  std::vector<std::unique_ptr<PlainNode>> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back(std::make_unique<PlainNode>());
  std::vector<PlainTween> tweens;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& node : nodes) tweens.push_back({node.get(), 0, 1, 0, false});
    state.ResumeTiming();
    for (auto& node : nodes) {
      node->OnDestroy();
      for (PlainTween& t : tweens)
        if (!t.killed && t.target == node.get()) t.killed = true;
    }
    std::erase_if(tweens, [](const PlainTween& t) { return t.killed; });
    benchmark::DoNotOptimize(tweens.data());
  }
  SetPerObject(state, n);
}
BENCHMARK(BM_Simple_KillTweensByScan)->Arg(200)->Arg(2000)->Arg(20000)->ArgName("n");

// ---- listeners -----------------------------------------------------------------------------

std::vector<size_t> ShuffledOrder(int n) {
  std::vector<size_t> order(static_cast<size_t>(n));
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  return order;
}

// N listeners added, then removed one by one by token in a shuffled order. Timed: both.
void BM_EventAddThenRemoveListeners(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<size_t> order = ShuffledOrder(n);
  int heard = 0;
  std::vector<ListenerToken> tokens(static_cast<size_t>(n));
  for (auto _ : state) {
    Event<int> event;
    for (int i = 0; i < n; ++i) tokens[static_cast<size_t>(i)] = event.AddListener([&heard](int v) { heard += v; });
    for (size_t i : order) event.RemoveListener(tokens[i]);
    benchmark::DoNotOptimize(event.RuntimeListenerCount());
  }
  SetPerObject(state, n);
}
BENCHMARK(BM_EventAddThenRemoveListeners)->Arg(200)->Arg(2000)->Arg(20000)->ArgName("n");

// The simple version: a vector of (token, callback), each removal found and erased.
void BM_Simple_ListenerVectorFindAndErase(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<size_t> order = ShuffledOrder(n);
  int heard = 0;
  std::vector<uint64_t> tokens(static_cast<size_t>(n));
  for (auto _ : state) {
    std::vector<std::pair<uint64_t, std::function<void(int)>>> listeners;
    uint64_t next = 0;
    for (int i = 0; i < n; ++i) {
      tokens[static_cast<size_t>(i)] = ++next;
      listeners.emplace_back(next, [&heard](int v) { heard += v; });
    }
    for (size_t i : order) {
      uint64_t token = tokens[i];
      auto it = std::find_if(listeners.begin(), listeners.end(), [token](auto& l) { return l.first == token; });
      listeners.erase(it);
    }
    benchmark::DoNotOptimize(listeners.size());
  }
  SetPerObject(state, n);
}
BENCHMARK(BM_Simple_ListenerVectorFindAndErase)->Arg(200)->Arg(2000)->Arg(20000)->ArgName("n");

}  // namespace
}  // namespace Platform
