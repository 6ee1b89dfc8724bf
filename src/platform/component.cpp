/*
 * Links a component to its scene object, its engine and the tasks it owns. Enabling goes through
 * the owner, delayed calls go to the engine, and tasks are shared records listed here and handed
 * to the engine to resume. Stopping marks a record as cancelled and frees its coroutine frames
 * only if it is not running at that moment.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

Component::Component() = default;

Component::~Component() {
  // Frames of tasks still owned here die with the component.
  for (auto& r : _tasks) {
    r->cancelled = true;
    // A coroutine may be destroyed only while suspended, so a task that is executing right now is
    // just marked.
    if (!r->running) r->DestroyFrames();
  }
}

Transform& Component::transform() const { return _owner->transform(); }

Engine& Component::engine() const {
  // Falls back to the current engine while the component has no owner or its object is in no
  // scene.
  return _owner && _owner->scene() ? _owner->scene()->engine() : Engine::Current();
}

std::string Component::TypeName() const {
  const TypeInfo* type = TypeRegistry::Instance().TypeOf(*this);
  return type ? type->name : Object::TypeName();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Outside an active object in a scene only the flag changes.
  if (!_owner || !_owner->scene() || !_owner->activeInHierarchy()) return;
  if (enabled) _owner->EnableComponent(*this);
  else _owner->DisableComponent(*this);
}

TaskHandle Component::StartTask(Task task) {
  if (!task.Valid()) return {};
  if (!_owner || !_owner->activeInHierarchy() || !IsAlive()) {
    Log::Error("Task couldn't be started because the object '" + (_owner ? _owner->name() : std::string("?")) +
               "' is inactive");
    return {};
  }
  auto record = std::make_shared<detail::TaskRecord>();
  record->owner = this;
  Task::Handle h = task.Release();
  h.promise().record = record.get();
  record->root = h;
  record->leaf = h;
  // Finished and cancelled records are dropped here, so the list does not grow with every task
  // started.
  std::erase_if(_tasks, [](auto& r) { return r->done || r->cancelled; });
  _tasks.push_back(record);
  Engine& e = engine();
  e.AddTask(record);
  // Resumed only after the record is in both lists, because the task's body runs inside this call
  // and may already stop tasks or finish.
  e.ResumeTask(*record);
  return TaskHandle(record);
}

void Component::StopTask(const TaskHandle& handle) {
  auto r = handle._record.lock();
  // A handle whose record is gone, or that belongs to another component, is ignored.
  if (!r || r->owner != this) return;
  r->cancelled = true;
  if (!r->running) r->DestroyFrames();
}

void Component::StopAllTasks() {
  for (auto& r : _tasks) {
    r->cancelled = true;
    if (!r->running) r->DestroyFrames();
  }
  // A task that calls this from its own body stays listed, since its frames still exist.
  std::erase_if(_tasks, [](auto& r) { return !r->running; });
}

int Component::RunningTaskCount() const {
  return static_cast<int>(std::count_if(_tasks.begin(), _tasks.end(), [](auto& r) { return !r->done && !r->cancelled; }));
}

void Component::Invoke(const std::string& method, double delaySeconds) {
  engine().ScheduleInvoke(*this, method, delaySeconds, 0);
}
void Component::InvokeRepeating(const std::string& method, double delaySeconds, double repeatSeconds) {
  // Invoke passes 0 for a single call, so a repeat interval of 0 is raised to 1e-6 to stay
  // distinct from it.
  engine().ScheduleInvoke(*this, method, delaySeconds, std::max(repeatSeconds, 1e-6));
}
void Component::CancelInvoke(const std::string& method) { engine().CancelInvokes(*this, &method); }
void Component::CancelInvoke() { engine().CancelInvokes(*this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return engine().HasInvoke(*this, method); }

}  // namespace Platform
