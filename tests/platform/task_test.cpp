#include <gtest/gtest.h>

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

YEWFIELD_REGISTER_COMPONENT(Sequencer) {
  type.Method("Ping", &Sequencer::Ping);
  type.Method("PingBy", &Sequencer::PingBy);
}

class TaskTest : public ::testing::Test {
 protected:
  Engine engine;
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
  seq.StopAllTasks();
  engine.Run(120);
  EXPECT_EQ(seq.journal, std::vector<std::string>{"step0"});
}

TEST_F(TaskTest, DelayedCallsFireByNameUnlessCancelledOrDestroyed) {
  seq.Invoke("Ping", 0.5);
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
  seq.Invoke("NoSuchMethod", 0);
  engine.Tick(0.016);
  EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchMethod"), 1);
}

TEST_F(TaskTest, SendMessageCallsRegisteredMethodsWithTheirArgument) {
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
