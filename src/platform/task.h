#pragma once
// Sequenced tasks: C++20 coroutines owned by a component. They read top to bottom,
//   co_await WaitSeconds(1); ShowTool(); co_await NextFrame();
// and are resumed by the engine after Update. A task dies with its owner: destroying the
// component, deactivating its object or StopAllTasks() destroys the coroutine frame, and with
// it every nested task it was awaiting. Every wait lasts at least until the next frame.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class Component;
class Task;

namespace detail {

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

// One started root task and what it currently waits for.
struct TaskRecord {
  Component* owner = nullptr;
  std::coroutine_handle<> root;   // owned: destroyed when the record is stopped or done
  std::coroutine_handle<> leaf;   // the innermost suspended coroutine, resumed when due
  WaitKind wait = WaitKind::None;
  double until = 0;               // game or unscaled time at which a timed wait ends
  uint64_t suspendedFrame = 0;
  std::function<bool()> predicate;
  bool running = false;           // inside resume(): destruction must wait
  bool done = false;
  bool cancelled = false;

  ~TaskRecord();
  void DestroyFrames();
};

// Called from awaiters: registers the wait on the current task and returns false when there
// is no engine (a task used outside one), so the awaiter resumes at once.
bool RegisterWait(TaskRecord* record, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                  std::function<bool()> predicate);

}  // namespace detail

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;   // parent awaiting this task, if nested
    detail::TaskRecord* record = nullptr;   // the root task's record
    std::exception_ptr exception;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.record) p.record->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : _handle(h) {}
  Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // Awaiting a task runs it inside the awaiting one; the parent resumes when it finishes and
  // rethrows what it threw.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    _handle.promise().continuation = parent;
    _handle.promise().record = parent.promise().record;
    return _handle;
  }
  void await_resume() {
    if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
  }

  // Hands the frame over to a task record (the scheduler takes ownership).
  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Awaitables. Each suspends the current task until its condition holds, checked once a frame
// after Update.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) {
    return detail::RegisterWait(h.promise().record, h, detail::WaitKind::GameTime, seconds, {});
  }
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) {
    return detail::RegisterWait(h.promise().record, h, detail::WaitKind::RealTime, seconds, {});
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) {
    return detail::RegisterWait(h.promise().record, h, detail::WaitKind::NextFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) {
    return detail::RegisterWait(h.promise().record, h, detail::WaitKind::Until, 0, std::move(predicate));
  }
  void await_resume() const noexcept {}
};

// Identifies one started task, for StopTask. Empty when the task finished at once.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<detail::TaskRecord> r) : _record(std::move(r)) {}
  // True while the task is suspended and will resume.
  bool Running() const {
    auto r = _record.lock();
    return r && !r->done && !r->cancelled;
  }

 private:
  friend class Component;
  std::weak_ptr<detail::TaskRecord> _record;
};

}  // namespace Platform
