#pragma once
// DailyRewardEntity: one day of the daily reward calendar (GameManager::DailyRewards, set in
// the main scene). A skin day gives skin `Value` on the first pass through the calendar and
// `AlternativeValue` coins on later passes; any other day gives `Value` coins.

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct DailyRewardEntity {
  bool isSkin = false;       // a skin day
  int Value = 0;             // coins, or the skin index on a skin day
  int AlternativeValue = 0;  // coins of a skin day after the first pass
};
YEWFIELD_RECORD(DailyRewardEntity);

}  // namespace Brightwick::Casual::SDK
