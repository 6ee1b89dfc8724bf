/*
 * Each getter asks Manager for the live game manager and falls back to 0 without one, so the
 * interface can read values without checking first.
 */
#include "ui/game_values.h"

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK::GameValues {

namespace {

// The live manager, or null with one error per run naming what could not be read.
GameManager* Manager(const char* value) {
  if (GameManager::InstanceExist()) return GameManager::Instance().Get();
  // One flag serves all the getters, so only the first value that fails is named in the log.
  static bool warned = false;
  if (!warned) {
    warned = true;
    Platform::Log::Error(std::string("Interface: no game manager in the scene; ") + value + " reads 0");
  }
  return nullptr;
}

}  // namespace

int CurrentScore() {
  auto* gm = Manager("CurrentScore");
  return gm ? gm->CurrentScore : 0;
}

int BestScore() {
  auto* gm = Manager("BestScore");
  return gm ? gm->BestScore : 0;
}

int CurrentLevel() {
  auto* gm = Manager("CurrentLevel");
  return gm ? gm->CurrentLevel : 0;
}

int CurrentProgressionPoints() {
  auto* gm = Manager("CurrentProgressionPoints");
  // Needs a second check: a manager without a live player controller reads 0 too, but logs
  // nothing.
  if (!gm || !gm->CurrentPlayerController.Alive()) return 0;
  return gm->CurrentPlayerController->CurrentProgressionPoints;
}

}  // namespace Brightwick::Casual::SDK::GameValues
