/*
 * Counts finished stages and passes the count to the game manager as a percentage of what the
 * current level needs.
 */
#include "core/player_controller.h"

#include "level/level_controller.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void PlayerController::ResetPlayer() {
  transform().SetPosition(glm::vec3(0.0f));
  CurrentProgressionPoints = 0;
}

void PlayerController::IncreaseProgress() {
  CurrentProgressionPoints += 1;
  GameManager* manager = GameManager::Instance().Get();
  // The point is already counted here; without a manager only the report is skipped.
  if (!manager) return;
  Yewfield::LevelController* level = manager->CurrentLevelController.Get();
  int needed = level ? level->NeededProgression : 0;
  // Multiplying before dividing keeps the fraction: 2 of 3 points gives 200 / 3 = 66.
  manager->UpdateLevelProgress(needed == 0 ? 0 : CurrentProgressionPoints * 100 / needed);
}

YEWFIELD_REGISTER_COMPONENT(PlayerController) {
  type.Field("CurrentProgressionPoints", &PlayerController::CurrentProgressionPoints);
  type.Method("ResetPlayer", &PlayerController::ResetPlayer);
  type.Method("IncreaseProgress", &PlayerController::IncreaseProgress);
}

}  // namespace Brightwick::Casual::SDK
