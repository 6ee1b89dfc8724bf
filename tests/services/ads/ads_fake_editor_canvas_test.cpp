// The stand-in overlays made from their resource templates: the full-screen one shows the
// matching panel with the provider's name and runs its kept action once, on its button.

#include "ads_fixture.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "services/ads/bws_fake_editor_ads_canvas.h"

namespace Brightwick::AppSDK::Services::Ads::testing {
namespace {

class FakeCanvases : public AdsFixture {
 protected:
  void SetUp() override { Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR); }
};

TEST_F(FakeCanvases, FullScreenShowsTheMatchingPanelAndItsButtonRunsTheActionOnce) {
  BWSFakeFSEditorAdsCanvas* fs = BWSFakeFSEditorAdsCanvas::Instance();
  ASSERT_NE(fs, nullptr);
  EXPECT_EQ(BWSFakeFSEditorAdsCanvas::Instance(), fs) << "made once";
  EXPECT_FALSE(fs->Canvas->enabled());
  int calls = 0;
  fs->ShowRewarded(AdsProvider::MoPub, [&] { ++calls; });
  EXPECT_TRUE(fs->Canvas->enabled());
  EXPECT_TRUE(fs->Rewarded->activeInHierarchy());
  EXPECT_FALSE(fs->Interstitial->activeInHierarchy());
  EXPECT_EQ(fs->ProviderName->text, "MoPub");
  engine.Tick(kAdsFrame);
  Tap(fs->gameObject().Find("Background/CloseButton")->GetComponent<Platform::UI::RectTransform>()->ScreenRect().center());
  EXPECT_FALSE(fs->Canvas->enabled());
  fs->Close_GUIAction();
  EXPECT_EQ(calls, 1);
}

TEST_F(FakeCanvases, BannerCanvasFollowsShowAndHide) {
  BWSFakeBannerEditorAdsCanvas* banner = BWSFakeBannerEditorAdsCanvas::Instance();
  ASSERT_NE(banner, nullptr);
  banner->ShowBanner();
  EXPECT_TRUE(banner->Canvas->enabled());
  banner->HideBanner();
  EXPECT_FALSE(banner->Canvas->enabled());
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services::Ads::testing
