#include "platform/task.h"

#include "platform/engine.h"

namespace Platform::detail {

TaskRecord::~TaskRecord() { DestroyFrames(); }

void TaskRecord::DestroyFrames() {
  // Destroying the root frame destroys the Task objects it holds, and with them every
  // nested frame it was awaiting.
  if (root) root.destroy();
  root = {};
  leaf = {};
  predicate = nullptr;
}

bool RegisterWait(TaskRecord* record, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                  std::function<bool()> predicate) {
  if (!record || !Engine::HasCurrent()) return false;
  Engine& e = Engine::Current();
  const GameClock& c = e.clock();
  record->leaf = leaf;
  record->wait = kind;
  record->suspendedFrame = c.frameCount;
  record->predicate = std::move(predicate);
  if (kind == WaitKind::GameTime) record->until = c.time + seconds;
  if (kind == WaitKind::RealTime) record->until = c.unscaledTime + seconds;
  return true;
}

}  // namespace Platform::detail
