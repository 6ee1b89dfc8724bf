#pragma once
// A small game scene for the game manager's tests: a scratch data root with three level
// templates ("Level A" needs the default progression, "Level B" 3, "Level C" 4), a level list
// of the three, a game configuration the test writes, the active cohort naming them, a level
// proxy and the manager itself. Boot() runs the manager's first frame (its start-up); the
// store can be filled before. Analytics can be switched on to read the AppMetrica outbox.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "level/level_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/sdk/app_metrica_sdk.h"
#include "platform/store/player_prefs.h"
#include "platform/transform.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/services_test_support.h"
#include "ui/gui_controller.h"

namespace game_test {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::SDK::GuiController;
using Brightwick::Casual::SDK::PlayerController;
using Platform::PlayerPrefs;
using Platform::SceneObject;
using GameState = GameManager::GameState;

inline constexpr double kFrame = 1.0 / 64;  // exact in binary: game time adds up without drift

class GameWorld {
 public:
  // `config`: the fields of the game configuration (a JSON object's members, no braces).
  explicit GameWorld(const std::string& config = "") {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    services_test::ResetServices();
    ResetAds();
    data.Write("levels/a", R"({"name": "Level A", "components": [{"type": "LevelController"}]})");
    data.Write("levels/b", R"({"name": "Level B", "components": [{"type": "LevelController", "NeededProgression": 3}]})");
    data.Write("levels/c", R"({"name": "Level C", "components": [{"type": "LevelController", "NeededProgression": 4}]})");
    data.Write("config/levels",
               R"({"$type": "LevelsPreset", "UseResourcesLoading": true, "Levels": ["levels/a", "levels/b", "levels/c"]})");
    WriteConfig(config);
    Brightwick::AppSDK::Services::CohortData cohort;
    cohort.CohortName = "Control";
    cohort.MainPreset = decltype(cohort.MainPreset)("config/cfg");
    cohort.LevelsPreset = decltype(cohort.LevelsPreset)("config/levels");
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = cohort;
    proxy = &SceneObject::Create("LevelProxy", engine.activeScene());
  }
  ~GameWorld() {
    ResetAds();
    services_test::ResetServices();
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  static void ResetAds() {
    Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::ResetState();
    Brightwick::AppSDK::Services::Ads::IronSourceAdsManager::ResetState();
  }

  void WriteConfig(const std::string& fields) {
    data.Write("config/cfg", "{\"$type\": \"CommonGameConfig\"" + (fields.empty() ? "" : ", " + fields) + "}");
  }

  // AppMetrica on, so level starts and ends land in its outbox.
  void EnableAnalytics() { Platform::Sdk::AppMetricaSdk::Current().Activate(true); }

  // An interface controller without any windows, so the manager's calls into it can be seen.
  GuiController& AddGui() {
    SceneObject& o = SceneObject::Create("Gui", engine.activeScene());
    return o.AddComponent<GuiController>();
  }

  // Adds the manager and runs its first frame.
  GameManager& Boot() {
    SceneObject& o = SceneObject::Create("GameManager", engine.activeScene());
    manager = &o.AddComponent<GameManager>();
    manager->LevelProxy = proxy;
    engine.Tick(kFrame);
    return *manager;
  }
  // A second launch on the same store: the old manager goes, a new one starts.
  GameManager& Reboot() {
    engine.Destroy(manager->gameObject());
    if (SceneObject* level = manager->CurrentLevelGO.Get()) engine.Destroy(*level);
    engine.Tick(kFrame);
    return Boot();
  }

  // A player object the manager takes as the equipped skin's player.
  PlayerController& GivePlayer() {
    SceneObject& o = SceneObject::Create("Player", engine.activeScene());
    o.SetTag(PlayerController::PLAYER_TAG);
    PlayerController& player = o.AddComponent<PlayerController>();
    manager->SwitchCurrentSkin(manager->CurrentSkin, &player);
    return player;
  }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Tick(kFrame);
  }

  // "event {params}" of each AppMetrica outbox line.
  std::vector<std::string> Metrica() {
    std::vector<std::string> events;
    for (const std::string& line : Platform::Sdk::AppMetricaSdk::Current().outbox().Lines()) {
      nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
      events.push_back(json["event"].get<std::string>() + " " + json["params"].dump());
    }
    return events;
  }

  std::string LevelOnScreen() const {
    SceneObject* level = manager ? manager->CurrentLevelGO.Get() : nullptr;
    return level ? level->name() : "";
  }

  services_test::ScratchDataRoot data;
  Platform::Engine engine;
  SceneObject* proxy = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace game_test
