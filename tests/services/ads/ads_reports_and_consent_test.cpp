// What the ads layer tells others: a shown ad reaches analytics with its placement, and the
// player's stored consent reaches the ad network when it starts and whenever it changes.

#include "ads_fixture.h"
#include "platform/sdk/game_analytics_sdk.h"
#include "platform/store/player_prefs.h"
#include "services/analytics/analytics_consent.h"
#include "services/analytics/game_analytics_sdk_service.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

using GameAnalytics::GameAnalyticsSDKService;

// Consent handling is a static switch that outlives a test. SetUp turns it off so that events are
// submitted without stored consent, and TearDown turns it on again for the tests that follow.
class Reports : public AdsFixture {
 public:
  void TestBody() override {}

 protected:
  void SetUp() override {
    AnalyticsConsent::GDPREnabled = false;
    GameAnalyticsSDKService::ResetState();
  }
  void TearDown() override {
    AnalyticsConsent::GDPREnabled = true;
    GameAnalyticsSDKService::ResetState();
  }
  // Counts the lines that hold both texts, in either order; each comparison yields a bool that
  // adds 0 or 1.
  int OutboxLinesWith(const std::string& a, const std::string& b) {
    int n = 0;
    for (const std::string& line : Platform::Sdk::GameAnalyticsSdk::Of(engine).outbox().Lines())
      n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    return n;
  }
};

TEST_F(Reports, ShownInterstitialIsReportedOnceWithItsPlacementWhenDismissed) {
  GameAnalyticsSDKService::Initialize();
  MakeMopub(false);
  BrightwickAdsManager::InterstitialSetup(30, 30, 1);
  BrightwickAdsManager::GameStart();
  AdvanceTo(31);
  BrightwickAdsManager::ShowInterstitial();
  ASSERT_TRUE(network.fullScreenAdShown());
  EXPECT_EQ(OutboxLinesWith("NewResourceEvent", "\"currency\":\"Interstitial\",\"amount\":1.0,\"itemType\":\"after_level\""), 0) << "not before the dismissal";
  // Three seconds outlast the interstitial, which closes itself and only then is reported.
  Advance(3);
  EXPECT_EQ(OutboxLinesWith("NewResourceEvent", "\"currency\":\"Interstitial\",\"amount\":1.0,\"itemType\":\"after_level\""), 1);
  // Reported directly, with no video shown: the placement becomes the item type and the kind of ad
  // the currency.
  BrightwickAdsManager::RewardedAdsWasShown(AdsPlacement::keys);
  EXPECT_EQ(OutboxLinesWith("NewResourceEvent", "\"currency\":\"Rewarded\",\"amount\":1.0,\"itemType\":\"keys\""), 1);
}

TEST_F(Reports, SdkStartForwardsTheStoredConsentAndLaterChanges) {
  struct Case {
    bool handling;
    int storedStatus;  // "gdpr_status"; 0 = none
    bool atStart;      // the network may collect personal data once started
    bool afterWithdraw;
  };
  // Only consent handling switched on together with a stored 1 opens collection. The last row
  // shows that a stored consent is not passed on while handling is off.
  const Case cases[] = {{true, 1, true, false}, {true, 0, false, false}, {false, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.handling) + " " + std::to_string(c.storedStatus));
    // A local object gets no SetUp call, so each case sets the consent switch itself, before the
    // adapter is made.
    Reports t;
    AnalyticsConsent::GDPREnabled = c.handling;
    // For 0 the key stays absent, which is the state of a player who was never asked.
    if (c.storedStatus) Platform::PlayerPrefs::SetInt("gdpr_status", c.storedStatus);
    t.MakeMopub(false);
    t.Advance(1);
    EXPECT_EQ(t.network.CanCollectPersonalInfo(), c.atStart);
    MoPubService::SetConsent(false);
    EXPECT_EQ(t.network.CanCollectPersonalInfo(), c.afterWithdraw);
    AnalyticsConsent::GDPREnabled = true;
  }
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
