#include "ui/game_values.h"

namespace Brightwick::Casual::SDK::GameValues {

int CurrentScore() { return 0; }
int BestScore() { return 0; }
int CurrentLevel() { return 0; }
int CurrentProgressionPoints() { return 0; }

}  // namespace Brightwick::Casual::SDK::GameValues
