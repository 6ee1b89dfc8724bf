#pragma once
// A fresh engine with the local ad network on fast settings, an optional MoPub adapter, a game
// configuration the ads manager reads, and helpers that advance unscaled time in exact steps
// and touch the screen as a player would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/common_game_config.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/scene_object.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/ads/mopub_ads_manager.h"
#include "services/ads/mopub_service.h"

namespace Brightwick::AppSDK::Services::Ads::testing {

using Platform::Sdk::AdKind;
using Platform::Sdk::LocalAdNetwork;
using Platform::Sdk::LocalAdNetworkSettings;

inline LocalAdNetworkSettings FastSettings() {
  LocalAdNetworkSettings s;
  s.InitializeLatencySeconds = 0;
  s.LoadLatencySeconds = 0.5f;
  s.InterstitialCountdownSeconds = 2;
  s.RewardedCountdownSeconds = 3;
  return s;
}

constexpr double kStep = 0.25;             // exact in binary: times add up without drift
constexpr double kAdsFrame = 1.0 / 64;     // exact too
constexpr double kAdsStepBeforeEnd = 1.0 / 64;
constexpr const char* kInterstitialUnit = "interstitial_unit";
constexpr const char* kRewardedUnit = "rewarded_unit";
constexpr const char* kBannerUnit = "banner_unit";

class AdsFixture : public ::testing::Test {
 public:  // open, so a table of cases can drive a fresh fixture of its own

  explicit AdsFixture(LocalAdNetworkSettings settings = FastSettings()) {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    BrightwickAdsManager::ResetState();
    IronSourceAdsManager::ResetState();
    network.SetSettings(settings);
    config->CurrentAdsProvider = AdsProvider::MoPub;
    config->InterstitialsFrequencyInLevels = 1;
    BrightwickAdsManager::SetConfigurationSource([this] { return config; });
  }
  ~AdsFixture() override {
    BrightwickAdsManager::ResetState();
    IronSourceAdsManager::ResetState();
  }

  Platform::Engine engine;
  LocalAdNetwork& network = LocalAdNetwork::Of(engine);
  std::shared_ptr<Casual::SDK::CommonGameConfig> config = std::make_shared<Casual::SDK::CommonGameConfig>();

  // The MoPub adapter with one unit of each kind; the SDK starts on its first frame.
  MopubAdsManager& MakeMopub(bool showBanner = true) {
    Platform::SceneObject& o = Platform::SceneObject::Create("MopubAdsManager", engine.activeScene());
    MopubAdsManager& m = o.AddComponent<MopubAdsManager>();
    m.InterstitialAdUnitsAndroid = {kInterstitialUnit};
    m.RewardedAdUnitsAndroid = {kRewardedUnit};
    m.BannerAdUnitAndroid = kBannerUnit;
    m.ShowBanner = showBanner;
    return m;
  }

  double Now() { return engine.clock().unscaledTime; }
  void AdvanceTo(double time) {
    while (Now() < time - 1e-9) engine.Tick(std::min(kStep, time - Now()));
  }
  void Advance(double seconds) { AdvanceTo(Now() + seconds); }

  Platform::SceneObject* Overlay() { return network.overlay(); }
  Platform::UI::Rect ScreenRect(Platform::SceneObject& root, const std::string& path) {
    Platform::SceneObject* o = root.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<Platform::UI::RectTransform>()->ScreenRect() : Platform::UI::Rect{};
  }
  // A touch down and up on a point, one frame each.
  void Tap(glm::vec2 p) {
    engine.input().Inject({0, Platform::PointerEventKind::Down, p});
    engine.Tick(1.0 / 60.0);
    engine.input().Inject({0, Platform::PointerEventKind::Up, p});
    engine.Tick(1.0 / 60.0);
  }
  // As the bot does it: where the close button is on screen, then a touch there.
  void TapCloseButton() {
    std::optional<glm::vec2> point = network.CloseButtonPoint();
    ASSERT_TRUE(point.has_value()) << "no ad on screen";
    Tap(*point);
  }
};

}  // namespace Brightwick::AppSDK::Services::Ads::testing
