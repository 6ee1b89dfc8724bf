// The services pieces in the order the start-up drives them, on one profile folder across
// launches: consent first, then GameAnalytics, the remote cohort, and the cohort report.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/scene_object.h"
#include "platform/sdk/app_metrica_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/store/player_prefs.h"
#include "services/analytics/brightwick_analytics.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/brightwick_settings.h"
#include "services/services_test_support.h"

namespace services_test {
namespace {

using namespace Brightwick::AppSDK::Services;
using GameAnalytics::GameAnalyticsSDKService;
using Platform::PlayerPrefs;

// Reads one SDK's outbox file into strings of event name, a space and the parameters. ordered_json
// keeps the keys in file order, so the dump can be compared with a literal. A missing file gives
// an empty list, because the first getline fails.
std::vector<std::string> OutboxEvents(const std::filesystem::path& profile, const char* sdk) {
  std::vector<std::string> events;
  std::ifstream in(profile / "outboxes" / (std::string(sdk) + ".jsonl"));
  for (std::string line; std::getline(in, line);) {
    auto json = nlohmann::ordered_json::parse(line);
    events.push_back(json["event"].get<std::string>() + " " + json["params"].dump());
  }
  return events;
}

TEST(ServicesFlow, RemoteCohortIsStoredAfterConsentAndKeptOnTheNextLaunchWithoutTheFile) {
  ScratchProfile profile;
  std::filesystem::path remote = profile.dir() / "remote.json";
  std::ofstream(remote) << R"({"cohort": "RichRewards"})";
  auto settings = BrightwickSettings::Load();
  ASSERT_EQ(settings->Cohorts.size(), 2u);

  {
    // The block ends the launch: its destructor resets the services' state, so the second launch
    // can learn the cohort just from the profile folder.
    Launch launch(profile.dir());
    // Has to follow the Launch, whose constructor clears the remote configuration.
    ASSERT_TRUE(Platform::Sdk::RemoteConfiguration::LoadFile(remote));
    // Waiting at the consent window: nothing is started, nothing reaches an outbox.
    launch.RunSeconds(3);
    EXPECT_FALSE(std::filesystem::exists(profile.dir() / "outboxes"));
    // OK pressed: the services hear of the consent, it is stored, then the services start.
    BrightwickAnalytics::AcceptGDPR();
    PlayerPrefs::SetInt("gdpr_status", 1);
    GameAnalyticsSDKService::Initialize();
    std::string cohort;
    // The cohort is chosen inside this second call's callback, when the remote values arrive, so
    // frames have to run before it is checked.
    GameAnalyticsSDKService::Initialize(
        [&] { cohort = BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(settings->Cohorts); });
    launch.RunSeconds(2);
    EXPECT_EQ(cohort, "RichRewards");
    EXPECT_EQ(PlayerPrefs::GetString("cohort"), "RichRewards");
    BrightwickAnalytics::SendPlayerCohortToAnalytics();
    // The whole outbox is compared, so the consent event has to come first and nothing else may
    // slip in. Reports carry the cohort in lower case, while the store keeps "RichRewards" as it
    // was received.
    EXPECT_EQ(OutboxEvents(profile.dir(), "gameanalytics"),
              (std::vector<std::string>{R"(NewDesignEvent {"eventId":"AcceptGDPR"})",
                                        R"(NewDesignEvent {"eventId":"PlayerCohort:richrewards"})",
                                        R"(SetCustomDimension01 {"customDimension":"richrewards"})"}));
  }
  {
    Launch launch(profile.dir());
    ASSERT_TRUE(Platform::Sdk::RemoteConfiguration::LoadFile({}));
    GameAnalyticsSDKService::Initialize();
    launch.RunSeconds(2);
    // No remote values exist in this launch, so the name comes from the "cohort" entry that the
    // first launch stored in the same folder.
    EXPECT_EQ(BrightwickAbTestManager::InitializeCohorts_RemoteGenerating(settings->Cohorts), "RichRewards");
    EXPECT_EQ(BrightwickAbTestManager::GetActiveCohortIndex(), 1);
    BrightwickAnalytics::SendPlayerCohortToAnalytics();
    EXPECT_EQ(OutboxEvents(profile.dir(), "gameanalytics").back(),
              R"(SetCustomDimension01 {"customDimension":"richrewards"})");
  }
}

TEST(ServicesFlow, AppMetricaStartsWithItsSceneComponent) {
  Platform::Engine engine;
  ResetServices();
  // Checking before the component is added shows that adding it is what activates the SDK. This
  // happens within AddComponent, with no frame run, and the level start then leaves exactly one
  // outbox line.
  EXPECT_FALSE(Platform::Sdk::AppMetricaSdk::Current().IsActivated());
  Platform::SceneObject& object = Platform::SceneObject::Create("AppMetrica", engine.activeScene());
  object.AddComponent<Platform::Sdk::AppMetrica>();
  EXPECT_TRUE(Platform::Sdk::AppMetricaSdk::Current().IsActivated());
  BrightwickAnalytics::StartLevel(1);
  EXPECT_EQ(Platform::Sdk::AppMetricaSdk::Current().outbox().Lines().size(), 1u);
}

}  // namespace
}  // namespace services_test
