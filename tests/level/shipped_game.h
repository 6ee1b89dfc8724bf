#pragma once
// The shipped main scene as start-up leaves it for the control cohort, at a stored level
// counter, run headless frame by frame.

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "level/level_controller.h"
#include "platform/animation/animator_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/scene_object.h"
#include "platform/store/player_prefs.h"
#include "platform/wall_clock.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/brightwick_settings.h"
#include "services/services_test_support.h"
#include "tools/graveyard_tool_set_controller.h"

namespace Brightwick::Casual::Yewfield {
namespace shipped_test {

using SDK::GameManager;
using Platform::LogLevel;
using Platform::PlayerPrefs;

constexpr double kFrame = 1.0 / 64;

// The main scene as start-up leaves it for the control cohort, at a stored level counter.
class ShippedGame {
 public:
  explicit ShippedGame(const std::filesystem::path& root = YEWFIELD_ASSETS_DIR) {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    services_test::ResetServices();
    Platform::Resources::SetRoot(root);
    engine.System<Platform::AnimatorSystem>().SetResourceRoot(root / "resources");
    Platform::InstallResourceImageLoader();  // as the game does: the faces, stencils and plates read their pictures
    auto settings = Platform::Assets::Load<AppSDK::Services::BrightwickSettings>("config/services/brightwick_settings");
    if (settings && !settings->Cohorts.empty()) AppSDK::Services::BrightwickAbTestManager::ActiveCohort = settings->Cohorts.front();
  }
  ~ShippedGame() {
    services_test::ResetServices();
    Platform::Resources::SetRoot("assets");
  }

  // `dailyClaimed`: today's daily reward is already taken, so the calendar stays shut.
  GameManager& Boot(int counter, bool dailyClaimed = false) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, counter);
    if (dailyClaimed)
      PlayerPrefs::SetString(GameManager::LAST_DAILY_REWARD, GameManager::FormatDailyRewardTime(Platform::WallClock::Now()));
    engine.SetSceneBuilder(Platform::SceneBuilderFromResources());
    engine.LoadScene("main_scene");
    Run(0.5);
    return *GameManager::Instance();
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Tick(kFrame);
  }
  LevelController& Level() { return *GameManager::Instance()->CurrentLevelController.Get(); }
  // The one active level camera, -1 when not exactly one.
  int ActiveCamera() {
    int found = -1;
    const auto& cameras = GameManager::Instance()->LevelCameras;
    for (size_t i = 0; i < cameras.size(); ++i)
      if (cameras[i].Get() && cameras[i]->gameObject().activeSelf()) {
        if (found != -1) return -1;
        found = static_cast<int>(i);
      }
    return found;
  }
  ToolsType CurrentTool() {
    auto* tools = GraveyardToolSetController::Instance().Get();
    return tools ? tools->CurrentTool() : ToolsType::Finish;
  }
  // Errors the level data caused (the level, its stages and its data check).
  std::vector<std::string> LevelErrors() {
    std::vector<std::string> found;
    for (const Platform::LogEntry& e : log.Entries())
      if (e.level >= LogLevel::Error &&
          (e.message.find("Level") != std::string::npos || e.message.find("Stage") != std::string::npos ||
           e.message.find("level") != std::string::npos))
        found.push_back(e.message);
    return found;
  }

  Platform::LogCapture log;
  Platform::Engine engine;
};

}  // namespace shipped_test
}  // namespace Brightwick::Casual::Yewfield
