#pragma once
// A component: behaviour attached to a scene object.
//
// Lifecycle, all on the main thread:
//   Awake        once, when the component first exists in an active object (at creation, or
//                when its object is first activated), even if the component is disabled
//   OnEnable     every time it becomes active and enabled, synchronously inside the call that
//                activates it (SetActive, SetEnabled, Instantiate, AddComponent)
//   Start        once, in the update phase after it was woken, just before its first Update
//   FixedUpdate  each fixed step (0.02 s of game time), once started
//   Update       each frame
//   LateUpdate   each frame, after tasks, tweens and animators
//   OnDisable    when it stops being active and enabled (also before OnDestroy)
//   OnDestroy    when it is removed at the end of the frame in which it was destroyed
// Deactivating the object stops the component's tasks; disabling the component does not.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object.h"
#include "platform/task.h"

namespace Platform {

class SceneObject;
class Transform;
class Collider;
class Engine;
struct PointerEventData;

namespace detail {
// No delayed-call slot: the end of a component's list of delayed calls.
inline constexpr uint32_t kNoInvocation = UINT32_MAX;
}  // namespace detail

class Component : public Object {
 public:
  Component();
  ~Component() override;

  SceneObject& gameObject() const { return *_owner; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and woken.
  bool isActiveAndEnabled() const { return _on; }

  std::string TypeName() const override;

  // Tasks. A task starts at once and runs to its first wait. Starting one on an inactive
  // object logs an error and does nothing, since deactivation would stop it anyway.
  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();
  int RunningTaskCount() const;

  // Delayed calls of registered methods by name, in game time. They fire even while the
  // object is inactive; CancelInvoke or destroying the component drops them.
  void Invoke(const std::string& method, double delaySeconds);
  void InvokeRepeating(const std::string& method, double delaySeconds, double repeatSeconds);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

  // Component queries on the owning object (defined in scene_object.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool) {}

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _woken = false;
  bool _started = false;
  bool _on = false;                 // OnEnable ran and OnDisable has not yet
  uint64_t _firstUpdateSerial = 0;  // the first update phase that may start it
  uint64_t _lastUpdateFrame = 0;    // guards against a second Update in one frame
  std::vector<std::shared_ptr<detail::TaskRecord>> _tasks;
  uint32_t _firstInvocation = detail::kNoInvocation;  // the first of its delayed calls (the engine's slots)
};

}  // namespace Platform
