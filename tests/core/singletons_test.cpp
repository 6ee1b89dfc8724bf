/*
 * Runs two kinds of component singleton in a live Engine: one that belongs to its scene, where a
 * second live copy is logged and removed, and one that is made on demand and survives scene loads,
 * where later copies go silently. Probe components count their callbacks, and the tests compare
 * those counts with the handle in the slot and the captured log. Destruction is deferred, so a
 * test has to tick the engine before it can expect an object to be gone.
 */
#include <gtest/gtest.h>

#include "core/dont_destroy_on_load_singleton.h"
#include "core/generic_mb_singletone.h"
#include "core/sdk_logger.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Ref;
using Platform::SceneObject;

class ProbeManager : public GenericMBSingletone<ProbeManager> {
 public:
  // Kept per component, so the original and its duplicate can be checked separately.
  int awakes = 0;

 protected:
  void OnAwake() override { ++awakes; }
};

class ProbeService : public DontDestroyOnLoadSingleton<ProbeService> {
 public:
  // Static, so wakes and starts of a copy are still counted after the copy is gone. The totals run
  // on from test to test unless SetUp zeroes them.
  static inline int totalAwakes = 0;
  static inline int totalStarts = 0;
  // Kept per instance, so it shows that the same component goes on receiving frames across scene
  // loads.
  int updates = 0;
  void Update() override { ++updates; }

 protected:
  void OnAwake() override { ++totalAwakes; }
  void OnStart() override { ++totalStarts; }
};

// Sums over every scene the engine lists. The persistent scene has to be among them, since a
// surviving service is expected to count as 1 after its first scene has been replaced.
int CountInLoadedScenes(const Engine& engine) {
  int n = 0;
  for (auto& scene : engine.scenes()) n += static_cast<int>(scene->FindObjectsOfType<ProbeService>(true).size());
  return n;
}

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdkLogger::EnabledLogs = true;
    ProbeService::totalAwakes = 0;
    ProbeService::totalStarts = 0;
  }
  void TearDown() override { SdkLogger::EnabledLogs = true; }

  // Declared before the log, so the capture starts after the engine is built and ends before the
  // engine is torn down.
  Engine engine;
  LogCapture log;
};

constexpr const char* kCreatedManager = "GenericMBSingletone: new instance created. type=ProbeManager";
constexpr const char* kCreatedService = "[BWS] DontDestroyOnLoadSingleton: new instance created. type=ProbeService";

TEST_F(SingletonTest, SlotOfAnEndedEngineReadsAbsent) {
  {
    // The fixture's engine stays alive around this one, so the slot must read absent because its
    // own engine ended, not because no engine is left.
    Engine earlier;
    SceneObject::Create("Manager", earlier.activeScene()).AddComponent<ProbeManager>();
    ASSERT_TRUE(ProbeManager::InstanceExist());
  }
  EXPECT_FALSE(ProbeManager::InstanceExist());
}

TEST_F(SingletonTest, SecondComponentInOneSceneLogsDuplicateRunsOnAwakeAndIsGoneAfterTheFrame) {
  ProbeManager& first = SceneObject::Create("Manager", engine.activeScene()).AddComponent<ProbeManager>();
  SceneObject& holder = SceneObject::Create("Managers", engine.activeScene());
  // Placed below another object for two reasons: the logged path must name the whole chain,
  // Managers/Copy, and the parent must be seen to outlive the copy.
  SceneObject& copyObject = SceneObject::Create("Copy", holder);
  ProbeManager& copy = copyObject.AddComponent<ProbeManager>();

  EXPECT_EQ(ProbeManager::Instance().Get(), &first);
  EXPECT_EQ(first.awakes, 1);
  EXPECT_EQ(copy.awakes, 1) << "the duplicate still runs its OnAwake";
  EXPECT_EQ(log.Count(LogLevel::Info, kCreatedManager), 1);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Dublicated singleton was automatically destroyed. You should have only one singleton of each "
                      "type on the scene. Destroyed singleton: ProbeManager on object Managers/Copy"),
            1);
  // Counts errors with any text, so the duplicate message above has to be the only one.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);

  // The plain references to the copy must not be used after the Tick below, while a Ref can still
  // be asked whether its object lives.
  Ref<SceneObject> copyHandle(copyObject);
  EXPECT_TRUE(copyHandle) << "removal waits for the end of the frame";
  engine.Tick(1.0 / 60);
  EXPECT_FALSE(copyHandle);
  EXPECT_TRUE(holder.IsAlive());
  EXPECT_EQ(ProbeManager::Instance().Get(), &first);
  EXPECT_EQ(first.awakes, 1);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentWhileInstanceKeepsTheStaleHandle) {
  SceneObject& object = SceneObject::Create("Manager", engine.activeScene());
  object.AddComponent<ProbeManager>();
  ASSERT_TRUE(ProbeManager::InstanceExist());

  // Only schedules the removal; the Tick carries it out.
  engine.Destroy(object);
  engine.Tick(1.0 / 60);

  EXPECT_FALSE(ProbeManager::InstanceExist());
  // The handle compares equal to null even though the slot still holds it. The text of the
  // exception below is what tells a destroyed component from an empty slot.
  EXPECT_TRUE(ProbeManager::Instance() == nullptr);
  try {
    (void)ProbeManager::Instance()->awakes;
    FAIL() << "calling through a dead instance must throw";
  } catch (const Platform::DeadRefError& e) {
    // Still the old component's handle, not a cleared slot.
    EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
  }
}

// A level replaced by the next in one frame: the old level's manager is destroyed (itself, or
// an object above it) and the new level's wakes before the old one is removed. The newcomer
// takes the slot and stays; nothing is logged as a duplicate.
TEST_F(SingletonTest, InstanceOnItsWayOutGivesTheSlotToTheOneThatWakes) {
  struct Case {
    const char* name;
    bool destroyRoot;  // the object above the manager is destroyed, not the manager's own
  };
  for (const Case c : {Case{"its own object destroyed", false}, Case{"an object above it destroyed", true}}) {
    SCOPED_TRACE(c.name);
    // A fresh engine and capture for each row, so the manager left by the row before reads as
    // absent and its log lines are not counted.
    Engine world;
    LogCapture captured;
    SceneObject& oldLevel = SceneObject::Create("Level 06", world.activeScene());
    SceneObject& oldFloor = SceneObject::Create("Floor", oldLevel);
    oldFloor.AddComponent<ProbeManager>();
    ASSERT_TRUE(ProbeManager::InstanceExist());

    // In the second row the manager's own object is never passed to Destroy, so the slot can be
    // given up only if a doomed ancestor counts too.
    world.Destroy(c.destroyRoot ? oldLevel : oldFloor);
    SceneObject& newLevel = SceneObject::Create("Level 07", world.activeScene());
    ProbeManager& fresh = SceneObject::Create("Floor", newLevel).AddComponent<ProbeManager>();
    // Checked before the Tick: the newcomer takes the slot as it wakes, while the old manager has
    // not been removed yet.
    EXPECT_EQ(ProbeManager::Instance().Get(), &fresh);

    // Now the old level really goes. Its departure must neither clear the slot nor take the new
    // manager with it.
    world.Tick(1.0 / 60);
    ASSERT_TRUE(ProbeManager::InstanceExist());
    EXPECT_EQ(ProbeManager::Instance().Get(), &fresh);
    EXPECT_NE(newLevel.transform().Find("Floor"), nullptr) << "the new level keeps its manager's object";
    EXPECT_EQ(captured.Count(LogLevel::Error), 0);
  }
}

TEST_F(SingletonTest, ComponentOfAReloadedSceneRegistersItself) {
  // The builder fills the scene on each load, so loading the same name twice makes two separate
  // managers, one after the other.
  engine.SetSceneBuilder([](Platform::Scene& scene) { SceneObject::Create("Manager", scene).AddComponent<ProbeManager>(); });
  engine.LoadScene("main_scene");
  ProbeManager* first = ProbeManager::Instance().Get();
  ASSERT_NE(first, nullptr);

  // From here on first may dangle, and a new component could even land at its address. The check
  // below therefore compares with the component found in the active scene, not with first.
  engine.LoadScene("main_scene");
  ASSERT_TRUE(ProbeManager::InstanceExist());
  ProbeManager* second = ProbeManager::Instance().Get();
  EXPECT_EQ(second, engine.activeScene().Find("Manager")->GetComponent<ProbeManager>());
  EXPECT_EQ(second->awakes, 1);
  EXPECT_EQ(log.Count(LogLevel::Info, kCreatedManager), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SingletonTest, InstanceBeforeAnyExistsCreatesOneObjectNamedAfterTheTypeThatSurvivesLoads) {
  ASSERT_FALSE(ProbeService::InstanceExist());
  Ref<ProbeService> created = ProbeService::Instance();
  ASSERT_TRUE(created);
  EXPECT_EQ(created->gameObject().name(), "ProbeService");
  // Living in the persistent scene is what keeps the object through the two loads below.
  EXPECT_EQ(created->gameObject().scene(), engine.persistentScene());
  EXPECT_EQ(log.Count(LogLevel::Info, kCreatedService), 1);

  EXPECT_EQ(ProbeService::Instance().Get(), created.Get());
  engine.Run(2);
  engine.LoadScene("preloader");
  engine.Run(2);
  engine.LoadScene("main_scene");
  engine.Run(2);

  EXPECT_EQ(ProbeService::Instance().Get(), created.Get());
  EXPECT_EQ(CountInLoadedScenes(engine), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, kCreatedService), 1);
  EXPECT_EQ(ProbeService::totalAwakes, 1);
  EXPECT_EQ(ProbeService::totalStarts, 1);
  // Three runs of two frames make 2 + 2 + 2 = 6, so the loads themselves neither add an update nor
  // lose one.
  EXPECT_EQ(created->updates, 6);
}

TEST_F(SingletonTest, InstanceCreationLineFollowsTheLogSwitch) {
  SdkLogger::EnabledLogs = false;
  // The instance must still be made with logs off; only its log line is dropped.
  ASSERT_TRUE(ProbeService::Instance());
  EXPECT_EQ(log.Count(LogLevel::Info, "DontDestroyOnLoadSingleton"), 0);
}

TEST_F(SingletonTest, CopyInALaterSceneRemovesItselfSilentlyAndTheFirstKeepsRunning) {
  engine.SetSceneBuilder([](Platform::Scene& scene) { SceneObject::Create("Services", scene).AddComponent<ProbeService>(); });
  engine.LoadScene("preloader");
  Ref<ProbeService> first = ProbeService::Instance();
  engine.Run(2);
  ASSERT_EQ(first->updates, 2);

  // Drops the lines written while the first instance was made, so whatever is captured later comes
  // from the second load and the copy.
  log.Clear();
  engine.LoadScene("main_scene");
  // Taken right after the load, while the copy's object can still be found; the frames below are
  // what remove it.
  Ref<SceneObject> copyObject(engine.activeScene().Find("Services"));
  ASSERT_TRUE(copyObject);
  engine.Run(3);

  EXPECT_FALSE(copyObject) << "the copy's object is removed";
  EXPECT_TRUE(log.Entries().empty()) << "silently";
  EXPECT_EQ(ProbeService::Instance().Get(), first.Get());
  EXPECT_EQ(CountInLoadedScenes(engine), 1);
  EXPECT_EQ(ProbeService::totalAwakes, 1) << "no OnAwake on the copy";
  EXPECT_EQ(ProbeService::totalStarts, 1) << "no OnStart on the copy, none again on the first";
  // Two frames before the second load and three after it, 2 + 3 = 5, with no gap while the copy
  // was being removed.
  EXPECT_EQ(first->updates, 5);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
