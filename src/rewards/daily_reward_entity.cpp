/*
 * Names the data fields through which a calendar day is read, one per struct member.
 */
#include "rewards/daily_reward_entity.h"

namespace Brightwick::Casual::SDK {

YEWFIELD_RECORD(DailyRewardEntity) {
  record.Field("isSkin", &DailyRewardEntity::isSkin);
  record.Field("Value", &DailyRewardEntity::Value);
  record.Field("AlternativeValue", &DailyRewardEntity::AlternativeValue);
}

}  // namespace Brightwick::Casual::SDK
