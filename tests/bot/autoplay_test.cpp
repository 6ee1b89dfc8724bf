// The autoplay bot run in this process as the program runs it: the game from a fresh profile,
// every stage played by the bot's touches. What it leaves is judged from outside: the exit
// code and its lines, the store, the analytics outboxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/bot/bot_settings.h"
#include "app/game_app.h"
#include "app/launch_options.h"
#include "core/game_manager.h"
#include "level/level_controller.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/store/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::LevelController;

struct BotRun {
  int code = -1;
  std::string out, err;             // what the program printed
  int storedLevel = 0, storedCoins = -1;
  std::vector<nlohmann::json> analytics;  // the GameAnalytics outbox, line by line
};

class Autoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("yewfield-autoplay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    Platform::Resources::SetRoot("assets");
  }

  // A copy of the shipped data with the bot's settings replaced.
  fs::path DataWithBotSettings(const std::string& text) {
    const fs::path data = dir / "data";
    fs::copy(YEWFIELD_ASSETS_DIR, data, fs::copy_options::recursive);
    std::ofstream(data / "resources" / "config" / "bot.json") << text;
    return data;
  }

  BotRun Play(int levels, bool takeOffers, std::optional<float> rewardedFillRate = std::nullopt,
              fs::path data = YEWFIELD_ASSETS_DIR) {
    Yewfield::App::LaunchOptions options;
    options.headless = true;
    options.dataDir = data;
    options.profileDir = dir / "profile";
    options.acceptConsent = true;
    options.autoplay = levels;
    options.takeOffers = takeOffers;
    options.rewardedFillRate = rewardedFillRate;
    BotRun run;
    options.afterLastFrame = [&run](Platform::Engine&, Platform::Backend&) {
      run.storedLevel = Platform::PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 0);
      run.storedCoins = Platform::PlayerPrefs::GetInt(GameManager::COINS_COUNT, -1);
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.code = Yewfield::App::RunGame(options);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    std::ifstream outbox(dir / "profile" / "outboxes" / "gameanalytics.jsonl");
    for (std::string line; std::getline(outbox, line);) run.analytics.push_back(nlohmann::json::parse(line));
    return run;
  }

  fs::path dir;
};

int Lines(const std::string& text, const std::string& start) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
  return count;
}

TEST_F(Autoplay, AStageOverItsBudgetEndsTheRunNamingTheLevelAndTheStage) {
  BotRun run = Play(1, false, std::nullopt, DataWithBotSettings(R"({"$type": "BotSettings", "StageBudgetSeconds": 2})"));
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_EQ(Lines(run.out, "autoplay failed: level 1 stage Cleaner did not complete within 2 s of game time; before it: "
                           "Grinder "),
            1)
      << run.out;
  EXPECT_EQ(Lines(run.out, "autoplay: 0 of 1 levels completed"), 1) << run.out;
  EXPECT_LT(run.storedLevel, 2) << "the level is not counted";
}

TEST_F(Autoplay, SettingsItCannotUseRefuseTheRunNamingTheField) {
  BotRun run = Play(1, false, std::nullopt, DataWithBotSettings(R"({"$type": "BotSettings", "StepBudgetSeconds": -5})"));
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("config/bot.json at /StepBudgetSeconds"), std::string::npos) << run.err;
  EXPECT_EQ(Lines(run.out, "level "), 0) << "no level was played";
}

}  // namespace
