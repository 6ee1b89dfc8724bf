#pragma once
// The interface world of the game_ui tests (the shipped ui/gui_canvas, with the prize machine,
// the ads chests and the daily window nested in it, and a game manager whose own start-up never
// runs) with what the reward windows talk to besides: a game configuration the test writes,
// which the manager has taken, the skins controller on the shipped catalogue, and the prize
// machine and ads chests controllers. With `ads` the local ad network and the MoPub adapter
// are up, so rewarded videos are available and complete when their countdown ends.
// Screen 1080x1920: one canvas unit is one pixel. The wall clock is the virtual one.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/common_game_config.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/store/player_prefs.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/wall_clock.h"
#include "rewards/ads_chests_controller.h"
#include "rewards/daily_window_controller.h"
#include "game_ui/gui_world.h"
#include "rewards/prize_machine_controller.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/ads/mopub_ads_manager.h"
#include "services/ads/ads_fixture.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/localization/brightwick_localization.h"
#include "ui/gui_controller.h"
#include "ui/skins/skins_controller.h"

namespace rewards_test {

using namespace Brightwick::Casual::SDK;
using Brightwick::AppSDK::Services::Ads::AdsProvider;
using Brightwick::AppSDK::Services::Ads::BrightwickAdsManager;
using Platform::Animator;
using Platform::SceneObject;

constexpr const char* kConfigPath = "config/rewards_test_config";

struct WorldOptions {
  std::function<void(CommonGameConfig&)> config;  // edits of the game configuration
  bool ads = false;                               // rewarded videos available
};

// The game configuration of the world, in place (as an asset and for the ads manager) before
// the canvas and the game manager are built.
class RewardsConfiguration {
 public:
  explicit RewardsConfiguration(const WorldOptions& options) : config(std::make_shared<CommonGameConfig>()) {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ResetState();
    Brightwick::AppSDK::Services::Ads::IronSourceAdsManager::ResetState();
    Platform::WallClock::UseVirtualClock();
    config->GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
    config->GameHasSkins = true;
    if (options.ads) config->CurrentAdsProvider = AdsProvider::MoPub;
    if (options.config) options.config(*config);
    Platform::Resources::StoreBuilt(typeid(CommonGameConfig), kConfigPath, config);
    Brightwick::AppSDK::Services::CohortData cohort;
    cohort.CohortName = "Control";
    cohort.MainPreset = decltype(cohort.MainPreset)(kConfigPath);
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = cohort;
  }
  std::shared_ptr<CommonGameConfig> config;
};

class RewardsWorld : private RewardsConfiguration, public gui_test::GuiWorld {
 public:
  explicit RewardsWorld(WorldOptions options = {}) : RewardsConfiguration(options) {
    auto source = config;
    BrightwickAdsManager::SetConfigurationSource([source] { return source; });
    manager->InitializeGameProfile(nullptr);  // takes the configuration; its start-up never runs
    manager->Gui = gui;
    if (gui) gui->InitializeGui(config, 1);  // as start-up leaves it: the currency panel as configured

    SceneObject& skinsObject = SceneObject::Create("SkinsController", engine.activeScene());
    skinsObject.SetActive(false);
    skins = &skinsObject.AddComponent<SkinsController>();
    skins->SkinsPreset = Platform::AssetRef<SkinsConfigurationPreset>("config/skins/skins_configuration_preset");
    skins->PlayerRootObj = &SceneObject::Create("PlayerRoot", engine.activeScene()).transform();
    skinsObject.SetActive(true);

    SceneObject& rewardsObject = SceneObject::Create("Rewards", engine.activeScene());
    prize = &rewardsObject.AddComponent<PrizeMachineController>();
    chests = &rewardsObject.AddComponent<AdsChestsController>();
    if (options.ads) StartAds();
    Tick();
  }
  ~RewardsWorld() {
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ResetState();
    Platform::WallClock::UseVirtualClock();
  }
  RewardsWorld(const RewardsWorld&) = delete;
  RewardsWorld& operator=(const RewardsWorld&) = delete;

  void RunSeconds(double seconds) { Tick(static_cast<int>(seconds / gui_test::kFrame + 0.5)); }
  std::string TextAt(const std::string& path) { return Find(path).GetComponent<Platform::UI::Text>()->text; }
  using GuiWorld::Click;
  // A press and release at the centre of an object of the canvas.
  void Click(const std::string& path) { Click(CentreOf(path)); }

  SkinsController* skins = nullptr;
  PrizeMachineController* prize = nullptr;
  AdsChestsController* chests = nullptr;

 private:
  // The local ad network on fast settings and the MoPub adapter with one rewarded unit; a
  // video is loaded a second later and closes itself when its countdown ends.
  void StartAds() {
    Platform::Sdk::LocalAdNetwork::Of(engine).SetSettings(Brightwick::AppSDK::Services::Ads::testing::FastSettings());
    SceneObject& o = SceneObject::Create("MopubAdsManager", engine.activeScene());
    auto& mopub = o.AddComponent<Brightwick::AppSDK::Services::Ads::MopubAdsManager>();
    mopub.RewardedAdUnitsAndroid = {Brightwick::AppSDK::Services::Ads::testing::kRewardedUnit};
    mopub.InterstitialAdUnitsAndroid = {Brightwick::AppSDK::Services::Ads::testing::kInterstitialUnit};
    mopub.ShowBanner = false;
    RunSeconds(1);
  }
};

// Coin prizes of these weights, in this order.
inline std::vector<ChestReward> CoinPrizes(std::initializer_list<std::pair<int, int>> valueAndWeight) {
  std::vector<ChestReward> rewards;
  for (auto [value, weight] : valueAndWeight) {
    ChestReward r;
    r.RewardType = RewardType::Gold;
    r.Value = value;
    r.Weight = weight;
    rewards.push_back(r);
  }
  return rewards;
}

inline ChestReward SkinPrize(int skin, int weight) {
  ChestReward r;
  r.RewardType = RewardType::Skin;
  r.Value = skin;
  r.Weight = weight;
  return r;
}

// The widest deviation of a count from its expectation that a fair draw reaches only about
// once in a hundred thousand runs (4.5 standard deviations of the binomial count).
inline double Tolerance(int draws, double p) { return 4.5 * std::sqrt(draws * p * (1 - p)); }

}  // namespace rewards_test
