// A rewarded ad's success action runs exactly once, when the shown video is closed; a second
// request while one is open is refused and its action never runs.

#include "ads_fixture.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

class RewardedAds : public AdsFixture {
 protected:
  void SetUp() override {
    MakeMopub(false);
    AdvanceTo(1);  // the SDK started and the first rewarded video loaded
    network.OnRewardedVideoReceivedRewardEvent.AddListener(
        [this](const std::string&, const std::string&, float) { ++rewardEvents; });
  }
  int rewardEvents = 0;
};

TEST_F(RewardedAds, ActionRunsOnceAndASecondRequestWhileOpenIsRefused) {
  ASSERT_TRUE(BrightwickAdsManager::RewardedAdsIsAvailable());
  int first = 0, second = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++first; });
  ASSERT_TRUE(network.fullScreenAdShown());
  EXPECT_FALSE(BrightwickAdsManager::RewardedAdsIsAvailable()) << "the shown video is used up";
  BrightwickAdsManager::ShowRewarded([&] { ++second; });
  Advance(2.5);
  EXPECT_EQ(first, 0) << "nothing before the video closes";
  Advance(10);  // closes itself after its countdown; the next video loads
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(rewardEvents, 1);

  ASSERT_TRUE(BrightwickAdsManager::RewardedAdsIsAvailable()) << "the next video was requested and loaded";
  int third = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++third; });
  Advance(10);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(first, 1) << "an earlier action never runs again";
  EXPECT_EQ(second, 0);
}

TEST_F(RewardedAds, SecondRequestIsRefusedEvenWhenTheNextVideoIsAlreadyLoaded) {
  MopubAdsManager& mopub = *MopubAdsManager::Instance();
  int first = 0, second = 0;
  Platform::LogCapture log;
  mopub.DebugEnabled = true;
  BrightwickAdsManager::ShowRewarded([&] { ++first; });
  mopub.OnRewardedLoaded(kRewardedUnit);  // a loaded event while the first is still open
  BrightwickAdsManager::ShowRewarded([&] { ++second; });
  EXPECT_TRUE(log.Contains("MoPub prevented from showing rewarded multiple times"));
  Advance(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(RewardedAds, ClosedEarlyByATouchTheActionStillRunsButNoRewardIsEarned) {
  int calls = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++calls; });
  Advance(1);
  TapCloseButton();
  EXPECT_FALSE(network.fullScreenAdShown());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rewardEvents, 0) << "the network's own reward needs the whole countdown";
}

TEST_F(RewardedAds, NothingLoadedMeansNoActionEver) {
  LocalAdNetworkSettings noFill = FastSettings();
  noFill.RewardedFillRate = 0;
  network.SetSettings(noFill);
  int calls = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++calls; });  // uses the loaded one
  Advance(10);
  ASSERT_EQ(calls, 1);
  EXPECT_FALSE(BrightwickAdsManager::RewardedAdsIsAvailable());
  BrightwickAdsManager::ShowRewarded([&] { ++calls; });
  Advance(30);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(network.fullScreenAdShown());
}

TEST_F(RewardedAds, AVideoThatCannotPlayGrantsNothingAndFreesTheNextRequest) {
  // An interstitial is on screen, so the network refuses the rewarded video with a failed event.
  MopubAdsManager& mopub = *MopubAdsManager::Instance();
  mopub.ShowInterstitial({});
  ASSERT_TRUE(network.fullScreenAdShown());
  int refused = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++refused; });
  Advance(0.25);
  EXPECT_FALSE(mopub.WaitingForRewardedShown);
  Advance(10);  // the interstitial closed; the retry loaded the next video
  int calls = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++calls; });
  Advance(10);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

TEST_F(AdsFixture, AdapterOfAReloadedSceneFindsTheSdkStartedAndServesAds) {
  MakeMopub(false);
  AdvanceTo(1);
  engine.LoadScene("main_scene_again");  // the adapter dies with its scene; the SDK stays
  engine.Tick(kStep);
  ASSERT_FALSE(MopubAdsManager::InstanceExist());
  MakeMopub(false);
  Advance(1);
  ASSERT_TRUE(BrightwickAdsManager::RewardedAdsIsAvailable());
  int calls = 0;
  BrightwickAdsManager::ShowRewarded([&] { ++calls; });
  Advance(10);
  EXPECT_EQ(calls, 1) << "exactly once: the old adapter heard nothing";
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
