#pragma once
// How a level ended, as analytics reports it. `leave`: the player left the game (reported on
// every application pause and resume). The numbers are fixed.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::AppSDK::Services {

enum class LevelResult : int32_t {
  win = 0,
  lose = 1,
  leave = 2,
};

}  // namespace Brightwick::AppSDK::Services

YEWFIELD_ENUM_NAMES(Brightwick::AppSDK::Services::LevelResult,
                    {{Brightwick::AppSDK::Services::LevelResult::win, "win"},
                     {Brightwick::AppSDK::Services::LevelResult::lose, "lose"},
                     {Brightwick::AppSDK::Services::LevelResult::leave, "leave"}});
