#pragma once
// DailyCalendar: the daily reward calendar as designer data
// (resources/config/rewards/daily_calendar.json, {"$type": "DailyCalendar", "Days": [...]}).
// Reading reports, naming the file and the field, an empty calendar, a negative coin value and
// a skin day whose skin index is below 10; the game runs on what was read.

#include <vector>

#include "platform/resources/record_reader.h"
#include "rewards/daily_reward_entity.h"

namespace Brightwick::Casual::SDK {

struct DailyCalendar {
  std::vector<DailyRewardEntity> Days;
};
YEWFIELD_RECORD(DailyCalendar);

}  // namespace Brightwick::Casual::SDK
