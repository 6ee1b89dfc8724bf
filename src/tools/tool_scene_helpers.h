#pragma once
// What the tool controllers share besides tools/tool_context.h (the hints, the game's state, the
// level): the graveyard's joystick, and switching on a tool's own view among the level cameras.

#include <string_view>

#include "platform/component.h"
#include "platform/ui/dynamic_joystick.h"

namespace Brightwick::Casual::Yewfield {

// The graveyard's on-screen joystick, or null.
Platform::UI::DynamicJoystick* GraveyardJoystick();
// Switches on the object of the game manager's LevelCameras[index]; 0 names none and does
// nothing. An index that names no camera leaves the view as it is, with one error naming
// `owner` (its type as `ownerType`) and the index.
void ActivateLevelCamera(int index, const Platform::Component& owner, std::string_view ownerType);

}  // namespace Brightwick::Casual::Yewfield
