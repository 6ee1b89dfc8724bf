#pragma once
// The end-of-level windows in a small game: the shipped interface canvas, catalogue and
// animators (seen through a scratch data root that links every shipped folder), two tiny
// level templates in a level list, a game configuration the test writes, the active cohort
// naming them, the game manager (its own start-up never runs; it takes the cohort and the
// test sets the profile), a skins controller, and the local ad network behind the MoPub
// adapter, filling every rewarded request or none. Screen 1080x1920.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "gui_world.h"
#include "platform/resources/resources.h"
#include "platform/sdk/local_ad_network.h"
#include "rewards/ads_chests_controller.h"
#include "rewards/prize_machine_controller.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/ads/mopub_ads_manager.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/services_test_support.h"
#include "ui/skins/skins_controller.h"

namespace gui_test {

// A data root whose every shipped folder is a link to the real one, plus files of the test's
// own under "win_lose_test/". Set before anything loads, restored after.
class LinkedDataRoot {
 public:
  LinkedDataRoot() : _saved(Platform::Resources::Root()) {
    namespace fs = std::filesystem;
    _root = services_test::UniqueTempDir("yewfield_win_lose_");
    fs::path shipped = YEWFIELD_ASSETS_DIR;
    fs::create_directories(_root / "resources" / "win_lose_test");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
      if (e.path().filename() != "resources") fs::create_symlink(e.path(), _root / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "resources"))
      fs::create_symlink(e.path(), _root / "resources" / e.path().filename());
    Platform::Resources::SetRoot(_root);
  }
  ~LinkedDataRoot() {
    Platform::Resources::SetRoot(_saved);
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(_root / "resources" / "win_lose_test" / (name + ".json")) << text;
    Platform::Resources::ClearCache();
  }

 private:
  std::filesystem::path _saved;
  std::filesystem::path _root;
};

class WinLoseWorld {
 public:
  // `config`: members of the game configuration's JSON object (no braces); `videos`: whether
  // the ad network fills rewarded requests.
  WinLoseWorld(const std::string& config, bool videos) {
    data.Write("level_a", R"({"name": "Level A", "components": [{"type": "LevelController", "NeededProgression": 2}]})");
    data.Write("level_b", R"({"name": "Level B", "components": [{"type": "LevelController", "NeededProgression": 3}]})");
    data.Write("levels", R"({"$type": "LevelsPreset", "UseResourcesLoading": true,
                             "Levels": ["win_lose_test/level_a", "win_lose_test/level_b"]})");
    std::string currency = config.find("GameCurrency") == std::string::npos ? ", \"GameCurrency\": \"Coins\"" : "";
    data.Write("config", "{\"$type\": \"CommonGameConfig\"" + currency + (config.empty() ? "" : ", " + config) + "}");
    Brightwick::AppSDK::Services::CohortData cohort;
    cohort.CohortName = "Control";
    cohort.MainPreset = decltype(cohort.MainPreset)("win_lose_test/config");
    cohort.LevelsPreset = decltype(cohort.LevelsPreset)("win_lose_test/levels");
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = cohort;
    Brightwick::AppSDK::Services::Ads::IronSourceAdsManager::ResetState();

    world = std::make_unique<GuiWorld>();
    Platform::Engine& engine = world->engine;
    Platform::Sdk::LocalAdNetworkSettings settings;
    settings.InitializeLatencySeconds = 0;
    settings.LoadLatencySeconds = 0.25f;
    settings.InterstitialCountdownSeconds = 1;
    settings.RewardedCountdownSeconds = 2;
    settings.RewardedFillRate = videos ? 1.0f : 0.0f;
    settings.InterstitialFillRate = 0;
    Platform::Sdk::LocalAdNetwork::Of(engine).SetSettings(settings);
    SceneObject& ads = SceneObject::Create("MopubAdsManager", engine.activeScene());
    auto& mopub = ads.AddComponent<Brightwick::AppSDK::Services::Ads::MopubAdsManager>();
    mopub.InterstitialAdUnitsAndroid = {"interstitial_unit"};
    mopub.RewardedAdUnitsAndroid = {"rewarded_unit"};
    mopub.BannerAdUnitAndroid = "banner_unit";
    mopub.ShowBanner = false;

    SceneObject& playerRoot = SceneObject::Create("PlayerRoot", engine.activeScene());
    SceneObject& skinsObject = SceneObject::Create("SkinsController", engine.activeScene());
    skinsObject.SetActive(false);
    skins = &skinsObject.AddComponent<Brightwick::Casual::SDK::SkinsController>();
    skins->PlayerRootObj = &playerRoot.transform();
    skins->SkinsPreset = Platform::AssetRef<Brightwick::Casual::SDK::SkinsConfigurationPreset>(
        "config/skins/skins_configuration_preset");
    skinsObject.SetActive(true);

    manager().LevelProxy = &SceneObject::Create("LevelProxy", engine.activeScene());
    manager().InitializeGameProfile({});
    manager().Gui = world->gui;
    config_ = manager().ActiveConfig();
    gui().InitializeGui(config_, 1);
    Seconds(1);  // the ad SDK started and (with videos) the first rewarded video loaded
  }

  GameManager& manager() { return *world->manager; }
  GuiController& gui() { return *world->gui; }

  void Seconds(double seconds) { world->Tick(static_cast<int>(seconds * 60 + 0.5)); }
  // A tap on the middle of an object of the canvas, as a player's finger, and a few frames
  // for what it starts (the go-on step runs a frame after the tap).
  void Tap(const std::string& path) {
    world->Click(world->CentreOf(path));
    Seconds(0.1);
  }

  // The state of the animator at a path of the canvas, or "hidden" when its object is off.
  std::string State(const std::string& path) {
    SceneObject& o = world->Find(path);
    if (!o.activeInHierarchy()) return "hidden";
    return o.GetComponent<Platform::Animator>()->CurrentStateName();
  }
  bool Interactable(const std::string& path) {
    return world->Find(path).GetComponent<Platform::UI::Button>()->interactable;
  }
  // Levels prepared since the log capture began ("Level index: n" lines).
  int LevelsPrepared() { return world->log.Count(Platform::LogLevel::Info, "Level index: "); }

  // The prize machine and the ads chests, without their windows (a visit then ends at once).
  void AddRewards() {
    SceneObject& o = SceneObject::Create("Rewards", world->engine.activeScene());
    o.AddComponent<Brightwick::Casual::SDK::PrizeMachineController>();
    o.AddComponent<Brightwick::Casual::SDK::AdsChestsController>();
  }

  // The level ends as the scene would end it: play started, coins collected, play over.
  void PlayLevel(int collectedCoins) {
    gui().StartGame();
    manager().CurrentCoinsCollected = collectedCoins;
  }

  LinkedDataRoot data;  // first: everything below loads through it
  std::unique_ptr<GuiWorld> world;
  Brightwick::Casual::SDK::SkinsController* skins = nullptr;
  size_t ownedBefore = 1;  // skins owned when the level ended

 private:
  CommonGameConfig config_;
};

}  // namespace gui_test
