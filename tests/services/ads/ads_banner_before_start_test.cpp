// The game asks for its banner on the first frame of its scene, which can come before the ad
// SDK reports that it has started. The request must wait for the start, not take banners down.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

LocalAdNetworkSettings SlowStart() {
  LocalAdNetworkSettings s = FastSettings();
  s.InitializeLatencySeconds = 1;
  return s;
}

// The fixture is a gtest fixture; a table drives fresh copies of it.
struct SlowStartWorld : AdsFixture {
  SlowStartWorld() : AdsFixture(SlowStart()) {}
  void TestBody() override {}
};

struct BannerCase {
  const char* name;
  bool hideBeforeStart;
  bool bannerAfterStart;
};

TEST(BannerBeforeSdkStart, RequestWaitsForTheStartUnlessTakenBackMeanwhile) {
  const BannerCase cases[] = {
      {"asked before the start", false, true},
      {"asked, then hidden before the start", true, false},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.name);
    SlowStartWorld t;
    MopubAdsManager& mopub = t.MakeMopub(/*showBanner=*/false);
    t.engine.Tick(1.0 / 64);  // the adapter starts the SDK, which needs a second
    BrightwickAdsManager::ShowBanner();
    if (c.hideBeforeStart) BrightwickAdsManager::HideBanner();
    EXPECT_FALSE(mopub.BannerPluginFailed);
    EXPECT_EQ(t.network.banner(kBannerUnit), nullptr) << "nothing before the start";

    t.Advance(3);
    EXPECT_FALSE(mopub.BannerPluginFailed);
    EXPECT_EQ(t.network.banner(kBannerUnit) != nullptr, c.bannerAfterStart);
  }
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
