// Every request goes to the provider of the active configuration, read anew on each call. A
// loaded MoPub adapter is present in every case, so only the switch decides.

#include "ads_fixture.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

// gtest leaves TestBody pure virtual, so the empty override is what lets a plain TEST create the
// fixture as a local variable, a fresh one for each case. SetUp is not called for such an object.
class Switch : public AdsFixture {
 public:
  void TestBody() override {}
};

// One row holds what each request must do under one provider. The banner has two columns because
// the callback and the banner are independent: NoAds runs the callback and shows nothing, MoPub
// shows the banner and does not run the callback.
struct ProviderCase {
  AdsProvider provider;
  bool rewardedAvailable;
  bool rewardedActionRuns;
  bool bannerCallbackRuns;
  bool bannerShown;
  bool interstitialShown;
};

TEST(ProviderSwitch, OnlyTheActiveProviderServesRequests) {
  const ProviderCase cases[] = {
      {AdsProvider::NoAds, false, false, true, false, false},
      {AdsProvider::IronSource, false, false, false, false, false},
      {AdsProvider::MoPub, true, true, false, true, true},
      {AdsProvider::Marigrove, false, false, false, false, false},
  };
  for (const ProviderCase& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.provider));
    Switch t;
    t.MakeMopub(true);
    BrightwickAdsManager::InterstitialSetup(30, 30, 1);
    BrightwickAdsManager::GameStart();
    t.AdvanceTo(1);
    MoPubService::HideBanner();  // the adapter shows its banner at SDK start; start from none
    t.Advance(1);
    ASSERT_EQ(t.network.banner(kBannerUnit), nullptr);
    // The switch comes only after the adapter has started and loaded, so all rows begin from the
    // same state and differ in this value alone.
    t.config->CurrentAdsProvider = c.provider;

    EXPECT_EQ(BrightwickAdsManager::RewardedAdsIsAvailable(), c.rewardedAvailable);
    int rewarded = 0;
    BrightwickAdsManager::ShowRewarded([&] { ++rewarded; });
    t.Advance(5);  // past the rewarded countdown: the overlay closes itself
    EXPECT_EQ(rewarded, c.rewardedActionRuns ? 1 : 0);

    int bannerCallbacks = 0;
    BrightwickAdsManager::ShowBanner([&] { ++bannerCallbacks; });
    // Checked before time moves: a callback that came a frame later would not count for NoAds.
    EXPECT_EQ(bannerCallbacks, c.bannerCallbackRuns ? 1 : 0) << "at once";
    t.Advance(1);
    EXPECT_EQ(t.network.banner(kBannerUnit) != nullptr, c.bannerShown);
    BrightwickAdsManager::HideBanner();
    t.Advance(1);
    EXPECT_EQ(t.network.banner(kBannerUnit), nullptr);

    // The steps so far add up to about 9 s, so this moves forward to one second past the 30 s
    // given to InterstitialSetup.
    t.AdvanceTo(31);
    BrightwickAdsManager::ShowInterstitial();
    // The rewarded ad is a full-screen ad as well; it must have closed during the 5 s above, or it
    // could pass for the interstitial here.
    EXPECT_EQ(t.network.fullScreenAdShown(), c.interstitialShown);
  }
}

// No time passes between the two reads, and the video is the same loaded one, so the answer can
// change only through the configuration.
TEST(ProviderSwitch, ProviderIsReadAnewOnEveryCall) {
  Switch t;
  t.MakeMopub(false);
  t.AdvanceTo(1);
  t.config->CurrentAdsProvider = AdsProvider::NoAds;
  EXPECT_FALSE(BrightwickAdsManager::RewardedAdsIsAvailable());
  t.config->CurrentAdsProvider = AdsProvider::MoPub;
  EXPECT_TRUE(BrightwickAdsManager::RewardedAdsIsAvailable());
}

TEST(ProviderSwitch, NoAdsStillCountsLevelChangesButShowsNothing) {
  Switch t;
  t.config->CurrentAdsProvider = AdsProvider::NoAds;
  t.config->InterstitialsFrequencyInLevels = 2;
  t.MakeMopub(false);
  BrightwickAdsManager::InterstitialSetup(30, 30, 2);
  BrightwickAdsManager::GameStart();
  // Past the 30 s pacing, the level counter is all that can hold an interstitial back.
  t.AdvanceTo(31);
  BrightwickAdsManager::ShowInterstitial();
  BrightwickAdsManager::ShowInterstitial();  // the counter reaches the frequency: nothing shows
  EXPECT_FALSE(t.network.fullScreenAdShown());
  t.config->CurrentAdsProvider = AdsProvider::MoPub;
  BrightwickAdsManager::ShowInterstitial();  // the counter stayed at the frequency: this one shows
  EXPECT_TRUE(t.network.fullScreenAdShown());
}

// With a frequency of 2, three Marigrove calls leave the counter at 0. The first MoPub call makes
// it 1 and shows nothing, the second makes it 2 and shows. Had the Marigrove calls counted, the
// first MoPub call would already show.
TEST(ProviderSwitch, MarigrovePacesItselfAndLeavesTheCounterAlone) {
  Switch t;
  t.config->CurrentAdsProvider = AdsProvider::Marigrove;
  t.config->InterstitialsFrequencyInLevels = 2;
  t.MakeMopub(false);
  BrightwickAdsManager::InterstitialSetup(30, 30, 2);
  BrightwickAdsManager::GameStart();
  t.AdvanceTo(31);
  for (int i = 0; i < 3; ++i) BrightwickAdsManager::ShowInterstitial();
  EXPECT_FALSE(t.network.fullScreenAdShown());
  t.config->CurrentAdsProvider = AdsProvider::MoPub;
  BrightwickAdsManager::ShowInterstitial();
  EXPECT_FALSE(t.network.fullScreenAdShown()) << "the first counted change: the counter was still 0";
  BrightwickAdsManager::ShowInterstitial();
  EXPECT_TRUE(t.network.fullScreenAdShown());
}

TEST(ProviderSwitch, MoPubWithoutAnAdapterInstanceDoesNothing) {
  Switch t;
  t.AdvanceTo(31);
  EXPECT_FALSE(BrightwickAdsManager::RewardedAdsIsAvailable());
  // Shared by the rewarded and the banner callback, so a single zero at the end covers both.
  int calls = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++calls; });
  BrightwickAdsManager::ShowBanner([&] { ++calls; });
  BrightwickAdsManager::HideBanner();
  BrightwickAdsManager::ShowInterstitial();
  t.Advance(5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.network.fullScreenAdShown());
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
