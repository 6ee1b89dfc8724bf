#pragma once
// The shipped interface canvas (ui/gui_canvas, with the prize machine, the ads chests and the
// daily window nested in it) in a fresh engine, beside the scene pieces the reward windows
// talk to: a game manager whose own start-up never runs but which has taken a game
// configuration the test writes, the skins controller on the shipped catalogue, and the prize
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
#include "rewards/prize_machine_controller.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/ads/mopub_ads_manager.h"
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

constexpr double kFrame = 1.0 / 64;  // exact in binary
constexpr const char* kConfigPath = "config/rewards_test_config";

struct WorldOptions {
  std::function<void(CommonGameConfig&)> config;  // edits of the game configuration
  bool ads = false;                               // rewarded videos available
};

class RewardsWorld {
 public:
  explicit RewardsWorld(WorldOptions options = {}) {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    ResetServices();
    Platform::WallClock::UseVirtualClock();
    engine.SetScreenSize({1080, 1920});
    auto config = std::make_shared<CommonGameConfig>();
    config->GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
    config->GameHasSkins = true;
    if (options.ads) config->CurrentAdsProvider = AdsProvider::MoPub;
    if (options.config) options.config(*config);
    Platform::Resources::StoreBuilt(typeid(CommonGameConfig), kConfigPath, config);
    Brightwick::AppSDK::Services::CohortData cohort;
    cohort.CohortName = "Control";
    cohort.MainPreset = decltype(cohort.MainPreset)(kConfigPath);
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = cohort;
    BrightwickAdsManager::SetConfigurationSource([config] { return config; });

    SceneObject& managerObject = SceneObject::Create("GameManager", engine.activeScene());
    manager = &managerObject.AddComponent<GameManager>();
    manager->SetEnabled(false);  // its start-up never runs: the test sets the profile
    manager->InitializeGameProfile(nullptr);
    root = Platform::Instantiate("ui/gui_canvas", nullptr);
    if (root) gui = root->GetComponent<GuiController>();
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
    ResetServices();
    Platform::WallClock::UseVirtualClock();
  }
  RewardsWorld(const RewardsWorld&) = delete;
  RewardsWorld& operator=(const RewardsWorld&) = delete;

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  void RunSeconds(double seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5)); }

  SceneObject& Find(const std::string& path) {
    Platform::Transform* t = root->transform().Find(path);
    if (!t) throw std::runtime_error("no object " + path + " in the interface canvas");
    return t->gameObject();
  }
  Animator& AnimatorAt(const std::string& path) { return *Find(path).GetComponent<Animator>(); }
  bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
  std::string TextAt(const std::string& path) { return Find(path).GetComponent<Platform::UI::Text>()->text; }
  glm::vec2 CentreOf(const std::string& path) {
    return Find(path).GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
  }
  // A press and release at the centre of an object, through the platform's input path.
  void Click(const std::string& path) {
    glm::vec2 at = CentreOf(path);
    engine.input().Inject({0, Platform::PointerEventKind::Down, at});
    Tick();
    engine.input().Inject({0, Platform::PointerEventKind::Up, at});
    Tick();
  }

  Platform::LogCapture log;
  Platform::Engine engine;
  GameManager* manager = nullptr;
  SceneObject* root = nullptr;
  GuiController* gui = nullptr;
  SkinsController* skins = nullptr;
  PrizeMachineController* prize = nullptr;
  AdsChestsController* chests = nullptr;

 private:
  // The local ad network on fast settings and the MoPub adapter with one rewarded unit; a
  // video is loaded a second later and closes itself when its countdown ends.
  void StartAds() {
    Platform::Sdk::LocalAdNetworkSettings settings;
    settings.InitializeLatencySeconds = 0;
    settings.LoadLatencySeconds = 0.5f;
    settings.InterstitialCountdownSeconds = 2;
    settings.RewardedCountdownSeconds = 3;
    Platform::Sdk::LocalAdNetwork::Of(engine).SetSettings(settings);
    SceneObject& o = SceneObject::Create("MopubAdsManager", engine.activeScene());
    auto& mopub = o.AddComponent<Brightwick::AppSDK::Services::Ads::MopubAdsManager>();
    mopub.RewardedAdUnitsAndroid = {"rewarded_unit"};
    mopub.InterstitialAdUnitsAndroid = {"interstitial_unit"};
    mopub.ShowBanner = false;
    RunSeconds(1);
  }
  static void ResetServices() {
    Brightwick::AppSDK::Services::BrightwickGDPR::Reset();
    Brightwick::AppSDK::Services::BrightwickLocalization::Reset();
    BrightwickAdsManager::ResetState();
    Brightwick::AppSDK::Services::Ads::IronSourceAdsManager::ResetState();
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ResetState();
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
