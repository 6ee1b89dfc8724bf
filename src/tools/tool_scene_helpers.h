#pragma once
// Look-ups the tool controllers share: the level being played, the in-level hints, the
// graveyard's joystick, and switching on a tool's own view among the level cameras.

#include <string_view>

#include "platform/component.h"
#include "platform/ui/dynamic_joystick.h"

namespace Brightwick::Casual::Yewfield {

class GameGUI;
class LevelController;

// The game manager's current level, or null (no manager, no level).
LevelController* CurrentLevelController();
// The scene's in-level hints, or null.
GameGUI* CurrentGameGui();
// The graveyard's on-screen joystick, or null.
Platform::UI::DynamicJoystick* GraveyardJoystick();
// Switches on the object of the game manager's LevelCameras[index]; 0 names none and does
// nothing. An index that names no camera leaves the view as it is, with one error naming
// `owner` (its type as `ownerType`) and the index.
void ActivateLevelCamera(int index, const Platform::Component& owner, std::string_view ownerType);

}  // namespace Brightwick::Casual::Yewfield
