#pragma once
// The engine: loaded scenes, the clock, input, the random generator, the task scheduler,
// delayed calls, pending destroys and the systems (physics, tweens, animators, rendering)
// that hook into the frame.
//
// One frame (Tick), in this order:
//   1. input          queued pointer events become this frame's touches, then the Input
//                     systems (UI pointer dispatch) see them
//   2. fixed steps    as many 0.02 s steps as accumulated game time asks: FixedUpdate, then
//                     the FixedStep systems (physics step, trigger enters)
//   3. Update         Start first for components that have not started
//   4. tasks          sequenced tasks and delayed calls that are due
//   5. tweens, animators (systems of those phases)
//   6. LateUpdate
//   7. destroys       delayed destroys that are due, then every pending destroy (children
//                     first; OnDisable then OnDestroy), then a requested scene load
//   8. render         (systems of that phase), then EndOfFrame systems
//
// The engine that was constructed last is the current one (Engine::Current()); static
// facades such as Time, Input and Random read it. Tests make one per test.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace Platform {

class PrefsStore;

// Input runs right after the frame's touches are known, before the fixed steps, so what it
// derives from them (pressed buttons, joystick axes) is seen by FixedUpdate and Update alike.
enum class FramePhase : int { FixedStep, Tweens, Animators, Render, EndOfFrame, Input };

// A subsystem that runs at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(FramePhase phase) = 0;
  // Called before the engine removes an object, so the system can drop what it keeps for it.
  virtual void OnObjectDestroyed(Object&) {}
};

// The handle of an asynchronous scene load. The scene is built in one piece at the end of the
// frame after the one that asked for it (so whatever asked is drawn at least once with the
// load under way): progress reads 0 until then and 1, with isDone, once the new scene has
// replaced the old ones. A newer load request replaces a pending one, whose handle then never
// completes.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of `unscaledDeltaSeconds` real time.
  void Tick(double unscaledDeltaSeconds);
  // Runs n frames of a fixed frame time (default 1/60 s): the headless loop.
  void Run(int frames, double frameSeconds = 1.0 / 60.0);

  GameClock& clock() { return _clock; }
  InputState& input() { return _input; }
  RandomGenerator& random() { return _random; }
  glm::ivec2 screenSize() const { return _screenSize; }
  void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
  float screenDpi() const { return _screenDpi; }
  void SetScreenDpi(float dpi) { _screenDpi = dpi; }

  // The player's store. A new engine holds an in-memory store; the program hands it the
  // profile folder's file. Setting null installs a fresh in-memory store. Game code uses
  // PlayerPrefs (platform/store/player_prefs.h), not this.
  PrefsStore& prefs() { return *_prefs; }
  void SetPrefs(std::unique_ptr<PrefsStore> store);
  // The folder player files (outboxes, screenshots) go to. Empty (tests): there is none, and
  // code that would write a player file keeps it in memory or skips it.
  const std::filesystem::path& profileDir() const { return _profileDir; }
  void SetProfileDir(std::filesystem::path dir) { _profileDir = std::move(dir); }

  // Scenes. The active scene is where new objects go; the persistent scene holds objects
  // that survive scene loads and exists once something is moved into it.
  Scene& activeScene();
  Scene& CreateScene(const std::string& name);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
  // Replaces every loaded scene but the persistent one with a new scene of that name, built
  // by the scene builder. Inside a frame the load happens at the end of it; outside a frame,
  // at once.
  void LoadScene(const std::string& name);
  // The same, asynchronously: see AsyncOperation.
  std::shared_ptr<const AsyncOperation> LoadSceneAsync(const std::string& name);
  using SceneBuilder = std::function<void(Scene&)>;
  void SetSceneBuilder(SceneBuilder builder) { _sceneBuilder = std::move(builder); }
  void DontDestroyOnLoad(SceneObject& object);
  Scene* persistentScene() const { return _persistent; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& s : _scenes)
      if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
    return nullptr;
  }
  SceneObject* FindWithTag(const std::string& tag) const;

  // Destroys at the end of this frame (outside a frame: the end of the next one), or once
  // `delaySeconds` of game time have passed. Until then the object lives and its handles hold.
  void Destroy(SceneObject& object, double delaySeconds = 0);
  void Destroy(Component& component, double delaySeconds = 0);
  // Removes at once with every callback. Never call it from a component callback: the walk
  // that called it may still be inside the object. For tools and shutdown.
  void DestroyImmediate(SceneObject& object);

  // Calls OnApplicationPause on every component (focus lost or window minimised).
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return _paused; }

  // The system of type T, created on first use with T(Engine&).
  template <class T>
  T& System() {
    auto it = _systemIndex.find(typeid(T));
    if (it != _systemIndex.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    _systemIndex[typeid(T)] = system.get();
    _systems.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = _systemIndex.find(typeid(T));
    return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Scheduler internals used by components.
  void AddTask(std::shared_ptr<detail::TaskRecord> record) { _tasks.push_back(std::move(record)); }
  void ScheduleInvoke(Component& c, const std::string& method, double delay, double repeat);
  void CancelInvokes(const Component& c, const std::string* method);
  bool HasInvoke(const Component& c, const std::string& method) const;
  // Resumes a task's innermost coroutine; finishes or tears the task down as it returns.
  void ResumeTask(detail::TaskRecord& record);

  bool inFrame() const { return _inFrame; }
  uint64_t updateSerial() const { return _updateSerial; }
  size_t pendingTaskCount() const;

 private:
  // Delayed calls live in slots that keep their place until the pass over the calls ends.
  // A component's calls form a list through the slots (its head is on the component), so
  // cancelling them, asking for them and dropping them when it is torn down cost what that
  // component has, never a scan of every scheduled call.
  struct Invocation {
    Ref<Component> target;  // empty once cancelled
    std::string method;
    double due = 0;
    double repeat = 0;  // 0 = once
    uint32_t next = detail::kNoInvocation;  // the target's other calls
    uint32_t prev = detail::kNoInvocation;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
    uint64_t order;  // asked-for order, for those due in one frame
    // Heap order: the earliest due (then the first asked for) on top.
    struct Later {
      bool operator()(const DelayedDestroy& a, const DelayedDestroy& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
      }
    };
  };

  void CancelInvocation(uint32_t slot);
  void RunFixedSteps();
  void RunUpdates(bool late);
  void RunTasksAndInvokes();
  void StopTaskAfterThrow(detail::TaskRecord& record, const std::string& what);
  void FlushDestroys();
  void AddDelayedDestroy(Object& object, double delaySeconds);
  void RemoveTornDown(const std::vector<SceneObject*>& removed);
  void RunPhase(FramePhase phase);
  void TearDown(SceneObject& object);
  void TearDownComponent(Component& component);
  void UnloadScene(Scene& scene);
  void DoLoadScene(const std::string& name);
  Scene& EnsurePersistentScene();
  template <class Visit>
  static void WalkActive(SceneObject& object, Visit&& visit);

  GameClock _clock;
  InputState _input;
  RandomGenerator _random;
  glm::ivec2 _screenSize{540, 960};
  float _screenDpi = 160.0f;
  double _fixedAccumulator = 0;
  uint64_t _updateSerial = 0;
  bool _inFrame = false;
  bool _paused = false;

  // Declared before the scenes so it outlives them: OnDestroy at quit may still save.
  std::unique_ptr<PrefsStore> _prefs;
  std::filesystem::path _profileDir;

  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _active = nullptr;
  Scene* _persistent = nullptr;
  SceneBuilder _sceneBuilder;
  std::string _pendingSceneLoad;
  bool _sceneLoadRequested = false;
  std::shared_ptr<AsyncOperation> _asyncLoad;  // pending asynchronous load, if any
  std::string _asyncLoadName;
  uint64_t _asyncLoadFrame = 0;  // frame that asked for it

  std::vector<std::shared_ptr<detail::TaskRecord>> _tasks;
  std::vector<Invocation> _invocations;        // slots
  std::vector<uint32_t> _invocationOrder;      // slots in use, in the order they were scheduled
  std::vector<uint32_t> _freeInvocations;      // slots free again
  size_t _cancelledInvocations = 0;            // cancelled slots still in the order
  std::vector<Ref<Object>> _pendingDestroy;
  // Scratch of FlushDestroys, kept with its capacity from frame to frame: handing a large
  // buffer back to the allocator every frame that destroys many objects makes it merge every
  // small block freed since (work that grows with the heap, not with what is destroyed).
  std::vector<Ref<Object>> _destroyBatch;
  std::vector<SceneObject*> _removedScratch;
  std::vector<SceneObject*> _parentsScratch;
  std::vector<Scene*> _scenesScratch;
  std::vector<DelayedDestroy> _delayedDestroy;  // a heap (DelayedDestroy::Later)
  uint64_t _delayedDestroyOrder = 0;

  std::vector<std::unique_ptr<EngineSystem>> _systems;
  std::map<std::type_index, EngineSystem*> _systemIndex;

  Engine* _previous = nullptr;  // the engine that was current before this one
};

// Free functions on the current engine, for code that reads better without it.
void Destroy(SceneObject& object, double delaySeconds = 0);
void Destroy(Component& component, double delaySeconds = 0);

}  // namespace Platform
