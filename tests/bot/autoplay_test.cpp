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
#include "app/prefs_command.h"
#include "app/launch_options.h"
#include "core/game_manager.h"
#include "level/level_controller.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/store/player_prefs.h"
#include "services/services_initializer.h"
#include "services/services_test_support.h"
#include "services/ads/brightwick_ads_manager.h"

namespace {

namespace fs = std::filesystem;
using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::LevelController;

struct BotRun {
  int code = -1;
  std::string out, err;             // what the program printed
  int storedLevel = 0, storedCoins = -1;
  std::vector<nlohmann::json> analytics;  // the GameAnalytics outbox, line by line
  int offersTaken = 0;     // ad buttons the bot pressed (its summary line)
  int rewardedShown = 0;   // rewarded requests the network filled (each one shown runs to its end headless)
  int firstDayCoins = 0, multiplier = 1;
};

class Autoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("yewfield-autoplay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each run starts the services afresh, as a new process does.
    services_test::ResetServices();
    Brightwick::AppSDK::Services::ServicesInitializer::ResetForTests();
    Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::ResetState();
  }
  void TearDown() override {
    services_test::ResetServices();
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
              fs::path data = YEWFIELD_ASSETS_DIR, const std::string& profile = "profile") {
    Yewfield::App::LaunchOptions options;
    options.headless = true;
    options.dataDir = data;
    options.profileDir = dir / profile;
    options.acceptConsent = true;
    options.autoplay = levels;
    options.takeOffers = takeOffers;
    options.rewardedFillRate = rewardedFillRate;
    BotRun run;
    options.afterLastFrame = [&run](Platform::Engine& engine, Platform::Backend&) {
      run.storedLevel = Platform::PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 0);
      run.storedCoins = Platform::PlayerPrefs::GetInt(GameManager::COINS_COUNT, -1);
      if (GameManager::InstanceExist()) {
        GameManager& manager = *GameManager::Instance();
        if (!manager.DailyRewards.empty()) run.firstDayCoins = manager.DailyRewards.front().Value;
        run.multiplier = manager.ActiveConfig().CoinsForAdsMultiplier;
      }
      for (const Platform::Sdk::AdRequestRecord& r : Platform::Sdk::LocalAdNetwork::Of(engine).requests())
        run.rewardedShown += r.kind == Platform::Sdk::AdKind::Rewarded && r.filled;
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.code = Yewfield::App::RunGame(options);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    const size_t taken = run.out.find(" offers taken");
    if (taken != std::string::npos) run.offersTaken = std::atoi(run.out.c_str() + run.out.rfind(' ', taken - 1) + 1);
    std::ifstream outbox(dir / profile / "outboxes" / "gameanalytics.jsonl");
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

TEST_F(Autoplay, TwoLevelsArePlayedByTouchesFromTheMainScreenToTheNextGrave) {
  BotRun run = Play(2, false);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(Lines(run.out, "level 1: Grinder "), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "level 2: Grinder "), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "autoplay: 2 of 2 levels completed"), 1) << run.out;
  EXPECT_EQ(run.storedLevel, 3) << "the counter past both levels";
}

// Everything a profile folder holds after a run: the store's keys and values, each outbox's lines.
std::string ProfileContents(const fs::path& profile) {
  std::ostringstream all, err;
  Yewfield::App::RunPrefsCommand({"list", {}, {}, {}, profile}, all, err);
  for (const char* box : {"gameanalytics", "appmetrica", "facebook"}) {
    std::ifstream lines(profile / "outboxes" / (std::string(box) + ".jsonl"));
    all << box << ":\n" << lines.rdbuf();
  }
  return all.str();
}

// Two runs of the program, each in a process of its own as a player's launches are.
TEST_F(Autoplay, TwoRunsFromFreshProfilesLeaveTheSameStoreAndOutboxes) {
  std::string printed[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path profile = dir / ("run" + std::to_string(i));
    const std::string command = std::string(YEWFIELD_BINARY) + " --headless --accept-consent --take-offers --autoplay 2 --data " +
                                YEWFIELD_ASSETS_DIR + " --profile " + profile.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) printed[i] += buffer;
    ASSERT_EQ(pclose(pipe), 0) << printed[i];
  }
  EXPECT_EQ(Lines(printed[0], "autoplay: 2 of 2 levels completed"), 1) << printed[0];
  EXPECT_EQ(printed[0], printed[1]);
  const std::string contents = ProfileContents(dir / "run0");
  EXPECT_NE(contents.find("clevel\tint\t3"), std::string::npos) << contents;
  EXPECT_NE(contents.find("\"progression01\":\"Level 2\""), std::string::npos) << contents;
  EXPECT_EQ(contents, ProfileContents(dir / "run1"));
}

// Every rewarded offer taken, with the ad network filling no rewarded video and filling every
// one. The coins banked are the levels' finishing coins and the first day's reward, multiplied
// only when a video was shown to its end; at fill rate 0 no video is shown, so nothing is
// multiplied and the analytics outbox holds no rewarded ad resource.
class AutoplayWithOffers : public Autoplay, public ::testing::WithParamInterface<float> {};

TEST_P(AutoplayWithOffers, TenLevelsFinishAndNoRewardComesWithoutAWatchedVideo) {
  const float fillRate = GetParam();
  BotRun run = Play(10, true, fillRate);
  ASSERT_EQ(run.code, 0) << run.out;
  ASSERT_FALSE(run.analytics.empty()) << "the outbox of the run";
  EXPECT_EQ(Lines(run.out, "autoplay: 10 of 10 levels completed"), 1) << run.out;
  EXPECT_EQ(run.storedLevel, 11);
  EXPECT_GT(run.offersTaken, 0) << "the daily CLAIM x3 was pressed";

  const int levels = 10 * LevelController::FINISH_COINS;
  const int expected = levels + run.firstDayCoins * (run.rewardedShown > 0 ? run.multiplier : 1);
  EXPECT_EQ(run.storedCoins, expected) << run.out;
  int rewardedResources = 0;
  for (const nlohmann::json& line : run.analytics)
    if (line.value("event", "") == "NewResourceEvent" && line["params"].value("currency", "") == "Rewarded")
      ++rewardedResources;
  if (fillRate == 0.0f) {
    EXPECT_EQ(run.rewardedShown, 0);
    EXPECT_EQ(run.storedCoins, levels + run.firstDayCoins) << "a video that never came multiplies nothing";
    EXPECT_EQ(rewardedResources, 0);
  } else {
    EXPECT_GT(run.rewardedShown, 0);
    EXPECT_EQ(run.storedCoins, levels + run.firstDayCoins * run.multiplier) << "the watched video multiplied the day";
  }
}

INSTANTIATE_TEST_SUITE_P(RewardedFillRate, AutoplayWithOffers, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) { return info.param == 0.0f ? std::string("None") : std::string("Every"); });

}  // namespace
