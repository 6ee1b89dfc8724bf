#pragma once
// The game manager's numbers the interface draws, read in one place. Without a live game
// manager every value reads 0 (the interface then draws a fresh game), logged once per run.

namespace Brightwick::Casual::SDK::GameValues {

int CurrentScore();
int BestScore();
int CurrentLevel();
int CurrentProgressionPoints();  // of the current player controller

}  // namespace Brightwick::Casual::SDK::GameValues
