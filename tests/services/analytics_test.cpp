/*
 * Drives the analytics facade and the services behind it, then compares what lands in each SDK's
 * outbox with exact event texts. A test sets up consent, the cohort or the ad provider, starts the
 * services, makes the calls and reads the outboxes back through Events. The services keep static
 * state, so the fixture resets them around each test, and the table-driven tests do so again for
 * every row, with a new engine. Order matters: an event sent before its service has started is
 * dropped, and consent set before the start is held until then.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/sdk/app_metrica_sdk.h"
#include "platform/sdk/facebook_sdk.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/store/player_prefs.h"
#include "services/analytics/analytics_consent.h"
#include "services/analytics/brightwick_analytics.h"
#include "services/analytics/facebook_service.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/analytics/tenjin_service.h"
#include "services/analytics/yandex_app_metrica_service.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/services_test_support.h"

namespace services_test {
namespace {

using namespace Brightwick::AppSDK::Services;
using Ads::AdsPlacement;
using Ads::AdsType;
using GameAnalytics::GameAnalyticsSDKService;
using Platform::LogCapture;
using Platform::PlayerPrefs;
using Platform::Sdk::AppMetricaSdk;
using Platform::Sdk::FacebookSdk;
using Platform::Sdk::GameAnalyticsSdk;

// The "event" and "params" of each outbox line, without the time stamp.
std::vector<std::string> Events(const Platform::Sdk::Outbox& outbox) {
  // Turns a line into its event name, a space and its compact params, such as level_start
  // {"level":2}. The ordered JSON type keeps the keys as they were written, so the comparisons
  // also pin the order of the parameters. A line that is not valid JSON throws and fails the test.
  std::vector<std::string> events;
  for (const std::string& line : outbox.Lines()) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
    events.push_back(json["event"].get<std::string>() + " " + json["params"].dump());
  }
  return events;
}

// The scratch data and the engine are members, so they exist before SetUp runs and are still there
// when TearDown resets the services.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetServices(); }
  void TearDown() override { ResetServices(); }

  // Looks up the current SDK object at each call instead of keeping a reference, so a test that
  // starts an engine of its own reads that engine's outbox.
  std::vector<std::string> GA() { return Events(GameAnalyticsSdk::Current().outbox()); }
  std::vector<std::string> Metrica() { return Events(AppMetricaSdk::Current().outbox()); }
  // Writes the stored choice only and tells no service. It takes effect when a service starts
  // afterwards or when AcceptGDPR is called.
  void GiveConsent() { PlayerPrefs::SetInt("gdpr_status", 1); }
  // The active cohort plays a configuration whose ad provider is `provider`.
  void UseProvider(const char* provider) {
    // The preset file holds nothing but the provider. Each call overwrites the same file and makes
    // it the main preset of the active cohort, which is where the provider is looked up when an ad
    // is reported.
    data.Write("config/cfg", std::string(R"({"CurrentAdsProvider": ")") + provider + R"("})");
    CohortData cohort;
    cohort.CohortName = "Control";
    cohort.MainPreset = decltype(cohort.MainPreset)("config/cfg");
    BrightwickAbTestManager::ActiveCohort = cohort;
  }

  ScratchDataRoot data;
  Platform::Engine engine;
};

TEST_F(AnalyticsTest, NothingIsSentBeforeTheServicesStart) {
  AppMetricaSdk::Current();  // exists, not activated
  LogCapture log;
  BrightwickAnalytics::StartLevel(3);
  BrightwickAnalytics::EndLevel(3, 10, true, 12, 100, LevelResult::win);
  BrightwickAnalytics::AdShow(AdsType::Rewarded, AdsPlacement::keys, "undefined");
  BrightwickAbTestManager::ActiveCohort.CohortName = "Control";
  BrightwickAnalytics::SendPlayerCohortToAnalytics();
  EXPECT_TRUE(GA().empty());
  EXPECT_TRUE(Metrica().empty());
  // The cohort is logged even though nothing can be sent yet, and its name is lowered: Control
  // becomes control.
  EXPECT_TRUE(log.Contains("[EDITOR] Send cohort control - 0"));
  // Before the start there are no remote values, so the caller's default comes back.
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("cohort", "fallback"), "fallback");
}

struct ConsentCase {
  const char* name;
  bool storedConsent;          // "gdpr_status" = 1 before the start
  // Three states: no value means SetConsent is never called, which is not the same as calling it
  // with false.
  std::optional<bool> before;  // consent set before the SDK starts
  bool submissionAfterStart;
  std::vector<std::string> events;  // after the start and one level start
};

// Consent given before the start is replayed as an AcceptGDPR event ahead of the level start.
// Consent that was merely stored enables submission without that event. A withdrawal before the
// start leaves no event at all.
const ConsentCase kConsentCases[] = {
    {"withdrawn before the start", false, false, false, {}},
    {"given before the start", true, true, true,
     {R"(NewDesignEvent {"eventId":"AcceptGDPR"})",
      R"(NewProgressionEvent {"progressionStatus":"Start","progression01":"Level 1"})"}},
    {"stored consent, nothing pending", true, std::nullopt, true,
     {R"(NewProgressionEvent {"progressionStatus":"Start","progression01":"Level 1"})"}},
    {"no consent at all", false, std::nullopt, false, {}},
};

TEST_F(AnalyticsTest, ConsentBeforeAndAfterTheStartDecidesSubmission) {
  for (const ConsentCase& c : kConsentCases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row keeps the events of one row out of the next; the reset then clears
    // the static state of the services.
    Platform::Engine launch;
    ResetServices();
    if (c.storedConsent) GiveConsent();
    if (c.before) {
      LogCapture log;
      GameAnalyticsSDKService::SetConsent(*c.before);
      EXPECT_TRUE(log.Contains("[BWS] Service not init. Setup delayed sending after was init"));
    }
    // Consent that is waiting for the start must not reach the outbox early.
    EXPECT_TRUE(GA().empty());
    GameAnalyticsSDKService::Initialize();
    EXPECT_EQ(GameAnalyticsSdk::Current().EventSubmissionEnabled(), c.submissionAfterStart);
    BrightwickAnalytics::StartLevel(1);
    EXPECT_EQ(GA(), c.events);
  }
}

// Runs one player through consent, withdrawal and renewed consent, with both services started.
TEST_F(AnalyticsTest, WithdrawalStopsSubmissionAtOnce) {
  GiveConsent();
  GameAnalyticsSDKService::Initialize();
  AppMetricaSdk::Current().Activate(true);
  BrightwickAnalytics::StartLevel(2);
  PlayerPrefs::SetInt("gdpr_status", 0);
  BrightwickAnalytics::WithdrawGDPR();
  BrightwickAnalytics::EndLevel(2, 0, false, 5, 40, LevelResult::lose);
  BrightwickAnalytics::AdShow(AdsType::Interstitial, AdsPlacement::after_level, "undefined");
  GameAnalyticsSDKService::SendPlayerCohortToAnalytics("control");
  // The withdrawal event itself still goes out, as the last one before submission stops; the level
  // end, the ad and the cohort report after it leave no trace. AppMetrica gets no withdrawal
  // event, so its level start stays the only line.
  EXPECT_EQ(GA(), (std::vector<std::string>{
                      R"(NewProgressionEvent {"progressionStatus":"Start","progression01":"Level 2"})",
                      R"(NewDesignEvent {"eventId":"WithdrawGDPR"})"}));
  EXPECT_EQ(Metrica(), std::vector<std::string>{R"(level_start {"level":2})"});
  // Accepting again turns both back on.
  GiveConsent();
  BrightwickAnalytics::AcceptGDPR();
  BrightwickAnalytics::StartLevel(3);
  // Only the newest line is compared, so the test does not pin what accepting adds before it.
  EXPECT_EQ(GA().back(), R"(NewProgressionEvent {"progressionStatus":"Start","progression01":"Level 3"})");
  EXPECT_EQ(Metrica().back(), R"(level_start {"level":3})");
}

// No consent is stored and a withdrawal is requested, yet submission stays on. The exact lists
// also show that no WithdrawGDPR event is written in this mode.
TEST_F(AnalyticsTest, ConsentCallsDoNothingWithConsentHandlingOff) {
  AnalyticsConsent::GDPREnabled = false;
  GameAnalyticsSDKService::Initialize();
  AppMetricaSdk::Current().Activate(true);
  BrightwickAnalytics::WithdrawGDPR();
  BrightwickAnalytics::StartLevel(1);
  EXPECT_TRUE(GameAnalyticsSdk::Current().EventSubmissionEnabled());
  EXPECT_EQ(GA(), std::vector<std::string>{R"(NewProgressionEvent {"progressionStatus":"Start","progression01":"Level 1"})"});
  EXPECT_EQ(Metrica(), std::vector<std::string>{R"(level_start {"level":1})"});
}

struct AdCase {
  const char* provider;
  AdsType type;
  AdsPlacement placement;
  std::vector<std::string> events;
};

// Rewarded and interstitial ads give a resource event under any provider listed, with the
// placement as both item type and item id. Providers other than MoPub add an ad event, in which
// Rewarded is called RewardedVideo. Banners have no resource event, so a banner under MoPub sends
// nothing.
const AdCase kAdCases[] = {
    {"MoPub", AdsType::Rewarded, AdsPlacement::keys,
     {R"(NewResourceEvent {"flowType":"Source","currency":"Rewarded","amount":1.0,"itemType":"keys","itemId":"keys"})"}},
    {"MoPub", AdsType::Banner, AdsPlacement::none, {}},
    {"IronSource", AdsType::Rewarded, AdsPlacement::add_coins,
     {R"(NewResourceEvent {"flowType":"Source","currency":"Rewarded","amount":1.0,"itemType":"add_coins","itemId":"add_coins"})",
      R"(NewAdEvent {"adAction":"Show","adType":"RewardedVideo","adSdkName":"undefined","adPlacement":"add_coins"})"}},
    {"NoAds", AdsType::Interstitial, AdsPlacement::after_level,
     {R"(NewResourceEvent {"flowType":"Source","currency":"Interstitial","amount":1.0,"itemType":"after_level","itemId":"after_level"})",
      R"(NewAdEvent {"adAction":"Show","adType":"Interstitial","adSdkName":"undefined","adPlacement":"after_level"})"}},
    {"NoAds", AdsType::Banner, AdsPlacement::none,
     {R"(NewAdEvent {"adAction":"Show","adType":"Banner","adSdkName":"undefined","adPlacement":"none"})"}},
};

TEST_F(AnalyticsTest, AdShowSendsResourceAndAdEventsByTypeAndProvider) {
  for (const AdCase& c : kAdCases) {
    SCOPED_TRACE(std::string(c.provider) + " " + Platform::EnumName(c.type));
    Platform::Engine launch;
    ResetServices();
    // With handling off, submission needs no stored consent, which leaves the type and the
    // provider as the only influences.
    AnalyticsConsent::GDPREnabled = false;
    // Has to follow the reset and precede AdShow, which goes by the provider of the active cohort.
    UseProvider(c.provider);
    GameAnalyticsSDKService::Initialize();
    BrightwickAnalytics::AdShow(c.type, c.placement, "undefined");
    EXPECT_EQ(GA(), c.events);
  }
}

TEST_F(AnalyticsTest, AdTypeOutsideTheKnownOnesIsWarnedAndNotSent) {
  AnalyticsConsent::GDPREnabled = false;
  GameAnalyticsSDKService::Initialize();
  LogCapture log;
  // The cast makes a value that no enumerator has. The service logs it by its number, 7, and drops
  // the event instead of sending it under a wrong type.
  GameAnalyticsSDKService::SendNewAdEvent(Platform::Sdk::GAAdAction::Show, static_cast<AdsType>(7), AdsPlacement::coins, "x");
  EXPECT_TRUE(log.Contains("[BWS] [ERROR] Ads type name=7 undefined for sending to GA"));
  EXPECT_TRUE(GA().empty());
}

// The inputs of one EndLevel call and the text expected in each of the two outboxes and in the
// log. The level, score and time are the same for all rows and stand in the test body.
struct LevelEndCase {
  LevelResult result;
  bool complete;
  int progress;
  const char* reason;  // null = none
  std::string ga;
  std::string metrica;
  std::string logLine;
};

// GameAnalytics knows just Complete and Fail here, so lose and leave look alike there, while
// AppMetrica keeps the three results apart. The score goes to GameAnalytics, the time and progress
// to AppMetrica. A reason appears as progression02 and in the log line, never in AppMetrica. In
// each row the complete flag agrees with the result.
const LevelEndCase kLevelEnds[] = {
    {LevelResult::win, true, 100, nullptr,
     R"(NewProgressionEvent {"progressionStatus":"Complete","progression01":"Level 4","score":30})",
     R"(level_finish {"level":4,"result":"win","time":61,"progress":100})",
     "[BWS] [DEVICE] GA.ProgressionFinishWithReasonEvent progressionStatus=Complete level=Level 4 score=30 reason="},
    {LevelResult::lose, false, 40, nullptr,
     R"(NewProgressionEvent {"progressionStatus":"Fail","progression01":"Level 4","score":30})",
     R"(level_finish {"level":4,"result":"lose","time":61,"progress":40})",
     "[BWS] [DEVICE] GA.ProgressionFinishWithReasonEvent progressionStatus=Fail level=Level 4 score=30 reason="},
    {LevelResult::leave, false, 40, nullptr,
     R"(NewProgressionEvent {"progressionStatus":"Fail","progression01":"Level 4","score":30})",
     R"(level_finish {"level":4,"result":"leave","time":61,"progress":40})",
     "[BWS] [DEVICE] GA.ProgressionFinishWithReasonEvent progressionStatus=Fail level=Level 4 score=30 reason="},
    {LevelResult::lose, false, 40, "grinder",
     R"(NewProgressionEvent {"progressionStatus":"Fail","progression01":"Level 4","progression02":"grinder","score":30})",
     R"(level_finish {"level":4,"result":"lose","time":61,"progress":40})",
     "[BWS] [DEVICE] GA.ProgressionFinishWithReasonEvent progressionStatus=Fail level=Level 4 score=30 reason=grinder"},
};

TEST_F(AnalyticsTest, LevelEndReachesBothServicesWithItsResult) {
  for (const LevelEndCase& c : kLevelEnds) {
    SCOPED_TRACE(Platform::EnumName(c.result));
    Platform::Engine launch;
    ResetServices();
    AnalyticsConsent::GDPREnabled = false;
    GameAnalyticsSDKService::Initialize();
    AppMetricaSdk::Current().Activate(true);
    LogCapture log;
    std::optional<std::string> reason;
    // Copied only when set, because a std::string must not be built from a null pointer; an empty
    // optional means that no reason was given.
    if (c.reason) reason = c.reason;
    BrightwickAnalytics::EndLevel(4, 30, c.complete, 61, c.progress, c.result, reason);
    EXPECT_EQ(GA(), std::vector<std::string>{c.ga});
    EXPECT_EQ(Metrica(), std::vector<std::string>{c.metrica});
    // On failure the captured log is printed, since a missing line alone would not show what was
    // logged instead.
    EXPECT_TRUE(log.Contains(c.logLine)) << ::testing::PrintToString(AllLines(log));
  }
}

// An empty storedAfter means that the key must be absent after the call, not that it holds an
// empty text.
struct CohortReportCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> storeBefore;
  std::string activeCohort;
  std::optional<std::string> storedAfter;
  std::vector<std::string> events;
};

// The stored report wins over the active cohort: with control stored and RichRewards active,
// control is sent again and stays stored. A saved level without a stored report marks a player
// from before the reports, who gets neither an event nor a key. Each report is a pair, a design
// event and the custom dimension.
const CohortReportCase kCohortReports[] = {
    {"first launch with Control reports control", {}, "Control", "control",
     {R"(NewDesignEvent {"eventId":"PlayerCohort:control"})", R"(SetCustomDimension01 {"customDimension":"control"})"}},
    {"a stored report is sent again even when the active cohort changed", {{"PLAYER_COHORT_SENDED", "control"}},
     "RichRewards", "control",
     {R"(NewDesignEvent {"eventId":"PlayerCohort:control"})", R"(SetCustomDimension01 {"customDimension":"control"})"}},
    {"a player with a saved level before cohorts were reported is never reported", {{"clevel", "3"}}, "Control",
     std::nullopt, {}},
    {"no active cohort: nothing", {}, "", std::nullopt, {}},
};

TEST_F(AnalyticsTest, CohortReportFollowsTheStoredReport) {
  for (const CohortReportCase& c : kCohortReports) {
    SCOPED_TRACE(c.name);
    Platform::Engine launch;
    ResetServices();
    AnalyticsConsent::GDPREnabled = false;
    for (auto& [key, value] : c.storeBefore) PlayerPrefs::SetString(key, value);
    // Started before the report, because a cohort sent to a service that is not running would be
    // lost and the expected events would be missing.
    GameAnalyticsSDKService::Initialize();
    BrightwickAbTestManager::ActiveCohort.CohortName = c.activeCohort;
    BrightwickAnalytics::SendPlayerCohortToAnalytics();
    // Presence is checked apart from the value, so an unexpected empty entry also fails.
    EXPECT_EQ(PlayerPrefs::HasKey("PLAYER_COHORT_SENDED"), c.storedAfter.has_value());
    if (c.storedAfter) {
      EXPECT_EQ(PlayerPrefs::GetString("PLAYER_COHORT_SENDED"), *c.storedAfter);
    }
    EXPECT_EQ(GA(), c.events);
  }
}

TEST_F(AnalyticsTest, OutboxLinesAreWrittenExactlyToTheProfileFolder) {
  ScratchProfile profile;
  // The folder is set before the services start, so the outbox files go to the scratch profile
  // from the first line on.
  engine.SetProfileDir(profile.dir());
  AnalyticsConsent::GDPREnabled = false;
  GameAnalyticsSDKService::Initialize();
  AppMetricaSdk::Current().Activate(true);
  // The virtual clock starts at 09:00:00 and runs 60 frames a second, so 90 frames give the stamp
  // 09:00:01.500.
  engine.Run(90);  // 1.5 s of the virtual clock
  BrightwickAnalytics::StartLevel(7);
  engine.clock().timeScale = 0;  // the wall clock follows unscaled time
  // Thirty more frames add 0.5 s although game time stands still, giving 09:00:02.000. A stamp
  // taken from scaled time would repeat 01.500.
  engine.Run(30);
  // The 2 is the level time passed by the caller; it comes out as the time parameter and has
  // nothing to do with the stamp.
  BrightwickAnalytics::EndLevel(7, 5, true, 2, 100, LevelResult::win);

  // Reads a whole outbox file as lines. A file that cannot be opened gives an empty list, which
  // then fails the comparison.
  auto read = [&](const char* name) {
    std::vector<std::string> lines;
    std::ifstream in(profile.dir() / "outboxes" / (std::string(name) + ".jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  EXPECT_EQ(read("gameanalytics"),
            (std::vector<std::string>{
                R"({"time":"2026-01-01T09:00:01.500Z","event":"NewProgressionEvent","params":{"progressionStatus":"Start","progression01":"Level 7"}})",
                R"({"time":"2026-01-01T09:00:02.000Z","event":"NewProgressionEvent","params":{"progressionStatus":"Complete","progression01":"Level 7","score":5}})"}));
  EXPECT_EQ(read("appmetrica"),
            (std::vector<std::string>{
                R"({"time":"2026-01-01T09:00:01.500Z","event":"level_start","params":{"level":7}})",
                R"({"time":"2026-01-01T09:00:02.000Z","event":"level_finish","params":{"level":7,"result":"win","time":2,"progress":100}})"}));
  // The lines in memory and those on disk must be the same, time stamps included.
  EXPECT_EQ(GameAnalyticsSdk::Current().outbox().Lines(), read("gameanalytics"));
}

TEST_F(AnalyticsTest, SubmissionSwitchOffAppendsNothing) {
  AnalyticsConsent::GDPREnabled = false;
  GameAnalyticsSDKService::Initialize();
  // Set after Initialize, which with consent handling off leaves submission on; the other way
  // round the start could undo it.
  GameAnalyticsSdk::Current().SetEnabledEventSubmission(false);
  // AppMetrica is activated here with sending off, a different state from never having been
  // activated.
  AppMetricaSdk::Current().Activate(false);
  BrightwickAnalytics::StartLevel(1);
  BrightwickAnalytics::EndLevel(1, 0, true, 3, 100, LevelResult::win);
  BrightwickAnalytics::AdShow(AdsType::Rewarded, AdsPlacement::coins, "undefined");
  GameAnalyticsSDKService::SendPlayerCohortToAnalytics("control");
  EXPECT_TRUE(GA().empty());
  EXPECT_TRUE(Metrica().empty());
}

TEST_F(AnalyticsTest, FacebookActivatesTheAppOnceItsInitialisationCompletes) {
  LogCapture log;
  FacebookService::InitializeService();
  // The call only begins the initialisation. It completes in a later frame, so neither the flag
  // nor the activation event may be there yet.
  EXPECT_FALSE(FacebookService::IsInitialized());
  EXPECT_TRUE(Events(FacebookSdk::Current().outbox()).empty());
  // One frame is enough to complete it, and the app is activated in that same frame.
  engine.Run(1);
  EXPECT_TRUE(FacebookService::IsInitialized());
  EXPECT_EQ(Events(FacebookSdk::Current().outbox()), std::vector<std::string>{"fb_mobile_activate_app {}"});
  // Compares the whole log, so an extra line or a changed order fails as well.
  EXPECT_EQ(AllLines(log), (std::vector<std::string>{"[BWS] Call init the FacebookService", "[BWS] Initialize the Facebook SDK",
                                                     "[BWS] Activate app the Facebook SDK"}));
}

TEST_F(AnalyticsTest, TenjinLogsTheCohortOnlyWhenThePlayerHasOne) {
  {
    // The inner scope ends this capture before the second call, so the two logs stay apart.
    // Comparing all lines also proves that the key passed in is never logged.
    LogCapture log;
    TenjinService::InitializeService("key-not-logged");
    EXPECT_EQ(AllLines(log), std::vector<std::string>{"[BWS] TenjinService start initialize"});
  }
  // The cohort line needs a player who has one: the stored name and the active cohort are set to
  // match, and the index 1 then shows up in the logged text.
  PlayerPrefs::SetString("cohort", "b");
  BrightwickAbTestManager::ActiveCohort.CohortName = "b";
  BrightwickAbTestManager::ActiveCohort.CohortIndex = 1;
  LogCapture log;
  TenjinService::InitializeService("key-not-logged");
  EXPECT_EQ(AllLines(log), (std::vector<std::string>{"[BWS] TenjinService start initialize",
                                                     "[BWS] AB test subversion: 1 , Player cohort: 1"}));
  EXPECT_TRUE(TenjinService::IsInitialized());
}

// A repeated start must not create a second SDK object, yet the listener given with it must still
// be registered.
TEST_F(AnalyticsTest, SecondInitializeReusesTheObjectAndAddsTheListener) {
  // Set before the start, so the values are there when the SDK fetches its remote configuration.
  Platform::Sdk::RemoteConfiguration::Set({{"cohort", "b"}});
  GameAnalyticsSDKService::Initialize();
  int updates = 0;
  GameAnalyticsSDKService::Initialize([&] { ++updates; });
  int objects = 0;
  // Searches all scenes, because a duplicate could sit in a scene other than the first object's.
  for (auto& scene : engine.scenes())
    objects += static_cast<int>(scene->FindObjectsOfType<Platform::Sdk::GameAnalytics>(true).size());
  EXPECT_EQ(objects, 1);
  // Two seconds of frames give the remote configuration time to arrive. The listener hears it
  // exactly once, and the lookup below then returns the remote value b instead of the default x.
  engine.Run(120);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(GameAnalyticsSDKService::GetRemoteConfigsValueAsString("cohort", "x"), "b");
}

}  // namespace
}  // namespace services_test
