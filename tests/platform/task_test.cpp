/*
 * Exercises work that is put off to later frames: coroutine tasks, calls delayed by method name,
 * and event listeners. Tasks and delayed calls belong to a component and advance when the engine
 * ticks, so the tests start them, run a number of frames and look at a journal or a counter. They
 * also check what ends such work early: stopping or cancelling it, deactivating the object or
 * destroying it. The last tests cover messages sent by name and events whose listeners change
 * during a call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

class Sequencer : public Component {
 public:
  std::vector<std::string> journal;
  int pings = 0;
  void Ping() { ++pings; }
  void PingBy(int n) { pings += n; }

  Task GameTimeWait() {
    co_await WaitSeconds(1.0);
    journal.push_back("game");
  }
  Task RealTimeWait() {
    co_await WaitSecondsRealtime(1.0);
    journal.push_back("real");
  }
  Task Steps() {
    journal.push_back("step0");
    co_await NextFrame();
    journal.push_back("step1");
    // Awaiting another task runs it up to its own first wait at once, and when it ends this one
    // goes on in the same frame. That is why step2 and step3 appear in one Tick.
    co_await Inner();
    journal.push_back("step3");
  }
  Task Inner() {
    co_await NextFrame();
    journal.push_back("step2");
  }
  Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  }
};

// Invoke, SendMessage and persistent listeners find a method by the name given here, so a changed
// string breaks those callers at run time and not when compiling.
YEWFIELD_REGISTER_COMPONENT(Sequencer) {
  type.Method("Ping", &Sequencer::Ping);
  type.Method("PingBy", &Sequencer::PingBy);
}

// Writes its object's name to a journal when a delayed call reaches it; can cancel another's
// calls or schedule its own from inside a call.
std::vector<std::string> g_calls;
class Caller : public Component {
 public:
  Caller* cancelOnCall = nullptr;
  bool scheduleOnCall = false;
  void Call() {
    g_calls.push_back(gameObject().name());
    if (cancelOnCall) cancelOnCall->CancelInvoke();
    if (scheduleOnCall) {
      // Cleared before scheduling, so the call made by the new entry does not schedule yet another
      // one.
      scheduleOnCall = false;
      Invoke("Call", 0);
    }
  }
};

YEWFIELD_REGISTER_COMPONENT(Caller) { type.Method("Call", &Caller::Call); }

class TaskTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in the order they are declared, so the engine must come before the
  // object and the object before its component.
  SceneObject& object = SceneObject::Create("Owner", engine.activeScene());
  Sequencer& seq = object.AddComponent<Sequencer>();
};

TEST_F(TaskTest, GameTimeWaitsStopAtTimeScaleZeroWhileRealtimeWaitsFinish) {
  seq.StartTask(seq.GameTimeWait());
  seq.StartTask(seq.RealTimeWait());
  Time::SetTimeScale(0);
  engine.Run(120);
  EXPECT_EQ(seq.journal, std::vector<std::string>{"real"});
  Time::SetTimeScale(1);
  // The checks at 59 and 61 frames stand on both sides of the 1 s wait, which leaves room for
  // rounding in the summed frame times.
  engine.Run(59);
  EXPECT_EQ(seq.journal.size(), 1u) << "game time only resumed 59 frames ago";
  engine.Run(2);
  EXPECT_EQ(seq.journal, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TaskTest, NestedTasksReadTopToBottomOneFrameAPerWait) {
  seq.StartTask(seq.Steps());
  EXPECT_EQ(seq.journal, std::vector<std::string>{"step0"}) << "runs to its first wait at once";
  engine.Tick(0.016);
  EXPECT_EQ(seq.journal.back(), "step1");
  engine.Tick(0.016);
  EXPECT_EQ(seq.journal, (std::vector<std::string>{"step0", "step1", "step2", "step3"}));
  EXPECT_EQ(seq.RunningTaskCount(), 0);
}

TEST_F(TaskTest, TaskDiesWithItsOwnerAndWithDeactivationButNotWithDisable) {
  TaskHandle h = seq.StartTask(seq.GameTimeWait());
  seq.SetEnabled(false);
  EXPECT_TRUE(h.Running()) << "disabling the component keeps its tasks";
  seq.SetEnabled(true);
  object.SetActive(false);
  EXPECT_FALSE(h.Running());
  // Needed before the next StartTask, which is refused on an inactive object. Activating again
  // does not bring back the first task.
  object.SetActive(true);

  TaskHandle h2 = seq.StartTask(seq.GameTimeWait());
  Ref<Sequencer> ref(seq);
  Destroy(object);
  engine.Run(120);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(h2.Running());
  EXPECT_EQ(engine.pendingTaskCount(), 0u);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefusedAndAThrowingTaskIsLogged) {
  LogCapture log;
  seq.StartTask(seq.Throws());
  engine.Run(2);
  EXPECT_EQ(log.Count(LogLevel::Exception, "broken step"), 1);

  object.SetActive(false);
  TaskHandle h = seq.StartTask(seq.GameTimeWait());
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1);
}

TEST_F(TaskTest, StopAllTasksStopsEveryTaskOfTheComponent) {
  seq.StartTask(seq.GameTimeWait());
  seq.StartTask(seq.Steps());
  // Steps has already written step0, because StartTask runs a task up to its first wait. The 120
  // frames that follow are long enough for both tasks to have finished if they were still alive.
  seq.StopAllTasks();
  engine.Run(120);
  EXPECT_EQ(seq.journal, std::vector<std::string>{"step0"});
}

TEST_F(TaskTest, DelayedCallsFireByNameUnlessCancelledOrDestroyed) {
  seq.Invoke("Ping", 0.5);
  // Two pending calls of one name are separate entries: neither replaces the other, so both add to
  // pings.
  seq.Invoke("Ping", 0.1);
  EXPECT_TRUE(seq.IsInvoking("Ping"));
  object.SetActive(false);  // delayed calls still fire on an inactive object
  engine.Run(60);
  EXPECT_EQ(seq.pings, 2);
  EXPECT_FALSE(seq.IsInvoking("Ping"));

  seq.Invoke("Ping", 0.1);
  seq.CancelInvoke("Ping");
  engine.Run(30);
  EXPECT_EQ(seq.pings, 2);

  LogCapture log;
  // A name that is not registered ends in one logged error and does not throw.
  seq.Invoke("NoSuchMethod", 0);
  engine.Tick(0.016);
  EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchMethod"), 1);
}

TEST_F(TaskTest, DelayedCallsOfDestroyedComponentsNeverFireAndTheirSlotsServeNewCalls) {
  // The journal is a global shared between tests, so lines left by another test would spoil the
  // counts.
  g_calls.clear();
  std::vector<Caller*> callers;
  for (int i = 0; i < 12; ++i) {
    Caller& c = SceneObject::Create("c" + std::to_string(i), engine.activeScene()).AddComponent<Caller>();
    c.Invoke("Call", 0.1);
    // Callers 0, 3, 6 and 9 also repeat. The even ones are destroyed below, so only 3 and 9 live
    // to show the repeats.
    if (i % 3 == 0) c.InvokeRepeating("Call", 0.05, 0.05);
    callers.push_back(&c);
  }
  for (int i = 0; i < 12; i += 2) Destroy(callers[static_cast<size_t>(i)]->gameObject());
  engine.Tick(0.016);  // removed at the end of this frame, before any call is due
  // Scheduled after the removal: they take the slots the destroyed ones left.
  for (int k = 0; k < 6; ++k)
    SceneObject::Create("n" + std::to_string(k), engine.activeScene()).AddComponent<Caller>().Invoke("Call", 0.05);
  // Together with the frame above this reaches 21 * 0.016 = 0.336 s, past the sixth repeat at 0.30
  // and short of the seventh at 0.35. A call wrongly left in a reused slot would show up in the
  // counts.
  engine.Run(20, 0.016);

  auto count = [](const std::string& name) { return std::count(g_calls.begin(), g_calls.end(), name); };
  for (int i = 0; i < 12; ++i) {
    const std::string name = "c" + std::to_string(i);
    // The repeating ones: the one-off call and the repeats at 0.05, 0.10, ... 0.30.
    const int expected = i % 2 == 0 ? 0 : i % 3 == 0 ? 1 + 6 : 1;
    EXPECT_EQ(count(name), expected) << name << (i % 2 == 0 ? " was destroyed before its calls were due" : "");
  }
  for (int k = 0; k < 6; ++k) EXPECT_EQ(count("n" + std::to_string(k)), 1);
  // A repeating call stays pending after it fires, while a one-off call is used up.
  EXPECT_TRUE(callers[3]->IsInvoking("Call"));
  EXPECT_FALSE(callers[1]->IsInvoking("Call"));
}

TEST_F(TaskTest, CallCancelledDuringThePassDoesNotFireAndOneScheduledDuringItWaitsAFrame) {
  g_calls.clear();
  Caller& a = SceneObject::Create("a", engine.activeScene()).AddComponent<Caller>();
  Caller& b = SceneObject::Create("b", engine.activeScene()).AddComponent<Caller>();
  a.cancelOnCall = &b;
  a.scheduleOnCall = true;
  a.Invoke("Call", 0.01);  // scheduled first, so it runs first in the frame both are due
  b.Invoke("Call", 0.01);
  // Both calls are due in this one pass, so b's must be checked again when its turn comes and not
  // just when the pass begins. A call with delay 0 made during the pass waits a frame; otherwise
  // one that kept rescheduling itself could hold the pass for good.
  engine.Tick(0.016);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a"}) << "b's call was cancelled by a's, in the same pass";
  EXPECT_FALSE(b.IsInvoking("Call"));
  EXPECT_TRUE(a.IsInvoking("Call")) << "scheduled during the pass, due at once, waits for the next";
  engine.Tick(0.016);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a"}));
  EXPECT_FALSE(a.IsInvoking("Call"));
}

TEST_F(TaskTest, SendMessageCallsRegisteredMethodsWithTheirArgument) {
  // The result is the number of methods reached, so an unknown name gives 0 and is no failure.
  EXPECT_EQ(object.SendMessage("Ping"), 1);
  EXPECT_EQ(object.SendMessage("PingBy", 4), 1);
  EXPECT_EQ(object.SendMessage("Unknown"), 0);
  EXPECT_EQ(seq.pings, 5);
}

TEST_F(TaskTest, RemoveAllListenersKeepsPersistentWiring) {
  Event<> clicked;
  clicked.AddPersistentListener({Ref<Component>(seq), "Ping", nullptr});
  clicked.AddPersistentListener({Ref<Component>(seq), "PingBy", 10});
  int runtime = 0;
  clicked.AddListener([&] { ++runtime; });
  clicked.AddOneShotListener([&] { runtime += 100; });
  // One Invoke adds 1 + 10 = 11 to pings, so two give 22 and the third, after the removal, 33. The
  // runtime listeners add 1 twice and 100 once, which makes 102.
  clicked.Invoke();
  clicked.Invoke();
  EXPECT_EQ(seq.pings, 22);
  EXPECT_EQ(runtime, 102) << "the one-shot listener heard only the first call";

  clicked.RemoveAllListeners();
  clicked.Invoke();
  EXPECT_EQ(seq.pings, 33) << "persistent listeners stay";
  EXPECT_EQ(runtime, 102);

  Destroy(object);
  engine.Tick(0.016);
  clicked.Invoke();  // the target is gone: skipped, no crash
}

TEST_F(TaskTest, ListenerRemovingItselfOrAddingAnotherDuringInvokeIsSafe) {
  Event<int> changed;
  std::vector<int> heard;
  ListenerToken self = 0;
  // The lambda takes self by reference because the token is known only after AddListener returns;
  // a copy would hold 0. The listener added during the first call does not hear that call, so the
  // second one gives 2 * 10 = 20.
  self = changed.AddListener([&](int v) {
    heard.push_back(v);
    changed.RemoveListener(self);
    changed.AddListener([&](int w) { heard.push_back(w * 10); });
  });
  changed.Invoke(1);
  changed.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 20}));
}

}  // namespace
}  // namespace Platform
