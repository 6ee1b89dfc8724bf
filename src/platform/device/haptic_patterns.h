#pragma once
// The standard feedback patterns, modelled on the phone feedbacks the game was designed for:
// a selection tick, notification patterns (success, warning, failure) and impacts of three
// weights. They are numbered like the game's haptic types, so the game maps its type to a
// pattern by value; None is the empty pattern.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/device/haptics.h"

namespace Platform {

enum class StandardHaptic : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

struct NamedHapticPattern {
  StandardHaptic kind;
  const char* name;  // as the game spells the type: "MediumImpact"
  HapticPattern pattern;
};

// Every standard pattern; element i is the pattern numbered i.
const std::vector<NamedHapticPattern>& StandardHapticPatterns();
const NamedHapticPattern& StandardHapticPattern(StandardHaptic kind);
// The standard pattern numbered `value`; none outside 0..7.
const NamedHapticPattern* StandardHapticPatternByValue(int value);
std::optional<StandardHaptic> StandardHapticByName(std::string_view name);

}  // namespace Platform
