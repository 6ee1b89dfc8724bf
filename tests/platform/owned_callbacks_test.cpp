// Callbacks bound to an owning object: listeners on events, a task's wait condition. Once
// the owner is gone the callback is never called again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"

namespace Platform {
namespace {

class CoinManager : public Component {
 public:
  Event<int> onCoinsChanged;
};

// Listens to the manager the way a window does; writes into itself, so a call after its
// destruction would touch freed memory (the sanitizer build reports that).
class CoinWindow : public Component {
 public:
  int shown = -1;
  int calls = 0;
  std::shared_ptr<int> captured = std::make_shared<int>(0);  // dies with the listener
  void Listen(CoinManager& manager) {
    manager.onCoinsChanged.AddListener(*this, [this, keep = captured](int coins) {
      shown = coins;
      ++calls;
    });
  }
};

class OwnedCallbackTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& managerObject = SceneObject::Create("Manager", engine.activeScene());
  CoinManager& manager = managerObject.AddComponent<CoinManager>();
};

TEST_F(OwnedCallbackTest, WindowDestroyedBySceneLoadIsNeverCalledAndItsListenerIsDropped) {
  engine.DontDestroyOnLoad(managerObject);
  SceneObject& windowObject = SceneObject::Create("CoinWindow", engine.activeScene());
  CoinWindow& window = windowObject.AddComponent<CoinWindow>();
  window.Listen(manager);
  std::weak_ptr<int> capture = window.captured;
  window.captured.reset();
  manager.onCoinsChanged.Invoke(5);
  EXPECT_EQ(window.shown, 5);

  engine.LoadScene("Next");  // the window goes with its scene; the manager stays
  ASSERT_TRUE(engine.persistentScene()->Find("Manager"));
  EXPECT_EQ(manager.onCoinsChanged.RuntimeListenerCount(), 0u);
  manager.onCoinsChanged.Invoke(6);  // would write into the freed window
  EXPECT_TRUE(capture.expired()) << "the dead owner's listener and what it captured are dropped";
}

TEST_F(OwnedCallbackTest, OwnerDestroyedDuringABroadcastIsSkippedByTheRestOfIt) {
  SceneObject& windowObject = SceneObject::Create("CoinWindow", engine.activeScene());
  CoinWindow& window = windowObject.AddComponent<CoinWindow>();
  std::vector<std::string> heard;
  Ref<SceneObject> windowRef(&windowObject);
  manager.onCoinsChanged.AddListener(manager, [&](int) {
    heard.push_back("closer");
    if (SceneObject* open = windowRef.Get()) engine.DestroyImmediate(*open);  // a tool closing the window mid-broadcast
  });
  window.Listen(manager);
  manager.onCoinsChanged.AddListener([&](int) { heard.push_back("unowned"); });
  manager.onCoinsChanged.AddListener(manager, [&](int) { heard.push_back("manager"); });

  manager.onCoinsChanged.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"closer", "unowned", "manager"}));
  EXPECT_EQ(manager.onCoinsChanged.RuntimeListenerCount(), 3u);
  manager.onCoinsChanged.Invoke(2);
  EXPECT_EQ(heard.size(), 6u);
}

TEST_F(OwnedCallbackTest, ListenerRemovingItselfAndALaterOneWhileRaisedLeavesTheRestInOrder) {
  Event<int>& event = manager.onCoinsChanged;
  std::vector<int> heard;
  std::vector<ListenerToken> tokens;
  for (int i = 0; i < 40; ++i)
    tokens.push_back(event.AddListener(manager, [&, i](int) {
      heard.push_back(i);
      if (i == 3) {
        event.RemoveListener(tokens[3]);   // itself
        event.RemoveListener(tokens[10]);  // one that has not heard this call yet
        event.RemoveListener(tokens[1]);   // one that has
      }
    }));
  // Every other listener goes first, one by one, so entries removed before the call sit
  // beside live ones.
  for (int i = 20; i < 40; i += 2) event.RemoveListener(tokens[static_cast<size_t>(i)]);
  event.RemoveListener(tokens[20]);  // again: nothing happens
  event.RemoveListener(9999);        // never handed out

  event.Invoke(0);
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i)
    if (i != 10) expected.push_back(i);
  for (int i = 21; i < 40; i += 2) expected.push_back(i);
  EXPECT_EQ(heard, expected);

  heard.clear();
  event.Invoke(0);
  expected.erase(std::remove_if(expected.begin(), expected.end(), [](int i) { return i == 1 || i == 3; }), expected.end());
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(event.RuntimeListenerCount(), expected.size());
}

TEST_F(OwnedCallbackTest, ListenersOfDeadOwnersOnAnEventNeverRaisedAreShedAsMoreAreAdded) {
  std::weak_ptr<int> firstCapture;
  for (int round = 0; round < 50; ++round) {
    SceneObject& o = SceneObject::Create("Listener", engine.activeScene());
    CoinWindow& window = o.AddComponent<CoinWindow>();
    window.Listen(manager);
    if (round == 0) firstCapture = window.captured;
    window.captured.reset();
    Destroy(o);
    engine.Tick(0.016);
  }
  EXPECT_TRUE(firstCapture.expired());
  EXPECT_EQ(manager.onCoinsChanged.RuntimeListenerCount(), 0u);
}

// ---- a wait whose condition throws ---------------------------------------------------------

class Waiter : public Component {
 public:
  Ref<CoinManager> manager;
  std::vector<std::string> journal;
  Task WaitForCoins() {
    journal.push_back("waiting");
    co_await WaitUntil([this] { return manager->onCoinsChanged.RuntimeListenerCount() > 0; });
    journal.push_back("resumed");
  }
};

TEST_F(OwnedCallbackTest, WaitConditionThrowingThroughADeadRefStopsTheTaskWithOneErrorNamingTheOwner) {
  SceneObject& waiterObject = SceneObject::Create("Gravedigger", engine.activeScene());
  Waiter& waiter = waiterObject.AddComponent<Waiter>();
  waiter.manager = manager;
  TaskHandle task = waiter.StartTask(waiter.WaitForCoins());
  engine.Run(3);
  EXPECT_TRUE(task.Running());

  LogCapture log;
  Destroy(managerObject);
  engine.Run(10);
  EXPECT_EQ(waiter.journal, std::vector<std::string>{"waiting"}) << "never resumed as if the condition held";
  EXPECT_FALSE(task.Running());
  EXPECT_EQ(waiter.RunningTaskCount(), 0);
  EXPECT_EQ(engine.pendingTaskCount(), 0u);
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << "one line, not one a frame";
  EXPECT_EQ(log.Count(LogLevel::Error, "'Gravedigger'"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "destroyed object 'Manager'"), 1);
}

}  // namespace
}  // namespace Platform
