#pragma once
// What a tool controller reads of the running game: the in-level hints, whether the game is over
// (the main screen, before the start tap) and the current level. Each is null or false while the
// scene lacks it, so a tool under test can stand without them.

#include "core/game_manager.h"
#include "level/level_controller.h"
#include "ui/game_gui.h"

namespace Brightwick::Casual::Yewfield {

inline GameGUI* CurrentGui() { return GameGUI::InstanceExist() ? GameGUI::Instance().Get() : nullptr; }

inline bool GameIsOver() {
  SDK::GameManager* manager = SDK::CurrentGameManager();
  return manager && manager->GameOver;
}

inline LevelController* CurrentLevel() {
  SDK::GameManager* manager = SDK::CurrentGameManager();
  return manager ? manager->CurrentLevelController.Get() : nullptr;
}

}  // namespace Brightwick::Casual::Yewfield
