#pragma once
// The two outcomes of a rewarded request. Completion is reported by invoking the caller's
// action and unavailability by not invoking it; the names exist for callers that record the
// outcome.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::AppSDK::Services::Ads {

enum class AdsStatus : int32_t {
  Complete = 0,
  NotAvailable = 1,
};

}  // namespace Brightwick::AppSDK::Services::Ads

YEWFIELD_ENUM_NAMES(Brightwick::AppSDK::Services::Ads::AdsStatus,
                    {{Brightwick::AppSDK::Services::Ads::AdsStatus::Complete, "Complete"},
                     {Brightwick::AppSDK::Services::Ads::AdsStatus::NotAvailable, "NotAvailable"}});
