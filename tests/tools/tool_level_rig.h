#pragma once
// The least of a running level for a tool under test: the shipped in-level hints, vibration on a
// recording haptic device, a game manager and a level controller that are never started (a
// finished stage finds no next one: one error), the controller the manager's current level.
// Templates load from the shipped assets while the rig lives.

#include <memory>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/null/null_services.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "ui/game_gui.h"

namespace tool_level_rig {

class ToolLevelRig {
 public:
  ToolLevelRig() {
    using namespace Brightwick::Casual;
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    Platform::Scene& scene = engine.activeScene();
    Platform::SceneObject* guiObject = Platform::Instantiate("ui/game_gui");
    gui = guiObject ? guiObject->GetComponent<Yewfield::GameGUI>() : nullptr;
    engine.System<Platform::HapticsSystem>().SetDevice(haptics);
    Platform::SceneObject::Create("VibrationController", scene)
        .AddComponent<SDK::VibrationController>()
        .Initialize(SDK::VibrationConfig{});
    manager = &Platform::SceneObject::Create("GameManager", scene).AddComponent<SDK::GameManager>();
    manager->SetEnabled(false);
    levelObject = &Platform::SceneObject::Create("Level", scene);
    level = &levelObject->AddComponent<Yewfield::LevelController>();
    level->SetEnabled(false);
    manager->CurrentLevelController = level;
  }
  ~ToolLevelRig() { Platform::Resources::SetRoot("assets"); }
  ToolLevelRig(const ToolLevelRig&) = delete;
  ToolLevelRig& operator=(const ToolLevelRig&) = delete;

  void RunSeconds(double seconds) { engine.Run(static_cast<int>(seconds * 60.0 + 0.5), 1.0 / 60.0); }

  Platform::Engine engine;
  Platform::LogCapture log;
  std::shared_ptr<Platform::NullHapticDevice> haptics = std::make_shared<Platform::NullHapticDevice>();
  Brightwick::Casual::Yewfield::GameGUI* gui = nullptr;
  Brightwick::Casual::SDK::GameManager* manager = nullptr;
  Platform::SceneObject* levelObject = nullptr;
  Brightwick::Casual::Yewfield::LevelController* level = nullptr;
};

}  // namespace tool_level_rig
