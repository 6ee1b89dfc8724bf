// The game's start on a fresh profile, as a player's first launch runs it: past the consent
// window into the game scene, the first level on screen under the main screen, nothing of
// the player's economy written that the player did not earn.
#include <gtest/gtest.h>

#include "app/program_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "app/launch_options.h"
#include "core/game_manager.h"
#include "level/level_controller.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/null/null_backend.h"
#include "platform/scene_object.h"

namespace {

namespace fs = std::filesystem;

using Brightwick::Casual::SDK::GameManager;
using program_runner::CountLines;
using program_runner::Output;
using program_runner::RunForOutput;

class GameStartProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("yewfield-game-start-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    profile = dir / "profile";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir, profile;
};

// The store keys of the player's progress and economy. ("cskin" is written when the first
// skin is equipped: the default skin 10, which every player owns.)
const char* const kProfileKeys[] = {"clevel", "cscore", "bscore",      "coins", "keys", "secskin", "skins",
                                    "skinstates", "accprogress", "cday", "lreward", "vibration", "sound", "music"};

TEST_F(GameStartProgram, FirstLaunchPlaysTheFirstLevelAndStoresNothingUnearned) {
  Output run = RunForOutput("--headless --accept-consent --frames 600 --profile " + profile.string() +
                            " --data " YEWFIELD_ASSETS_DIR);
  ASSERT_EQ(run.code, 0) << run.text;
  EXPECT_EQ(CountLines(run.text, "game time, scene main_scene"), 1) << run.text;
  EXPECT_EQ(CountLines(run.text, "Level index: "), 1) << run.text;
  EXPECT_EQ(CountLines(run.text, "Level index: 0"), 1) << run.text;

  Output prefs = RunForOutput("prefs list --profile " + profile.string());
  ASSERT_EQ(prefs.code, 0) << prefs.text;
  for (const char* key : kProfileKeys)
    EXPECT_EQ(CountLines(prefs.text, std::string(key) + "\t"), 0) << key << " written on a first launch:\n" << prefs.text;
  EXPECT_EQ(RunForOutput("prefs get cskin --profile " + profile.string()).text, "10\n") << prefs.text;

  // No level was started: the analytics never heard of one.
  for (const char* outbox : {"gameanalytics", "appmetrica"}) {
    std::ifstream in(profile / "outboxes" / (std::string(outbox) + ".jsonl"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(CountLines(text.str(), "level_start"), 0) << outbox << ":\n" << text.str();
    EXPECT_EQ(CountLines(text.str(), R"("progressionStatus":"Start")"), 0) << outbox << ":\n" << text.str();
  }
}

// A fresh profile's daily reward is due: the first launch opens the daily calendar over the
// main screen.
TEST_F(GameStartProgram, FirstLaunchEndsWithTheLevelWaitingUnderTheDailyCalendar) {
  Yewfield::App::LaunchOptions options;
  options.headless = true;
  options.acceptConsent = true;
  options.frames = 600;
  options.profileDir = profile;
  options.dataDir = YEWFIELD_ASSETS_DIR;
  bool inspected = false;
  options.afterLastFrame = [&](Platform::Engine& engine, Platform::Backend& backend) {
    inspected = true;
    EXPECT_EQ(engine.activeScene().name(), "main_scene");
    ASSERT_TRUE(GameManager::InstanceExist());
    GameManager& manager = *GameManager::Instance().Get();
    EXPECT_TRUE(manager.GameOver);
    EXPECT_EQ(manager.CurrentLevel, 1);
    EXPECT_EQ(manager.RealIndexCurrentLevel, 0);
    ASSERT_TRUE(manager.CurrentLevelGO.Alive());
    EXPECT_EQ(manager.CurrentLevelGO->parent(), manager.LevelProxy.Get());
    EXPECT_TRUE(manager.CurrentLevelController.Alive());
    EXPECT_TRUE(manager.CurrentPlayerController.Alive()) << "the stored skin is equipped";
    auto* null = dynamic_cast<Platform::NullBackend*>(&backend);
    ASSERT_NE(null, nullptr);
    EXPECT_GT(null->lastFrame().meshes.size(), 0u);
    EXPECT_NE(null->lastFrame().FindUiText("DAILY REWARDS"), nullptr) << "the daily calendar is up";
    EXPECT_NE(null->lastFrame().FindUiText("CLAIM x3"), nullptr) << "today's reward is due";
    EXPECT_EQ(null->lastFrame().FindUiText("TAP TO START"), nullptr) << "the main screen waits under the calendar";
  };
  ASSERT_EQ(Yewfield::App::RunGame(options), 0);
  EXPECT_TRUE(inspected);
}

}  // namespace
