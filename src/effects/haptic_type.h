#pragma once
// The pattern the haptics package plays for one vibration.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::Casual::SDK {

enum class HapticType : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::HapticType,
                    {{Brightwick::Casual::SDK::HapticType::Selection, "Selection"},
                     {Brightwick::Casual::SDK::HapticType::Success, "Success"},
                     {Brightwick::Casual::SDK::HapticType::Warning, "Warning"},
                     {Brightwick::Casual::SDK::HapticType::Failure, "Failure"},
                     {Brightwick::Casual::SDK::HapticType::LightImpact, "LightImpact"},
                     {Brightwick::Casual::SDK::HapticType::MediumImpact, "MediumImpact"},
                     {Brightwick::Casual::SDK::HapticType::HeavyImpact, "HeavyImpact"},
                     {Brightwick::Casual::SDK::HapticType::None, "None"}});
