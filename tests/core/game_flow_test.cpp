// The game manager's flow: which level is on screen for a counter, the rate-app request, the
// bookkeeping and analytics of a level's end, pauses, interstitial requests, the environment
// and the level cameras.

#include <gtest/gtest.h>

#include "core/environment_data.h"
#include "game_world.h"
#include "platform/camera/virtual_camera.h"
#include "rewards/prize_machine_controller.h"
#include "services/ads/ads_fixture.h"
#include "services/ads/mopub_ads_manager.h"

namespace game_test {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

// The states the manager broadcasts from now on.
std::shared_ptr<std::vector<GameState>> Recorder(GameManager& manager) {
  // The list is shared between the listener and the caller, so it stays valid for as long as
  // either of them holds it. Broadcasts made before this call are not in it, so where a test
  // places the call decides which states it sees.
  auto heard = std::make_shared<std::vector<GameState>>();
  manager.OnGameStateChanged.AddListener([heard](GameState s) { heard->push_back(s); });
  return heard;
}

TEST(GameFlow, LevelOnScreenFollowsTheCounterAndCyclesThroughTheList) {
  // The index is the counter less one, wrapped by the three levels of the list: counter 4 gives 3
  // % 3 = 0 and counter 7 gives 6 % 3 = 0. The next index wraps as well, so counter 3, at index 2,
  // is followed by 0.
  struct Case {
    int counter;
    int index;
    const char* level;
    int nextIndex;
  };
  const Case cases[] = {{1, 0, "Level A", 1}, {2, 1, "Level B", 2}, {3, 2, "Level C", 0},
                        {4, 0, "Level A", 1}, {7, 0, "Level A", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("counter " + std::to_string(c.counter));
    GameWorld world;
    // The counter has to be stored before Boot, which reads it. The log capture below also starts
    // before Boot, because the index line is written during start-up.
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, c.counter);
    LogCapture log;
    GameManager& manager = world.Boot();
    EXPECT_EQ(manager.RealIndexCurrentLevel, c.index);
    EXPECT_EQ(world.LevelOnScreen(), c.level);
    EXPECT_EQ(log.Count(LogLevel::Info, "Level index: " + std::to_string(c.index)), 1);
    EXPECT_EQ(manager.GetNextLevelRealIndex(), c.nextIndex);
    EXPECT_EQ(manager.CurrentLevelGO->parent(), world.proxy);
    // Start-up puts a level on screen without playing it; GameOver stays true until StartGame.
    EXPECT_TRUE(manager.GameOver);
  }
}

TEST(GameFlow, EachLevelReplacesThePreviousInstance) {
  GameWorld world;
  GameManager& manager = world.Boot();
  // NextLevel points CurrentLevelGO at the new instance, so the old one has to be remembered
  // first. The Ref can still be asked whether its object is alive after that object is gone.
  Platform::Ref<SceneObject> first = manager.CurrentLevelGO;
  // NextLevel loads the level for the counter as it stands and does not advance it. A win does
  // that in LevelCompleted, so a test can pick any level by setting the counter directly.
  manager.CurrentLevel = 2;
  manager.NextLevel(false, false, true);
  EXPECT_FALSE(first->activeSelf());  // hidden at once, removed at the end of the frame
  world.engine.Tick(kFrame);
  EXPECT_FALSE(first.Alive());
  EXPECT_EQ(world.LevelOnScreen(), "Level B");
  EXPECT_EQ(world.proxy->childCount(), 1);
}

TEST(GameFlow, InstantiateLevelAnswersTheProgressionTheTemplateHolds) {
  GameWorld world;
  GameManager& manager = world.Boot();
  // The progression differs from the counter on purpose: with 1, 3 and 4, an answer of the counter
  // or the list index would fail on the second row.
  const std::pair<int, int> rows[] = {{1, 1}, {2, 3}, {3, 4}};  // counter, progression
  for (auto [counter, progression] : rows) {
    manager.CurrentLevel = counter;
    EXPECT_EQ(manager.NextLevel(true, false, true), progression) << "counter " << counter;
  }
}

TEST(GameFlow, ALevelThatCannotBeUsedIsReportedOnceAndCountsNoProgression) {
  // Both rows break the loading at different points: the first names a template that was not
  // written, the second finds one that holds no component the manager can use.
  struct Case {
    const char* name;
    const char* levels;   // the level list
    const char* message;  // the one error
  };
  const Case cases[] = {
      {"missing template", R"(["levels/gone"])", "levels/gone.json"},
      {"template without a level controller", R"(["levels/bare"])", "has no LevelController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld world;
    world.data.Write("levels/bare", R"({"name": "Bare"})");
    world.data.Write("config/levels", std::string(R"({"$type": "LevelsPreset", "UseResourcesLoading": true, "Levels": )") +
                                          c.levels + "}");
    LogCapture log;
    GameManager& manager = world.Boot();
    // The two counts work together: one error in total and one that holds the text mean that
    // nothing else was reported. They are taken before the NextLevel below, so they judge start-up
    // alone.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
    EXPECT_EQ(manager.NextLevel(true, false, true), 0);
    EXPECT_TRUE(manager.GameOver);
  }
}

TEST(GameFlow, ProgressIsFinishedStagesOverTheLevelsNeed) {
  GameWorld world;
  GameManager& manager = world.Boot();
  PlayerController& player = world.GivePlayer();
  manager.CurrentLevel = 2;  // Level B needs 3
  manager.NextLevel(true, false, true);
  // Progress is a whole percentage, rounded down: 1 of 3 gives 33, 2 of 3 gives 66 and not 67, and
  // 3 of 3 gives exactly 100.
  std::vector<int> progress;
  for (int i = 0; i < 3; ++i) {
    player.IncreaseProgress();
    progress.push_back(manager._levelProgress);
  }
  EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
  // A need of zero would be a division by zero, so the manager answers 0 percent for it however
  // many stages are finished.
  manager.CurrentLevelController->NeededProgression = 0;
  player.IncreaseProgress();
  EXPECT_EQ(manager._levelProgress, 0);
}

TEST(GameFlow, ResettingThePlayerLeavesOneRuntimeListenerAndTheSceneWiring) {
  GameWorld world;
  GameManager& manager = world.Boot();
  PlayerController& player = world.GivePlayer();
  // Position and points are moved off their starting values first, otherwise the checks for zero
  // would pass without any reset.
  player.transform().SetPosition({3, 1, 2});
  player.CurrentProgressionPoints = 2;
  // This listener stands for one left over from an earlier round. If a reset did not clear runtime
  // listeners, they would pile up with each retry and a state would be handled several times.
  manager.OnGameStateChanged.AddListener([](GameState) {});
  // A persistent listener is the wiring stored with the scene. Nothing would add it again during
  // play, so a reset has to leave it in place.
  manager.OnGameStateChanged.AddPersistentListener({&manager, "RevivePlayer", nullptr});
  manager.NextLevel(true, false, true);
  EXPECT_EQ(player.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(player.CurrentProgressionPoints, 0);
  EXPECT_EQ(manager.OnGameStateChanged.RuntimeListenerCount(), 1u);
  EXPECT_EQ(manager.OnGameStateChanged.PersistentListeners().size(), 1u);
}

TEST(GameFlow, RateAppIsAskedOnceWhenTheFourthLevelIsSelected) {
  GameWorld world(R"("RateAppActive": true, "RateAppAfterLevel": 3)");
  GuiController& gui = world.AddGui();
  PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 4);  // start-up at the fourth never asks
  GameManager& manager = world.Boot();
  EXPECT_FALSE(gui.RateAppShowned) << "start-up";
  manager.NextLevel(true, false, true);
  EXPECT_FALSE(gui.RateAppShowned) << "retry";

  // Back at level 1, five wins take the counter through 2, 3, 4, 5 and 6. With RateAppAfterLevel
  // at 3, the third win brings it to 4 and the request is due there.
  manager.CurrentLevel = 1;
  std::vector<int> askedAt;
  for (int won = 1; won <= 5; ++won) {
    manager.StartGame();
    manager.LevelCompleted(false, false);
    manager.NextLevel(false, false, true);
    if (gui.RateAppShowned) askedAt.push_back(manager.CurrentLevel);
    // The flag is cleared by hand so that the retry below, at the same counter, is judged on its
    // own. Left set, it would also record every later level as asked.
    gui.RateAppShowned = false;
    manager.NextLevel(true, false, true);  // a retry of the same level
    EXPECT_FALSE(gui.RateAppShowned) << "retry at counter " << manager.CurrentLevel;
  }
  EXPECT_EQ(askedAt, std::vector<int>{4});
}

TEST(GameFlow, RateAppIsNeverAskedWhenSwitchedOff) {
  GameWorld world(R"("RateAppActive": false, "RateAppAfterLevel": 3)");
  GuiController& gui = world.AddGui();
  // One win from counter 3 reaches 4, the counter at which the request comes when it is switched
  // on. The check of CurrentLevel below proves that this point was reached.
  PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 3);
  GameManager& manager = world.Boot();
  manager.StartGame();
  manager.LevelCompleted(false, false);
  manager.NextLevel(false, false, true);
  EXPECT_EQ(manager.CurrentLevel, 4);
  EXPECT_FALSE(gui.RateAppShowned);
}

// One way to end a level and everything it should leave behind. The stored numbers use -1 for a
// key that was not written, which keeps it apart from a stored 0.
struct EndCase {
  const char* name;
  const char* mechanic;
  std::function<void(GameManager&)> end;
  std::vector<std::string> reports;  // AppMetrica lines after the level start
  std::vector<GameState> heard;      // states broadcast after Start
  int counter;                       // CurrentLevel afterwards, as stored
  int coins;                         // "coins" stored afterwards (-1: not written)
  int keys;                          // "keys" stored afterwards (-1: not written)
  int score;                         // "cscore" stored afterwards (-1: not written)
};

TEST(GameFlow, LevelEndBookkeepingAndItsReports) {
  // The level runs 3.5 seconds and the report carries whole seconds, so the time is 3. A win
  // reports progress 100 whatever was reached, while a loss reports the 33 set before the end.
  const std::string win = R"(level_finish {"level":1,"result":"win","time":3,"progress":100})";
  const std::string lose = R"(level_finish {"level":1,"result":"lose","time":3,"progress":33})";
  // A plain win stores the score, 1 + 5 = 6, but leaves the collected coins and keys unbanked. A
  // failure stores score 0 and keeps the counter. After a failure, Skip moves the counter on and
  // banks 22 coins and 1 key, while Revive reports and broadcasts a win yet leaves counter and
  // wallet alone. The score stays 0 in both, as the failure stored it.
  const EndCase cases[] = {
      {"win", "None", [](GameManager& m) { m.LevelCompleted(false, false); }, {win}, {GameState::Done}, 2, -1, -1, 6},
      {"failure", "None", [](GameManager& m) { m.LevelCompleted(true, false); }, {lose}, {GameState::Fail}, 1, -1, -1,
       0},
      {"second end of one level ignored", "None",
       [](GameManager& m) {
         // The first end decides the level. The later calls, a second win and a failure, must not
         // move the counter again, send a second report or broadcast another state.
         m.LevelCompleted(false, false);
         m.LevelCompleted(false, false);
         m.LevelCompleted(true, false);
       },
       {win}, {GameState::Done}, 2, -1, -1, 6},
      {"skip after failure", "Skip",
       [](GameManager& m) {
         m.LevelCompleted(true, false);
         // The second argument lets this end through although the level is already over; without
         // it the call would be ignored as in the row above.
         m.LevelCompleted(false, true);
       },
       {lose, win}, {GameState::Fail, GameState::Done}, 2, 22, 1, 0},
      {"revive after failure", "Revive",
       [](GameManager& m) {
         m.LevelCompleted(true, false);
         m.LevelCompleted(false, true);
       },
       {lose, win}, {GameState::Fail, GameState::Done}, 1, -1, -1, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld world(std::string(R"("LoseAdsMechanic": ")") + c.mechanic + "\"");
    world.EnableAnalytics();
    GameManager& manager = world.Boot();
    manager.StartGame();
    // Recording begins after StartGame, so Start is not among the states that a row has to list.
    auto heard = Recorder(manager);
    // Coins, keys and score are counted only while a level is being played, so all of this has to
    // come after StartGame.
    manager.IncreaseCoins(true);   // 20
    manager.IncreaseCoins(false);  // 2
    manager.IncreaseKeys();
    manager.IncreaseScore(false);  // 1
    manager.IncreaseScore(true);   // 5
    manager.UpdateLevelProgress(33);
    world.RunSeconds(3.5);
    // Start-up and the level start have already sent lines. Their number is kept so that they can
    // be cut off and the comparison covers what the end itself sent.
    size_t before = world.Metrica().size();
    c.end(manager);
    std::vector<std::string> reports = world.Metrica();
    reports.erase(reports.begin(), reports.begin() + static_cast<long>(before));
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(*heard, c.heard);
    EXPECT_TRUE(manager.GameOver);
    EXPECT_EQ(manager.CurrentLevel, c.counter);
    // The default equals a fresh counter, so the rows that expect 1 hold whether or not the key
    // was written; the rows that expect 2 prove a write.
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 1), c.counter);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, -1), c.coins);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::KEYS_COUNT, -1), c.keys);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CURRENT_SCORE, -1), c.score);
  }
}

TEST(GameFlow, StartGameReportsTheLevelAndBroadcastsStart) {
  GameWorld world;
  world.EnableAnalytics();
  PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 5);
  GameManager& manager = world.Boot();
  auto heard = Recorder(manager);
  // Old progress and a second of running time are set up first, so that the checks below show
  // StartGame clearing the progress and taking the current time rather than finding values that
  // were right already.
  manager.UpdateLevelProgress(50);
  world.RunSeconds(1);
  manager.StartGame();
  EXPECT_FALSE(manager.GameOver);
  EXPECT_EQ(manager._levelProgress, 0);
  EXPECT_FLOAT_EQ(manager._startLevelTime, Platform::Time::time());
  EXPECT_EQ(world.Metrica().back(), R"(level_start {"level":5})");
  EXPECT_EQ(*heard, std::vector<GameState>{GameState::Start});
}

TEST(GameFlow, EveryPauseAndResumeReportsALeave) {
  GameWorld world;
  world.EnableAnalytics();
  GameManager& manager = world.Boot();
  manager.StartGame();
  manager.UpdateLevelProgress(66);
  world.RunSeconds(2);
  // The win moves the counter to 2, so the leave below names level 2 although level 1 was played.
  // Its time still runs from StartGame, 2 + 2.25 = 4.25 seconds cut to 4, and its progress is
  // still the 66 set above.
  manager.LevelCompleted(false, false);  // the level is over: nothing is being played
  world.RunSeconds(2.25);
  size_t before = world.Metrica().size();
  // Pausing and resuming send one leave apiece. No time passes between them, so the two lines are
  // identical.
  world.engine.SetApplicationPaused(true);
  world.engine.SetApplicationPaused(false);
  std::vector<std::string> reports = world.Metrica();
  reports.erase(reports.begin(), reports.begin() + static_cast<long>(before));
  const std::string leave = R"(level_finish {"level":2,"result":"leave","time":4,"progress":66})";
  EXPECT_EQ(reports, (std::vector<std::string>{leave, leave}));
}

// The local ad network on fast settings and the MoPub adapter with an interstitial unit, its
// SDK started and an interstitial loaded.
Platform::Sdk::LocalAdNetwork& StartInterstitials(GameWorld& world) {
  // The order matters: the settings and the ad unit have to be in place before the first tick,
  // because the SDK starts on it. The tests call this before Boot, so the manager finds an
  // interstitial already loaded.
  Platform::Sdk::LocalAdNetwork& network = Platform::Sdk::LocalAdNetwork::Of(world.engine);
  network.SetSettings(Brightwick::AppSDK::Services::Ads::testing::FastSettings());
  SceneObject& ads = SceneObject::Create("Ads", world.engine.activeScene());
  ads.AddComponent<Brightwick::AppSDK::Services::Ads::MopubAdsManager>().InterstitialAdUnitsAndroid = {"interstitial_unit"};
  world.engine.Tick(kFrame);  // the SDK starts
  world.RunSeconds(1);        // and fills an interstitial
  return network;
}

TEST(GameFlow, StartUpShowsNoInterstitialAndARetryAsksForOne) {
  using namespace Brightwick::AppSDK::Services::Ads;
  // The frequency of one level and the zero delays remove every configured reason to hold an
  // interstitial back, so its absence at start-up comes from start-up itself.
  GameWorld world(
      R"("CurrentAdsProvider": "MoPub", "InterstitialsFrequencyInLevels": 1,
         "DelayInSecondsBeforeFirstInterstitialAd": 0, "DelayInSecondsBetweenInterstitialAds": 0)");
  Platform::Sdk::LocalAdNetwork& network = StartInterstitials(world);
  GameManager& manager = world.Boot();
  // Half a second is given so that an ad asked for late in the start-up would be seen too.
  world.RunSeconds(0.5);
  EXPECT_FALSE(network.fullScreenAdShown()) << "start-up";
  EXPECT_EQ(manager.RealIndexCurrentLevel, 0);
  // The third argument is false here, unlike in the tests that are not about ads, and the ad is up
  // by the time the call returns. The level stays at index 0, since a retry loads the same one.
  manager.NextLevel(true, false, false);
  EXPECT_TRUE(network.fullScreenAdShown()) << "retry";
  EXPECT_EQ(manager.RealIndexCurrentLevel, 0);
}

// A level change after which the prize machine opens holds its interstitial until the machine
// is closed, so the ad never comes up over the chests the player is tapping; without keys
// enough for the machine the interstitial comes at the change as before.
TEST(GameFlow, AnInterstitialWaitsUntilThePrizeMachineAfterTheLevelIsClosed) {
  // Three keys just meet MinimalKeysForShowWindow and two fall one short, so the pair pins the
  // limit from both sides.
  for (int keys : {3, 2}) {
    const bool machine = keys == 3;
    SCOPED_TRACE(machine ? "keys for the prize machine" : "too few keys for it");
    GameWorld world(
        R"("CurrentAdsProvider": "MoPub", "InterstitialsFrequencyInLevels": 1, "GameCurrency": "CoinsAndKeys",
           "MinimalKeysForShowWindow": 3, "MaxKeysCount": 3,
           "DelayInSecondsBeforeFirstInterstitialAd": 0, "DelayInSecondsBetweenInterstitialAds": 0)");
    SceneObject::Create("Rewards", world.engine.activeScene()).AddComponent<Brightwick::Casual::SDK::PrizeMachineController>();
    Platform::Sdk::LocalAdNetwork& network = StartInterstitials(world);
    GameManager& manager = world.Boot();
    world.RunSeconds(0.5);
    // The keys are set directly, which spares playing a level and banking them.
    manager.KeysCount = keys;
    manager.NextLevel(false, false, false);
    EXPECT_EQ(network.fullScreenAdShown(), !machine) << "at the level change";
    // The wait proves that the held ad is not merely late: time alone does not release it, closing
    // the machine does.
    world.RunSeconds(0.5);
    EXPECT_EQ(network.fullScreenAdShown(), !machine) << "while the prize machine is up";
    if (!machine) continue;
    manager.PrizeMachineWasClosed();
    EXPECT_TRUE(network.fullScreenAdShown()) << "once the prize machine is closed";
  }
}

TEST(GameFlow, EnvironmentIsKeptForTheSamePathAndAMissingOneKeepsTheLast) {
  GameWorld world(R"("EnvironmentPrefabsEnabled": true)");
  // The "@Fog" text refers to the child named Fog, and the loader turns it into a reference that
  // the test can follow.
  world.data.Write("envs/a", R"({"name": "Env A", "components": [{"type": "EnvironmentData", "Fog": "@Fog"}],
                                 "children": [{"name": "Fog"}]})");
  world.data.Write("envs/b", R"({"name": "Env B", "components": [{"type": "EnvironmentData"}]})");
  GameManager& manager = world.Boot();
  auto* first = manager.InitializeEnvironment("envs/a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Fog->name(), "Fog");
  // The same pointer means that the environment was kept, not loaded a second time.
  EXPECT_EQ(manager.InitializeEnvironment("envs/a"), first);
  {
    // A path without an environment is an accepted case: the last one stays and neither a warning
    // nor an error is logged.
    LogCapture log;
    EXPECT_EQ(manager.InitializeEnvironment("envs/missing"), first);
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  }
  // Removed objects go at the end of a frame, so the count waits for one. It goes by name because
  // the level is a child of the same proxy.
  world.engine.Tick(kFrame);
  int environments = 0;
  for (int i = 0; i < world.proxy->childCount(); ++i) environments += world.proxy->child(i).name() == "Env A";
  EXPECT_EQ(environments, 1);
  // The name stays with the environment that is really loaded. If it had taken the missing path,
  // the next request for "envs/a" would not be recognised as the same one.
  EXPECT_EQ(manager._currentEnvPrefabName, "envs/a");

  // The handle is taken before the switch, since _currentEnv will then belong to the new
  // environment.
  Platform::Ref<SceneObject> envA = manager._currentEnv;
  auto* second = manager.InitializeEnvironment("envs/b");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name(), "Env B");
  world.engine.Tick(kFrame);
  EXPECT_FALSE(envA.Alive());
}

TEST(GameFlow, EnvironmentsSwitchedOffGiveNone) {
  GameWorld world(R"("EnvironmentPrefabsEnabled": false)");
  // The environment does exist, so the null answer comes from the switch and not from a missing
  // template.
  world.data.Write("envs/a", R"({"name": "Env A", "components": [{"type": "EnvironmentData"}]})");
  GameManager& manager = world.Boot();
  EXPECT_EQ(manager.InitializeEnvironment("envs/a"), nullptr);
  EXPECT_EQ(world.proxy->childCount(), 1);  // the level only
}

TEST(GameFlow, DeactivateCamsLeavesOnlyTheChosenCameraActive) {
  GameWorld world;
  GameManager& manager = world.Boot();
  for (int i = 0; i < 3; ++i) {
    SceneObject& cam = SceneObject::Create("Cam " + std::to_string(i), world.engine.activeScene());
    manager.LevelCameras.push_back(&cam.AddComponent<Platform::VirtualCamera>());
  }
  auto active = [&] {
    std::vector<bool> on;
    for (auto& cam : manager.LevelCameras) on.push_back(cam->gameObject().activeSelf());
    return on;
  };
  manager.DeactivateCams(2);
  EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
  // Camera 0 was switched off by the call before, so choosing it has to turn it on again as well
  // as turn camera 2 off.
  manager.DeactivateCams(0);
  EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
  LogCapture log;
  // The index is one past the last of three cameras. It is refused before anything changes;
  // otherwise all cameras would go off and the level would have no view.
  manager.DeactivateCams(3);
  EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(log.Count(LogLevel::Error, "DeactivateCams"), 1);

  PlayerController& player = world.GivePlayer();
  // Cameras that are switched off get the player to follow too, so a later DeactivateCams can
  // choose any of them without setting the target again.
  manager.AddPlayerTransformToCam();
  for (auto& cam : manager.LevelCameras) EXPECT_EQ(cam->Follow.Get(), &player.transform());
}

}  // namespace
}  // namespace game_test
