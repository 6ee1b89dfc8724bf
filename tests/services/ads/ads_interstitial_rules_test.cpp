// The interstitial's time and frequency rules, through the MoPub adapter and the local ad
// network: a level change either puts an interstitial on screen or does not.

#include "ads_fixture.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

struct LevelChange {
  double at;   // unscaled seconds after GameStart
  bool shown;  // an interstitial is on screen right after the level change
};

struct RulesCase {
  const char* name;
  int frequency;
  bool enabled;
  std::vector<LevelChange> changes;
};

class Rules : public AdsFixture {
 public:
  void TestBody() override {}
};

TEST(InterstitialRules, TimeAndFrequencyDecideEveryLevelChange) {
  // Launch and between-ads delays are 30 s; an interstitial stays 2 s on screen and closes
  // itself (headless), and the dismissal is the new reference.
  const RulesCase cases[] = {
      {"FirstWaitsStrictlyLongerThanTheLaunchDelay", 1, true, {{30.0, false}, {30.1, true}}},
      {"AfterAShowTheDelayCountsFromTheDismissalInclusive", 1, true,
       {{30.25, true}, {62.0, false}, {62.25, true}}},  // dismissed at 32.25; 62.25 is 30.0 s later
      {"ChangesFailingTheTimeRuleAreNotCounted", 3, true,
       {{10, false}, {20, false}, {31, false}, {32, false}, {33, true}}},
      {"CounterStartsAgainAfterEachShow", 2, true,
       {{31, false}, {32, true}, {34.25, false}, {64.5, false}, {65, true}}},  // dismissed at 34
      {"FrequencyZeroShowsAtEveryEligibleChange", 0, true, {{31, true}, {62.75, false}, {63, true}}},
      {"DisabledInterstitialsNeverShow", 1, false, {{31, false}, {90, false}}},
  };
  for (const RulesCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rules t;
    t.config->InterstitialsFrequencyInLevels = c.frequency;
    t.config->InterstitialsEnabled = c.enabled;
    t.MakeMopub(false);
    BrightwickAdsManager::InterstitialSetup(30, 30, c.frequency);
    BrightwickAdsManager::GameStart();  // at unscaled time 0
    for (const LevelChange& change : c.changes) {
      t.AdvanceTo(change.at);
      ASSERT_FALSE(t.network.fullScreenAdShown()) << "still on screen at " << change.at;
      BrightwickAdsManager::ShowInterstitial();
      EXPECT_EQ(t.network.fullScreenAdShown(), change.shown) << "level change at " << change.at;
    }
  }
}

TEST(InterstitialRules, UnreadyAdKeepsTheCounterSoTheNextEligibleChangeShows) {
  LocalAdNetworkSettings noFill = FastSettings();
  noFill.InterstitialFillRate = 0;
  Rules t;
  t.network.SetSettings(noFill);
  t.config->InterstitialsFrequencyInLevels = 2;
  t.MakeMopub(false);
  BrightwickAdsManager::InterstitialSetup(30, 30, 2);
  BrightwickAdsManager::GameStart();
  t.AdvanceTo(31);
  BrightwickAdsManager::ShowInterstitial();
  t.AdvanceTo(32);
  BrightwickAdsManager::ShowInterstitial();  // the second eligible change, but nothing loaded
  EXPECT_FALSE(t.network.fullScreenAdShown());
  t.network.SetSettings(FastSettings());  // the network fills again; the adapter's retry loads
  t.AdvanceTo(45);
  BrightwickAdsManager::ShowInterstitial();
  EXPECT_TRUE(t.network.fullScreenAdShown());
}

TEST(InterstitialRules, LaunchReferenceIsGameStartNotProcessStart) {
  Rules t;
  t.MakeMopub(false);
  t.AdvanceTo(20);
  BrightwickAdsManager::InterstitialSetup(30, 30, 1);
  BrightwickAdsManager::GameStart();
  t.AdvanceTo(45);
  BrightwickAdsManager::ShowInterstitial();
  EXPECT_FALSE(t.network.fullScreenAdShown()) << "25 s after GameStart";
  t.AdvanceTo(50.25);
  BrightwickAdsManager::ShowInterstitial();
  EXPECT_TRUE(t.network.fullScreenAdShown());
}

// A held request is made on the release with the rules of that moment; the hold alone, or its
// release without a request, shows nothing.
TEST(InterstitialRules, AHeldRequestIsMadeOnceWhenTheHoldIsLetGo) {
  struct Row {
    const char* name;
    int requests;  // level changes during the hold
    bool shown;    // on screen after the release
  };
  const Row rows[] = {{"no request", 0, false}, {"one request", 1, true}, {"two requests count once", 2, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rules t;
    t.MakeMopub(false);
    BrightwickAdsManager::InterstitialSetup(0, 0, 1);
    BrightwickAdsManager::GameStart();
    t.AdvanceTo(1);
    BrightwickAdsManager::HoldInterstitials(true);
    for (int i = 0; i < row.requests; ++i) BrightwickAdsManager::ShowInterstitial();
    t.Advance(1);
    EXPECT_FALSE(t.network.fullScreenAdShown()) << "during the hold";
    BrightwickAdsManager::HoldInterstitials(false);
    EXPECT_EQ(t.network.fullScreenAdShown(), row.shown);
    t.Advance(3);  // the ad closes itself
    BrightwickAdsManager::HoldInterstitials(false);
    EXPECT_FALSE(t.network.fullScreenAdShown()) << "a second release makes no request";
  }
}

TEST(InterstitialRules, GameStartLogsTheLaunchTime) {
  Rules t;
  t.AdvanceTo(1.5);
  Platform::LogCapture log;
  BrightwickAdsManager::GameStart();
  EXPECT_TRUE(log.Contains("[BWS] Launch time 1.5"));
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
