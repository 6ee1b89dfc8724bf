#pragma once
// The pattern the haptics package plays for one vibration: the platform's enumeration of the
// standard patterns, under the game's name. Values, names and numbers are defined once, there.

#include "platform/device/haptic_patterns.h"

namespace Brightwick::Casual::SDK {

using HapticType = Platform::HapticType;

}  // namespace Brightwick::Casual::SDK
