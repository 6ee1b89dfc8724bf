/*
 * Follows a player's A/B cohort from launch to launch: where the name comes from, when it is
 * stored and which cohort becomes active. The main test is driven by a table, with two launches
 * per case on one profile, so the second launch starts from what the first left in the store. Each
 * launch sets the remote value, optionally starts GameAnalytics and waits for delivery, and only
 * then assigns the cohort. The remaining tests cover the log line that ignores the logger switch
 * and the assets that the active cohort carries.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/sdk_logger.h"
#include "platform/log.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/store/player_prefs.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/services_test_support.h"

namespace services_test {
namespace {

using Brightwick::AppSDK::Services::BrightwickAbTestManager;
using Brightwick::AppSDK::Services::CohortData;
using Brightwick::AppSDK::Services::GameAnalytics::GameAnalyticsSDKService;
using Platform::LogCapture;
using Platform::PlayerPrefs;

// The index equals the position in the list, and it is the number seen in the log: b in second
// place gives "Active Cohort -> 1 - b".
std::vector<CohortData> Cohorts(std::vector<std::string> names) {
  std::vector<CohortData> cohorts;
  for (size_t i = 0; i < names.size(); ++i) {
    CohortData cohort;
    cohort.CohortName = names[i];
    cohort.CohortIndex = static_cast<int>(i);
    cohorts.push_back(cohort);
  }
  return cohorts;
}

// What one launch is given and what it must do.
struct LaunchStep {
  bool gameAnalytics;                  // GameAnalytics started before the cohort is assigned
  std::optional<std::string> remote;   // the remote configuration's "cohort", if any
  std::string active;                  // the active cohort afterwards
  // This may differ from the active cohort. A remote "B" or a stored "gone" is returned as it is,
  // while the unlisted name makes Control active.
  std::string returned;                // InitializeCohorts_RemoteGenerating's answer
  std::optional<std::string> stored;   // "cohort" in the store afterwards
  std::vector<std::string> lines;      // the cohort manager's log lines, in order
};

// The second step depends on the first, because both run on the same store.
struct CohortCase {
  const char* name;
  std::vector<std::string> cohorts;
  std::optional<std::string> storedBefore;  // "cohort" in the store before the first launch
  LaunchStep first, second;
};

// First line of each launch that finds no cohort in the store.
const std::string kNotSetup = "[BWS] Cohort not setup. Try get cohort for player";

// A stored name wins over the remote one: after b is stored, a remote "Control" changes nothing.
// Without a stored name, the remote name is taken and saved only if the settings list it with the
// same case. In the other cases Control runs without being saved, so the next launch asks again.
const CohortCase kCases[] = {
    {"analytics off: control, nothing stored, asked again next launch",
     {"Control", "b"},
     std::nullopt,
     {false, std::nullopt, "Control", "Control", std::nullopt,
      {kNotSetup, "[BWS] [ERROR] Cohort not received from GA. Run default cohort-> Control without saving",
       "Active Cohort -> 0 - Control"}},
     {true, "b", "b", "b", "b",
      {kNotSetup, "[BWS] Received cohort from GA b", "[BWS] Cohort was received from GA and saved. Run cohort-> b",
       "Active Cohort -> 1 - b"}}},
    {"remote b is stored and kept without asking again",
     {"Control", "b"},
     std::nullopt,
     {true, "b", "b", "b", "b",
      {kNotSetup, "[BWS] Received cohort from GA b", "[BWS] Cohort was received from GA and saved. Run cohort-> b",
       "Active Cohort -> 1 - b"}},
     {true, "Control", "b", "b", "b",
      {"[BWS] In save cohort -> b", "[BWS] Player already in cohort -> b", "Active Cohort -> 1 - b"}}},
    {"remote B does not match b: case matters",
     {"Control", "b"},
     std::nullopt,
     {true, "B", "Control", "B", std::nullopt,
      {kNotSetup, "[BWS] Received cohort from GA B",
       "[BWS] [ERROR] Received cohort not contains in settings. Run default cohort-> Control without saving",
       "Active Cohort -> 0 - Control"}},
     {true, std::nullopt, "Control", "Control", std::nullopt,
      {kNotSetup, "[BWS] [ERROR] Cohort not received from GA. Run default cohort-> Control without saving",
       "Active Cohort -> 0 - Control"}}},
    {"stored cohort the settings no longer list: control every launch, stored value kept",
     {"Control", "b"},
     "gone",
     {true, "b", "Control", "gone", "gone",
      {"[BWS] In save cohort -> gone",
       "[BWS] [ERROR] Saved cohort not contains in settings. Run default cohort-> Control without saving",
       "Active Cohort -> 0 - Control"}},
     {false, std::nullopt, "Control", "gone", "gone",
      {"[BWS] In save cohort -> gone",
       "[BWS] [ERROR] Saved cohort not contains in settings. Run default cohort-> Control without saving",
       "Active Cohort -> 0 - Control"}}},
};

std::vector<std::string> CohortLines(const LogCapture& log) {
  std::vector<std::string> lines;
  // The search text leaves out the first letter so that it matches both "Cohort" and "cohort".
  // Lines from other services are dropped, which keeps the comparison exact.
  for (const std::string& line : AllLines(log))
    if (line.find("ohort") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(AbTestCohorts, EachCaseAcrossTwoLaunchesOnOneStore) {
  for (const CohortCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Created once per case and outside the launch loop: the store has to survive the second
    // launch but must not leak into the next case.
    ScratchProfile profile;
    int launchNumber = 0;
    for (const LaunchStep* step : {&c.first, &c.second}) {
      SCOPED_TRACE("launch " + std::to_string(++launchNumber));
      Launch launch(profile.dir());
      // Seeded on the first launch only. Writing it again on the second would hide whether the
      // first launch kept or changed the stored value.
      if (c.storedBefore && launchNumber == 1) PlayerPrefs::SetString("cohort", *c.storedBefore);
      if (step->remote) Platform::Sdk::RemoteConfiguration::Set({{"cohort", *step->remote}});
      if (step->gameAnalytics) {
        GameAnalyticsSDKService::Initialize();
        // Remote values arrive only after a delay, so the clock has to run that long before the
        // cohort is assigned. Otherwise the launch would look like one without a remote value.
        launch.RunSeconds(Platform::Sdk::RemoteConfiguration::DeliveryDelaySeconds());
      }
      // Opened after the services have started, so their startup lines are not compared.
      LogCapture log;
      EXPECT_EQ(BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(Cohorts(c.cohorts)), step->returned);
      EXPECT_EQ(BrightwickAbTestManager::GetActiveCohortName(), step->active);
      // HasKey tells an absent key from one that holds some text, which GetString alone might not.
      EXPECT_EQ(PlayerPrefs::HasKey("cohort"), step->stored.has_value());
      if (step->stored) {
        EXPECT_EQ(PlayerPrefs::GetString("cohort"), *step->stored);
      }
      // Membership follows the stored key, not the settings list: with "gone" stored the player
      // counts as being in a cohort although Control is active.
      EXPECT_EQ(BrightwickAbTestManager::PlayerInCohort(), step->stored.has_value());
      EXPECT_EQ(CohortLines(log), step->lines);
    }
  }
}

TEST(AbTestCohorts, ActiveCohortLineIsWrittenWithTheLoggerSwitchedOff) {
  Platform::Engine engine;
  ResetServices();
  Brightwick::Casual::SDK::SdkLogger::EnabledLogs = false;
  LogCapture log;
  BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(Cohorts({"Control", "b"}));
  // The switch is static, so it is turned on again for the tests that follow, before the result is
  // compared.
  Brightwick::Casual::SDK::SdkLogger::EnabledLogs = true;
  EXPECT_EQ(AllLines(log), std::vector<std::string>{"Active Cohort -> 0 - Control"});
}

TEST(AbTestCohorts, ActiveCohortCarriesItsConfigurationAssets) {
  ScratchDataRoot data;
  data.Write("config/b/levels", R"({"UseResourcesLoading": true, "Levels": ["levels/a", "levels/b"]})");
  Platform::Engine engine;
  ResetServices();
  std::vector<CohortData> cohorts = Cohorts({"Control", "b"});
  // Only b gets this path, so a level count of 2 below shows that the assets came from b and not
  // from Control.
  cohorts[1].LevelsPreset = decltype(cohorts[1].LevelsPreset)("config/b/levels");
  // The stored name selects b, so the test needs neither analytics nor a remote value.
  PlayerPrefs::SetString("cohort", "b");
  BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(cohorts);
  auto levels = BrightwickAbTestManager::ActiveCohort.LevelsPreset.Get();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->LevelCount(), 2);
}

}  // namespace
}  // namespace services_test
