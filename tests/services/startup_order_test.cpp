/*
 * Runs the whole start-up in a test world and checks the order of its log lines, the scene it ends
 * in and what it stores or sends. Consent comes first, then the services, the cohort and the
 * overlay that loads the game scene; settings can remove or shift a step. A table covers
 * combinations of consent, settings and remote cohort, and two further tests follow the waiting
 * window and the press of OK. Stored consent and remote values must be in place before the launch
 * that is examined.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/remote_configuration.h"
#include "platform/store/player_prefs.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/consent/brightwick_gdpr_canvas.h"
#include "services/scene_loader_canvas.h"
#include "services/startup_world.h"

namespace Brightwick::AppSDK::Services {
namespace {

using services_test::StartupWorld;

struct OrderCase {
  const char* name;
  nlohmann::json settings;             // overrides of the shipped settings
  bool consentStored;                  // "gdpr_status" = 1 before the launch
  std::optional<std::string> remote;   // the remote configuration's cohort, if one arrives
  std::vector<std::string> lines;      // the start-up's lines after 10 s, in order
  std::string scene;                   // the active scene then
  std::string storedCohort;            // "cohort" in the store then
};

// Shared opening of the rows with stored consent: accepted version 1 meets target version 1, so
// the window is skipped and the services start.
const std::vector<std::string> kConsentValid = {
    "BrightwickSDK Initialization", "[BWS] Brightwick localization loaded. Device lang -> English",
    "[BWS] Read target consent version 1", "[BWS] Current accepted consent version->1 target->1 status->True",
    "[BWS] Initialize Services"};

// Takes head by value, so the shared opening is copied and stays unchanged for the next row.
std::vector<std::string> Then(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::vector<OrderCase>& OrderCases() {
  static const std::vector<OrderCase> cases = {
      {"consent needed and not given: the start-up waits at the window",
       {}, false, std::nullopt,
       {"BrightwickSDK Initialization", "[BWS] Brightwick localization loaded. Device lang -> English",
        "[BWS] Read target consent version 1", "[BWS] Current accepted consent version->0 target->1 status->False",
        "[BWS] Check GDPR: need show"},
       "preloader", "<none>"},
      {"consent handling off: services at once, remote A/B testing waits for the cohort",
       {{"GdprEnabled", false}}, false, "RichRewards",
       {"BrightwickSDK Initialization", "[BWS] Brightwick localization loaded. Device lang -> English",
        "[BWS] Initialize Services", "[BWS] GA enabled", "[BWS] Init GA ABTesting enabled", "[BWS] Initialize cohort",
        "[BWS] Initialized cohort RichRewards", "[BWS] Load main scene"},
       "main_scene", "RichRewards"},
      {"consent stored, remote A/B testing on, the remote cohort arrives",
       {}, true, "RichRewards",
       Then(kConsentValid, {"[BWS] GA enabled", "[BWS] Init GA ABTesting enabled", "[BWS] Initialize cohort",
                            "[BWS] Initialized cohort RichRewards", "[BWS] Load main scene"}),
       "main_scene", "RichRewards"},
      {"remote A/B testing on and no remote configuration ever: control cohort after the time-out, nothing stored",
       {}, true, std::nullopt,
       Then(kConsentValid, {"[BWS] GA enabled", "[BWS] Init GA ABTesting enabled",
                            "[BWS] [ERROR] Remote configurations not received in 5 s. Initialize cohort without them",
                            "[BWS] Initialize cohort", "[BWS] Initialized cohort Control", "[BWS] Load main scene"}),
       "main_scene", "<none>"},
      {"remote A/B testing off: the cohort comes between the two GameAnalytics starts",
       {{"GameAnalyticsABTestingEnabled", false}}, true, "RichRewards",
       Then(kConsentValid, {"[BWS] GA enabled", "[BWS] Remote GA ABTesting disabled", "[BWS] Initialize cohort",
                            "[BWS] Initialized cohort Control", "[BWS] Load main scene"}),
       "main_scene", "<none>"},
      {"GameAnalytics off: the cohort at once",
       {{"GameAnalyticsInitOnStart", false}}, true, std::nullopt,
       Then(kConsentValid, {"[BWS] GA disabled", "[BWS] Initialize cohort", "[BWS] Initialized cohort Control",
                            "[BWS] Load main scene"}),
       "main_scene", "<none>"},
      {"preloader scene off: no overlay; started in the loader scene, the game scene follows at once",
       {{"GameAnalyticsInitOnStart", false}, {"PreloaderSceneEnabled", false}}, true, std::nullopt,
       Then(kConsentValid, {"[BWS] GA disabled", "[BWS] Initialize cohort", "[BWS] Initialized cohort Control"}),
       "main_scene", "<none>"},
  };
  return cases;
}

TEST(StartupOrder, LinesFollowTheFixedOrderForConsentAndRemoteTesting) {
  for (const OrderCase& c : OrderCases()) {
    SCOPED_TRACE(c.name);
    StartupWorld world(c.settings);
    if (c.consentStored) {
      world.Launch();  // a first launch that only makes the store
      // Set after the first launch and before the second, so the launch under test finds the
      // consent already in the world's store.
      Platform::PlayerPrefs::SetInt(BrightwickGDPR::GDPR_STATUS_KEY, 1);
    }
    if (c.remote) world.Launch(std::map<std::string, std::string>{{"cohort", *c.remote}});
    else world.Launch();
    // Ten seconds outlast the 5 s wait for remote values plus the overlay's delay of 1 s.
    world.Run(10);
    EXPECT_EQ(world.StartupLines(), c.lines);
    EXPECT_EQ(world.Scene(), c.scene);
    EXPECT_EQ(world.StoredString("cohort"), c.storedCohort);
  }
}

// Twenty seconds is well past the 5 s limit for remote values, which shows that this time-out does
// not start anything while the window still waits for an answer.
TEST(StartupOrder, WithoutConsentNothingStartsAndNothingReachesAnyOutbox) {
  StartupWorld world;
  world.Launch();
  world.Run(20);
  EXPECT_EQ(world.Scene(), "preloader");
  EXPECT_EQ(world.Count("Initialize Services"), 0);
  EXPECT_FALSE(GameAnalytics::GameAnalyticsSDKService::IsInitialized());
  EXPECT_FALSE(FacebookService::IsInitialized());
  EXPECT_FALSE(TenjinService::IsInitialized());
  EXPECT_EQ(world.OutboxLines(), std::vector<std::string>{});
  ASSERT_NE(BrightwickGDPR::Window(), nullptr);
  EXPECT_TRUE(BrightwickGDPR::Window()->IsShown());
}

TEST(StartupOrder, OkStartsTheServicesOnceAndTheOverlayWaitsASecondBeforeTheLoad) {
  // With remote testing off the cohort needs no remote value, so the overlay can appear soon after
  // OK.
  StartupWorld world(nlohmann::json{{"GameAnalyticsABTestingEnabled", false}});
  world.Launch();
  world.Run(1);
  Yewfield::App::ConsentBot bot;
  // The bot ticks the box and presses OK within a few frames of the window being on screen.
  for (int frame = 0; frame < 30 && world.Count("Initialize Services") == 0; ++frame) world.Run(1.0 / 60, &bot);
  EXPECT_EQ(bot.okPresses(), 1);
  EXPECT_EQ(world.Count("Initialize Services"), 1);
  auto* loader = world.engine->FindObjectOfType<SceneLoaderCanvas>();
  ASSERT_NE(loader, nullptr) << "the overlay is up once the cohort is known";
  EXPECT_EQ(loader->LoadingOperation, nullptr);
  // The overlay's delay is 1 s: 0.9 s falls short of it, and 0.2 s more makes 1.1 s, enough for
  // the load and the change of scene.
  world.Run(0.9);
  EXPECT_EQ(world.Scene(), "preloader") << "the load waits the overlay's delay";
  world.Run(0.2);
  EXPECT_EQ(world.Scene(), "main_scene");

  // A second OK (the window's action run again) and a late remote-configuration event change
  // nothing.
  ServicesInitializer::Instance()->GDPRAccepted();
  ServicesInitializer::Instance()->OnRemoteConfigsUpdatedEvent();
  world.Run(2);
  // A repeated step would show here as a count of two.
  EXPECT_EQ(world.Count("Initialize Services"), 1);
  EXPECT_EQ(world.Count("Initialize cohort"), 1);
  EXPECT_EQ(world.Count("Load main scene"), 1);
  EXPECT_EQ(world.Scene(), "main_scene");
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services
