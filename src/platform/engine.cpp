#include "platform/engine.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/store/memory_prefs_store.h"
#include "platform/type_registry.h"

// Sections: current engine · frame · fixed steps and updates · tasks and delayed calls ·
// destroys · scenes · pause.

namespace Platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(uint64_t seed)
    : _random(seed), _prefs(std::make_unique<MemoryPrefsStore>()), _previous(g_current) {
  g_current = this;
  _active = &CreateScene("Untitled");
}

Engine::~Engine() {
  g_current = this;
  // Every object gets its OnDisable and OnDestroy, as at quit.
  for (auto& scene : _scenes) UnloadScene(*scene);
  _tasks.clear();
  _invocations.clear();
  _invocationOrder.clear();
  _scenes.clear();
  _systems.clear();
  g_current = _previous;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine exists");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SetPrefs(std::unique_ptr<PrefsStore> store) {
  _prefs = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

// ---- frame -------------------------------------------------------------------------------

void Engine::Run(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

void Engine::Tick(double unscaledDelta) {
  Engine* previous = g_current;
  g_current = this;
  _inFrame = true;

  unscaledDelta = std::max(0.0, unscaledDelta);
  double clamped = std::min(unscaledDelta, GameClock::kMaximumDeltaTime);
  _clock.frameCount++;
  _clock.unscaledDeltaTime = unscaledDelta;
  _clock.unscaledTime += unscaledDelta;
  _clock.realtimeSinceStartup += unscaledDelta;
  _clock.deltaTime = clamped * _clock.timeScale;
  _clock.time += _clock.deltaTime;

  _input.BeginFrame(_clock.frameCount);
  RunPhase(FramePhase::Input);
  RunFixedSteps();
  RunUpdates(false);
  RunTasksAndInvokes();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animators);
  RunUpdates(true);
  FlushDestroys();
  if (_sceneLoadRequested) {
    _sceneLoadRequested = false;
    DoLoadScene(_pendingSceneLoad);
  }
  if (_asyncLoad && _clock.frameCount > _asyncLoadFrame) {
    std::shared_ptr<AsyncOperation> load = std::move(_asyncLoad);
    DoLoadScene(_asyncLoadName);
    load->progress = 1;
    load->isDone = true;
  }
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);

  _inFrame = false;
  g_current = previous ? previous : this;
}

void Engine::RunPhase(FramePhase phase) {
  for (size_t i = 0; i < _systems.size(); ++i) {
    try {
      _systems[i]->OnPhase(phase);
    } catch (const std::exception& e) {
      Log::Exception(std::string("engine system: ") + e.what());
    }
  }
}

// ---- fixed steps and updates ---------------------------------------------------------------

namespace {
template <class F>
void Guarded(Component& c, const char* phase, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(std::string(phase) + " of " + c.TypeName() + " on '" + c.gameObject().Path() + "': " + e.what());
  }
}
}  // namespace

// Visits the live, enabled components of active objects, parents before children. Walks by
// index: lists may grow during the walk, and nothing is removed before the frame's end.
template <class Visit>
void Engine::WalkActive(SceneObject& object, Visit&& visit) {
  if (!object._activeInHierarchy) return;
  // The transform (slot 0) has no callbacks.
  for (size_t i = 1; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._on) visit(c);
    if (!object._activeInHierarchy) return;
  }
  for (size_t i = 0; i < object._children.size(); ++i) WalkActive(*object._children[i], visit);
}

void Engine::RunFixedSteps() {
  _fixedAccumulator += _clock.deltaTime;
  double frameDelta = _clock.deltaTime;
  while (_fixedAccumulator >= GameClock::kFixedDeltaTime - 1e-9) {
    _fixedAccumulator -= GameClock::kFixedDeltaTime;
    _clock.fixedTime += GameClock::kFixedDeltaTime;
    _clock.inFixedStep = true;
    _clock.deltaTime = GameClock::kFixedDeltaTime;
    for (size_t s = 0; s < _scenes.size(); ++s) {
      Scene& scene = *_scenes[s];
      for (size_t i = 0; i < scene._roots.size(); ++i)
        WalkActive(*scene._roots[i], [](Component& c) {
          if (c._started) Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
    }
    RunPhase(FramePhase::FixedStep);
    _clock.inFixedStep = false;
    _clock.deltaTime = frameDelta;
  }
}

void Engine::RunUpdates(bool late) {
  if (!late) ++_updateSerial;
  uint64_t serial = _updateSerial;
  uint64_t frame = _clock.frameCount;
  for (size_t s = 0; s < _scenes.size(); ++s) {
    Scene& scene = *_scenes[s];
    for (size_t i = 0; i < scene._roots.size(); ++i)
      WalkActive(*scene._roots[i], [&](Component& c) {
        if (c._firstUpdateSerial > serial) return;  // woke during this frame: starts next frame
        if (late) {
          if (c._started) Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
          return;
        }
        if (c._lastUpdateFrame == frame) return;  // moved in the tree during this walk
        c._lastUpdateFrame = frame;
        if (!c._started) {
          c._started = true;
          Guarded(c, "Start", [&] { c.Start(); });
          if (!c._on) return;
        }
        Guarded(c, "Update", [&] { c.Update(); });
      });
  }
}

// ---- tasks and delayed calls ---------------------------------------------------------------

void Engine::ResumeTask(detail::TaskRecord& record) {
  if (record.cancelled || record.done || !record.leaf) return;
  record.wait = detail::WaitKind::None;
  record.running = true;
  try {
    record.leaf.resume();
  } catch (const std::exception& e) {
    Log::Exception(std::string("task: ") + e.what());
  }
  record.running = false;
  if (record.done) {
    auto promise = Task::Handle::from_address(record.root.address());
    if (promise.promise().exception) {
      try {
        std::rethrow_exception(promise.promise().exception);
      } catch (const std::exception& e) {
        Component* owner = record.owner;
        Log::Exception("task of " + (owner && !record.cancelled ? owner->TypeName() + " on '" + owner->gameObject().Path() + "'" : std::string("a component")) +
                       " threw: " + e.what());
      } catch (...) {
        Log::Exception("task threw a non-standard exception");
      }
    }
  }
  if (record.done || record.cancelled) record.DestroyFrames();
}

void Engine::StopTaskAfterThrow(detail::TaskRecord& record, const std::string& what) {
  Component* owner = record.owner;
  Log::Error("WaitUntil of the task of " +
             (owner ? owner->TypeName() + " on '" + owner->gameObject().Path() + "'" : std::string("a component")) +
             " threw, so the task stops: " + what);
  record.cancelled = true;
  if (!record.running) record.DestroyFrames();
}

size_t Engine::pendingTaskCount() const {
  return static_cast<size_t>(std::count_if(_tasks.begin(), _tasks.end(), [](auto& r) { return !r->done && !r->cancelled; }));
}

void Engine::RunTasksAndInvokes() {
  uint64_t frame = _clock.frameCount;
  size_t count = _tasks.size();  // tasks started while resuming wait for their first frame
  for (size_t i = 0; i < count && i < _tasks.size(); ++i) {
    std::shared_ptr<detail::TaskRecord> r = _tasks[i];
    if (r->done || r->cancelled || r->suspendedFrame >= frame) continue;
    bool due = false;
    switch (r->wait) {
      case detail::WaitKind::None: due = false; break;
      case detail::WaitKind::NextFrame: due = true; break;
      case detail::WaitKind::GameTime: due = _clock.time >= r->until - 1e-9; break;
      case detail::WaitKind::RealTime: due = _clock.unscaledTime >= r->until - 1e-9; break;
      case detail::WaitKind::Until:
        try {
          due = !r->predicate || r->predicate();
        } catch (const std::exception& e) {
          // The condition cannot be known (often a Ref to something destroyed): the task
          // stops rather than run on as if it held.
          StopTaskAfterThrow(*r, e.what());
          continue;
        } catch (...) {
          StopTaskAfterThrow(*r, "a non-standard exception");
          continue;
        }
        break;
    }
    if (due) ResumeTask(*r);
  }
  std::erase_if(_tasks, [](auto& r) { return (r->done || r->cancelled) && !r->running; });

  // The calls scheduled before the pass, in the order they were scheduled; those scheduled
  // during it wait for the next frame. A slot cancelled during the pass keeps its place (and
  // is not handed out again) until the pass ends.
  const size_t calls = _invocationOrder.size();
  for (size_t i = 0; i < calls; ++i) {
    const uint32_t slot = _invocationOrder[i];
    if (_invocations[slot].cancelled || _clock.time < _invocations[slot].due - 1e-9) continue;
    Component* target = _invocations[slot].target.Get();
    if (!target) {
      CancelInvocation(slot);
      continue;
    }
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(*target);
    const MethodInfo* m = type ? type->FindMethod(_invocations[slot].method) : nullptr;
    if (!m) {
      Log::Error("Invoke: " + target->TypeName() + " has no method named '" + _invocations[slot].method + "'");
      CancelInvocation(slot);
      continue;
    }
    // Before the call: the method may cancel or schedule calls (the slots vector may grow).
    if (_invocations[slot].repeat > 0) _invocations[slot].due += _invocations[slot].repeat;
    else CancelInvocation(slot);
    Guarded(*target, "Invoke", [&] { m->call(*target, nullptr); });
  }
  if (_cancelledInvocations > 0) {
    size_t kept = 0;
    for (uint32_t slot : _invocationOrder) {
      if (_invocations[slot].cancelled) {
        _invocations[slot].method.clear();
        _freeInvocations.push_back(slot);
      } else {
        _invocationOrder[kept++] = slot;
      }
    }
    _invocationOrder.resize(kept);
    _cancelledInvocations = 0;
  }
}

void Engine::ScheduleInvoke(Component& c, const std::string& method, double delay, double repeat) {
  uint32_t slot;
  if (!_freeInvocations.empty()) {
    slot = _freeInvocations.back();
    _freeInvocations.pop_back();
  } else {
    slot = static_cast<uint32_t>(_invocations.size());
    _invocations.emplace_back();
  }
  Invocation& inv = _invocations[slot];
  inv.target = Ref<Component>(c);
  inv.method = method;
  inv.due = _clock.time + std::max(0.0, delay);
  inv.repeat = repeat;
  inv.cancelled = false;
  inv.prev = detail::kNoInvocation;
  inv.next = c._firstInvocation;
  if (inv.next != detail::kNoInvocation) _invocations[inv.next].prev = slot;
  c._firstInvocation = slot;
  _invocationOrder.push_back(slot);
}

// Takes the call out of its target's list and drops its handle; the slot is freed at the end
// of the next pass over the calls. A target already destroyed is not touched: its list went
// with it.
void Engine::CancelInvocation(uint32_t slot) {
  Invocation& inv = _invocations[slot];
  if (inv.cancelled) return;
  if (Component* target = inv.target.Get()) {
    if (inv.prev != detail::kNoInvocation) _invocations[inv.prev].next = inv.next;
    else target->_firstInvocation = inv.next;
    if (inv.next != detail::kNoInvocation) _invocations[inv.next].prev = inv.prev;
  }
  inv.next = inv.prev = detail::kNoInvocation;
  inv.target = nullptr;
  inv.cancelled = true;
  ++_cancelledInvocations;
}

void Engine::CancelInvokes(const Component& c, const std::string* method) {
  for (uint32_t slot = c._firstInvocation; slot != detail::kNoInvocation;) {
    const uint32_t next = _invocations[slot].next;
    if (!method || _invocations[slot].method == *method) CancelInvocation(slot);
    slot = next;
  }
}

bool Engine::HasInvoke(const Component& c, const std::string& method) const {
  for (uint32_t slot = c._firstInvocation; slot != detail::kNoInvocation; slot = _invocations[slot].next)
    if (_invocations[slot].method == method) return true;
  return false;
}

// ---- destroys ------------------------------------------------------------------------------

void Engine::Destroy(SceneObject& object, double delaySeconds) {
  if (!object.IsAlive()) return;
  if (delaySeconds > 0) {
    AddDelayedDestroy(object, delaySeconds);
    return;
  }
  if (object._pendingDestroy) return;
  object._pendingDestroy = true;
  _pendingDestroy.emplace_back(&object);
}

void Engine::Destroy(Component& component, double delaySeconds) {
  if (!component.IsAlive()) return;
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroying the transform of '" + component.gameObject().name() + "' is not allowed; destroy the object");
    return;
  }
  if (delaySeconds > 0) {
    AddDelayedDestroy(component, delaySeconds);
    return;
  }
  if (component._pendingDestroy) return;
  component._pendingDestroy = true;
  _pendingDestroy.emplace_back(&component);
}

void Engine::AddDelayedDestroy(Object& object, double delaySeconds) {
  _delayedDestroy.push_back({Ref<Object>(&object), _clock.time + delaySeconds, ++_delayedDestroyOrder});
  std::push_heap(_delayedDestroy.begin(), _delayedDestroy.end(), DelayedDestroy::Later{});
}

void Engine::DestroyImmediate(SceneObject& object) {
  if (!object.IsAlive()) return;
  TearDown(object);
  std::unique_ptr<SceneObject> owned = object._scene ? object.DetachFromParent() : nullptr;
  owned.reset();
}

void Engine::TearDownComponent(Component& c) {
  for (auto& s : _systems) s->OnObjectDestroyed(c);
  if (c._on) {
    c._on = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c._woken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.StopAllTasks();
  // Its delayed calls go now, through its own list: none fires after this, and none holds
  // its handle past its removal.
  CancelInvokes(c, nullptr);
  c.MarkDead();
}

void Engine::TearDown(SceneObject& object) {
  if (!object.IsAlive()) return;
  // Children first, last child first, then the object's own components.
  for (size_t i = object._children.size(); i-- > 0;) TearDown(*object._children[i]);
  for (size_t i = object._components.size(); i-- > 0;) {
    Component& c = *object._components[i];
    if (c.IsAlive()) TearDownComponent(c);
  }
  for (auto& s : _systems) s->OnObjectDestroyed(object);
  object._activeInHierarchy = false;
  object.MarkDead();
}

void Engine::FlushDestroys() {
  // Delayed destroys wait in a heap by due time; those due now queue in the order they were
  // asked for, as if each had been asked for this frame.
  std::vector<DelayedDestroy> due;
  while (!_delayedDestroy.empty() && _clock.time >= _delayedDestroy.front().due - 1e-9) {
    std::pop_heap(_delayedDestroy.begin(), _delayedDestroy.end(), DelayedDestroy::Later{});
    due.push_back(std::move(_delayedDestroy.back()));
    _delayedDestroy.pop_back();
  }
  std::sort(due.begin(), due.end(), [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.order < b.order; });
  for (auto& d : due) {
    Object* o = d.target.Get();
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
      if (!so->_pendingDestroy) {
        so->_pendingDestroy = true;
        _pendingDestroy.emplace_back(so);
      }
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      if (!c->_pendingDestroy) {
        c->_pendingDestroy = true;
        _pendingDestroy.emplace_back(c);
      }
    }
  }

  // Callbacks may destroy more; keep going until the queue is empty. The batch and the list
  // of removed objects are members that keep their capacity (see _destroyBatch).
  std::vector<SceneObject*>& removed = _removedScratch;
  removed.clear();
  for (int round = 0; round < 64 && !_pendingDestroy.empty(); ++round) {
    std::vector<Ref<Object>>& batch = _destroyBatch;
    batch.clear();
    batch.swap(_pendingDestroy);
    for (auto& ref : batch) {
      Object* o = ref.Get();
      if (!o) continue;
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        TearDown(*so);
        if (so->_scene) removed.push_back(so);  // a detached tree's owner holds it
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        SceneObject& owner = c->gameObject();
        TearDownComponent(*c);
        std::erase_if(owner._components, [c](auto& p) { return p.get() == c; });
      }
    }
    batch.clear();  // drops the handles, keeps the buffer
    RemoveTornDown(removed);
    removed.clear();
  }
}

// Takes torn-down objects out of their parents' child lists (or their scene's roots) with
// one pass over each list that lost any, so destroying many objects of one parent costs one
// pass, not one search and erase each. The order of the objects that stay is kept. A list
// of an object that was torn down itself is left alone: it goes with that object.
void Engine::RemoveTornDown(const std::vector<SceneObject*>& removed) {
  if (removed.empty()) return;
  std::vector<SceneObject*>& parents = _parentsScratch;
  std::vector<Scene*>& scenes = _scenesScratch;
  parents.clear();
  scenes.clear();
  for (SceneObject* so : removed) {
    if (SceneObject* parent = so->_parent) {
      if (parent->IsAlive() && !parent->_childrenToCompact) {
        parent->_childrenToCompact = true;
        parents.push_back(parent);
      }
    } else if (Scene* scene = so->_scene; scene && !scene->_rootsToCompact) {
      scene->_rootsToCompact = true;
      scenes.push_back(scene);
    }
  }
  // Local, and so freed each frame: its buffer goes back to the allocator only after the
  // objects in it, which measured better than keeping it.
  std::vector<std::unique_ptr<SceneObject>> graveyard;
  auto compact = [&graveyard](std::pmr::vector<std::unique_ptr<SceneObject>>& list) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]->IsAlive()) {
        graveyard.push_back(std::move(list[i]));
        continue;
      }
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
    list.resize(kept);
  };
  for (SceneObject* parent : parents) {
    parent->_childrenToCompact = false;
    compact(parent->_children);
  }
  for (Scene* scene : scenes) {
    scene->_rootsToCompact = false;
    compact(scene->_roots);
  }
  // Freed only now: no list is being walked, and every list already lets them go.
  graveyard.clear();
}

// ---- scenes ----------------------------------------------------------------------------------

Scene& Engine::CreateScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(*this, name));
  return *_scenes.back();
}

Scene& Engine::activeScene() { return *_active; }

Scene& Engine::EnsurePersistentScene() {
  if (!_persistent) _persistent = &CreateScene("DontDestroyOnLoad");
  return *_persistent;
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->_parent) root = root->_parent;
  if (!root->_scene) return;
  Scene& target = EnsurePersistentScene();
  if (root->_scene == &target) return;
  std::unique_ptr<SceneObject> owned = root->DetachFromParent();
  target._roots.push_back(std::move(owned));
  root->SetSceneRecursive(&target);
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
  for (auto& s : _scenes)
    if (SceneObject* o = s->FindWithTag(tag)) return o;
  return nullptr;
}

void Engine::UnloadScene(Scene& scene) {
  for (size_t i = scene._roots.size(); i-- > 0;) TearDown(*scene._roots[i]);
  scene._roots.clear();
}

void Engine::LoadScene(const std::string& name) {
  if (_inFrame) {
    _pendingSceneLoad = name;
    _sceneLoadRequested = true;
    return;
  }
  DoLoadScene(name);
}

std::shared_ptr<const AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  _asyncLoad = std::make_shared<AsyncOperation>();
  _asyncLoadName = name;
  _asyncLoadFrame = _clock.frameCount;
  return _asyncLoad;
}

void Engine::DoLoadScene(const std::string& name) {
  Engine* previous = g_current;
  g_current = this;
  std::vector<std::unique_ptr<Scene>> old;
  for (auto& s : _scenes)
    if (s.get() != _persistent) old.push_back(std::move(s));
  std::erase_if(_scenes, [](auto& s) { return !s; });
  for (auto& s : old) UnloadScene(*s);
  old.clear();
  _active = &CreateScene(name);
  if (_sceneBuilder) {
    try {
      _sceneBuilder(*_active);
    } catch (const std::exception& e) {
      Log::Exception("loading scene '" + name + "': " + e.what());
    }
  }
  g_current = previous ? previous : this;
}

// ---- pause ---------------------------------------------------------------------------------

void Engine::SetApplicationPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  for (size_t s = 0; s < _scenes.size(); ++s)
    for (size_t i = 0; i < _scenes[s]->_roots.size(); ++i)
      WalkActive(*_scenes[s]->_roots[i], [paused](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Destroy(SceneObject& object, double delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void Destroy(Component& component, double delaySeconds) { Engine::Current().Destroy(component, delaySeconds); }

}  // namespace Platform
