// The adapter and the SDK's own object as a scene holds them (docs/ads.md): every field is
// read from the template, and the SDK starts with the scene's configuration.

#include "../services_test_support.h"
#include "ads_fixture.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

// Builds the scene object from an inline template and checks the fields mostly through their
// effects: the ids that get requested, the ads that become ready and the place of the banner.
TEST_F(AdsFixture, SceneTemplateWiresTheAdapterAndTheSdkConfiguration) {
  services_test::ScratchDataRoot data;
  // The three retry frequencies differ, so a value read into the wrong field would not go
  // unnoticed in the check for 3 below.
  data.Write("ads_object", R"({ "name": "Ads", "components": [
    { "type": "LocalAdNetworkManager", "Configuration": { "AdUnitId": "yewfield_interstitial" } },
    { "type": "MopubAdsManager", "DebugEnabled": true, "ShowBanner": true, "BannerPosition": "TopCenter",
      "InterstitialAdUnitsAndroid": ["yewfield_interstitial"], "RewardedAdUnitsAndroid": ["yewfield_rewarded"],
      "BannerAdUnitAndroid": "yewfield_banner",
      "InterstitialRetryFrequency": 4, "RewardedRetryFrequency": 3, "BannerRetryFrequency": 2 } ] })");
  Platform::LogCapture log;
  std::string initialized;
  // Added before the object is instantiated, because the event fires while the SDK starts and a
  // later listener would miss it.
  network.OnSdkInitializedEvent.AddListener([&](const std::string& unit) { initialized = unit; });
  ASSERT_NE(Platform::Instantiate("ads_object"), nullptr);
  Advance(1);
  // Checked after a second of running, so it covers the start and the first loads as well as the
  // reading of the template.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
  EXPECT_EQ(initialized, "yewfield_interstitial");
  ASSERT_TRUE(MopubAdsManager::InstanceExist());
  const MopubAdsManager& m = *MopubAdsManager::Instance();
  EXPECT_EQ(m.RewardedRetryFrequency, 3);
  EXPECT_TRUE(m.InterstitialReady() && m.RewardedReady());
  EXPECT_TRUE(log.Contains("MoPub banner loaded: yewfield_banner - 50"));
  Platform::SceneObject* banner = network.banner("yewfield_banner");
  ASSERT_NE(banner, nullptr);
  // Screen y grows upwards, so a strip at the top has its upper edge at the screen height.
  EXPECT_EQ(ScreenRect(*banner, "BannerStrip").max.y, static_cast<float>(engine.screenSize().y)) << "TopCenter";
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
