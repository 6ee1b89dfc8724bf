#pragma once
// The standard feedback patterns, modelled on the phone feedbacks the game was designed for:
// a selection tick, notification patterns (success, warning, failure) and impacts of three
// weights; None is the empty pattern. HapticType is the one enumeration of them: the
// game's HapticType (effects/haptic_type.h) is this type under the game's name, and designer
// data names a value by its pattern's name ("MediumImpact") or its number.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/device/haptics.h"
#include "platform/field_codec.h"

namespace Platform {

enum class HapticType : int {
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
  HapticType kind;
  const char* name;  // as the game spells the type: "MediumImpact"
  HapticPattern pattern;
};

// Every standard pattern; element i is the pattern numbered i.
const std::vector<NamedHapticPattern>& StandardHapticPatterns();
const NamedHapticPattern& StandardHapticPattern(HapticType kind);
// The standard pattern numbered `value`; none outside 0..7.
const NamedHapticPattern* StandardHapticPatternByValue(int value);
std::optional<HapticType> StandardHapticByName(std::string_view name);

// Names for reading and writing the enumeration as a field: the pattern table's names.
template <>
struct EnumNames<HapticType> {
  static constexpr bool kNamed = true;
  static const std::vector<std::pair<HapticType, const char*>>& Values();
};

}  // namespace Platform
