#pragma once
// PlayerController: the player component on each tool skin's object. Its objects carry the tag
// "Player", which pickups and end triggers test for. It counts the tool stages finished in
// the level on screen and turns them into the level's progress.

#include "core/game_manager.h"
#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class PlayerController : public Platform::Component {
 public:
  static constexpr const char* PLAYER_TAG = "Player";

  int CurrentProgressionPoints = 0;  // tool stages finished in the current level

  // Back to the world origin, no stages finished.
  void ResetPlayer();
  // Listener of the game-state event; has no effect.
  void OnStartGameHandler(GameManager::GameState gameState) { (void)gameState; }
  // One more stage finished: the manager's level progress becomes points x 100 / the level's
  // NeededProgression (integer division; 0 when the level needs none).
  void IncreaseProgress();
};

}  // namespace Brightwick::Casual::SDK
