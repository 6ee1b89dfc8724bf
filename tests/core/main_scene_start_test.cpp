// The shipped game scene started as the loader leaves it (the control cohort assigned): the
// manager hands every controller its part in the start-up order, and the coin-flight
// reward climbs on the interface's counter.

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "effects/audio_manager.h"
#include "effects/particle_controller.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"
#include "services/services_test_support.h"
#include "ui/gui_controller.h"
#include "ui/score_controller.h"

namespace game_test {
namespace {

using namespace Brightwick::Casual::SDK;
using Platform::PlayerPrefs;
using Platform::SceneObject;

class MainSceneStart : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    services_test::ResetServices();
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    Brightwick::AppSDK::Services::CohortData control;
    control.CohortName = "Control";
    control.MainPreset = decltype(control.MainPreset)("config/common_game_config");
    control.SpecificPreset = decltype(control.SpecificPreset)("config/specific_configuration_profile");
    control.LevelsPreset = decltype(control.LevelsPreset)("config/levels_preset");
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = control;
  }
  void TearDown() override {
    services_test::ResetServices();
    Platform::Resources::SetRoot("assets");
  }

  GameManager& Start() {
    engine.SetSceneBuilder(Platform::SceneBuilderFromResources());
    engine.LoadScene("main_scene");
    engine.Run(2);
    EXPECT_TRUE(GameManager::InstanceExist());
    return *GameManager::Instance().Get();
  }

  Platform::Engine engine;
};

TEST_F(MainSceneStart, EveryControllerTakesItsPartOfTheCohort) {
  PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 2);
  PlayerPrefs::SetInt(GameManager::MUSIC_SAVE, 1);
  GameManager& manager = Start();
  EXPECT_TRUE(manager.GameOver);
  EXPECT_EQ(manager.RealIndexCurrentLevel, 1);
  ASSERT_TRUE(manager.CurrentLevelGO.Alive());
  EXPECT_EQ(manager.CurrentLevelGO->parent(), manager.LevelProxy.Get());

  // The skin came before the level: the level's player reset found it and subscribed it.
  ASSERT_TRUE(manager.CurrentPlayerController.Alive());
  EXPECT_EQ(manager.CurrentPlayerController->gameObject().parent(), manager.PlayerRoot.Get());
  EXPECT_EQ(manager.OnGameStateChanged.RuntimeListenerCount(), 1u);

  // The interface got the cohort's configuration and the level's progression.
  ASSERT_TRUE(manager.Gui.Alive());
  EXPECT_EQ(&manager.Gui->Config(), &manager.ActiveConfig());
  ASSERT_TRUE(manager.Gui->_ScoreController.Alive());
  // The interface takes the progression the level template stores (1 in the shipped ones); the
  // level's own first frame then counts its stages (four on the second grave).
  EXPECT_EQ(manager.Gui->_ScoreController->MaxSliderValue, 1);
  EXPECT_EQ(manager.CurrentLevelController->NeededProgression, 4);

  const SpecificConfigurationProfile& profile = manager.GameCurrentProfile();
  EXPECT_EQ(AudioManager::Instance()->audioConfig().AudioClips, profile.AudioConfig.AudioClips);
  EXPECT_EQ(ParticleController::Instance()->particleConfig().KeysPrefab, profile.ParticleConfig.KeysPrefab);
  ASSERT_TRUE(VibrationController::Instance()->vibrationConfig().has_value());
  EXPECT_EQ(VibrationController::Instance()->vibrationConfig()->FailureVibration, profile.VibrationConfig.FailureVibration);
  ASSERT_TRUE(AudioManager::Instance()->MusicSource.Alive());
  EXPECT_FALSE(AudioManager::Instance()->MusicSource->isPlaying()) << "the stored music switch is off";
}

TEST_F(MainSceneStart, PickedUpCoinsShowOnTheCounterAtOnceAndAreBankedLater) {
  PlayerPrefs::SetInt(GameManager::COINS_COUNT, 100);
  GameManager& manager = Start();
  GuiController& gui = *manager.Gui.Get();
  ASSERT_TRUE(gui.CoinsCount.Alive());
  EXPECT_EQ(gui.CoinsCount->text, "100");
  manager.StartGame();
  manager.IncreaseCoins(true);
  manager.IncreaseCoins(false);
  EXPECT_EQ(gui.CoinsCount->text, std::to_string(100 + manager.ActiveConfig().CoinsForBigCoin +
                                                 manager.ActiveConfig().CoinsForSmallCoin));
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), 100);
  manager.LevelCompleted(false, false);
  manager.SaveCollectedCoins(false);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), std::stoi(gui.CoinsCount->text));
  manager.NextLevel(false, false, true);
  EXPECT_EQ(manager.RealIndexCurrentLevel, 1);
  EXPECT_EQ(gui.CoinsCount->text, std::to_string(PlayerPrefs::GetInt(GameManager::COINS_COUNT)));
}

TEST_F(MainSceneStart, TheLevelRewardFliesToTheCounterAndClimbsThere) {
  GameManager& manager = Start();
  GuiController& gui = *manager.Gui.Get();
  const float before = gui.DelayBeforeIncreaseCoins();
  const float span = gui.SummaryDelayForIncreaseCoins();
  ASSERT_GT(span, 0.0f) << "the scene's coin-flight effect has its delays";
  manager.IncreaseCoinsCollectingEffect(15, glm::vec3(0.0f));
  engine.Run(static_cast<int>(before * 60) - 2);
  EXPECT_EQ(manager.CoinsCount, 0) << "no coin before the first one arrives";
  engine.Run(static_cast<int>((span + 0.5f) * 60) + 4);
  EXPECT_EQ(manager.CoinsCount, 15);
  ASSERT_TRUE(gui.CoinsCount.Alive());
  EXPECT_EQ(gui.CoinsCount->text, "15");
  EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::COINS_COUNT)) << "stored with the next banking";
}

// A prize far larger than the frames of the effect's span: the counter still reaches it about
// when the span ends, and a banking made while it climbs stores everything the player owns.
TEST_F(MainSceneStart, ALargePrizeClimbsWithinTheSpanAndABankingMeanwhileKeepsIt) {
  GameManager& manager = Start();
  GuiController& gui = *manager.Gui.Get();
  const float before = gui.DelayBeforeIncreaseCoins();
  const float span = gui.SummaryDelayForIncreaseCoins();
  manager.CoinsCount = 20;
  manager.IncreaseCoinsAndSaveDelayed(1500, manager.transform());
  manager.IncreaseCoinsCollectingEffect(15, glm::vec3(0.0f));
  engine.Run(static_cast<int>((before + span / 2) * 60));
  EXPECT_GT(manager.CoinsCount, 20) << "the counter is climbing";
  EXPECT_LT(manager.CoinsCount, 1535);
  manager.CurrentCoinsCollected = 7;
  manager.SaveCollectedCoins(false);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT), 1542) << "the coins still climbing are stored too";
  engine.Run(static_cast<int>((span / 2 + 0.2f) * 60));
  EXPECT_EQ(manager.CoinsCount, 1542) << "the counter has reached the total with the span";
  EXPECT_EQ(gui.CoinsCount->text, "1542");
}

}  // namespace
}  // namespace game_test
