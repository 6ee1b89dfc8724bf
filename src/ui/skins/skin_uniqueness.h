#pragma once
// How a skin is obtained. 32-bit with fixed numbers: the catalogue may store the name or the
// number.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::Casual::SDK {

enum class SkinUniqueness : int32_t {
  Common = 0,         // bought with coins in the skins window
  PrizeMachine = 1,   // won in the prize machine
  SurpriseChest = 2,  // won from chests
  Accumulation = 3,   // won through the accumulation bar
};

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::SkinUniqueness,
                    {{Brightwick::Casual::SDK::SkinUniqueness::Common, "Common"},
                     {Brightwick::Casual::SDK::SkinUniqueness::PrizeMachine, "PrizeMachine"},
                     {Brightwick::Casual::SDK::SkinUniqueness::SurpriseChest, "SurpriseChest"},
                     {Brightwick::Casual::SDK::SkinUniqueness::Accumulation, "Accumulation"}});
