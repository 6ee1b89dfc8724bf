#pragma once
// The kind of an ad. The numbers are fixed: analytics carries them.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::AppSDK::Services::Ads {

enum class AdsType : int32_t {
  Rewarded = 0,
  Interstitial = 1,
  Banner = 2,
};

}  // namespace Brightwick::AppSDK::Services::Ads

YEWFIELD_ENUM_NAMES(Brightwick::AppSDK::Services::Ads::AdsType,
                    {{Brightwick::AppSDK::Services::Ads::AdsType::Rewarded, "Rewarded"},
                     {Brightwick::AppSDK::Services::Ads::AdsType::Interstitial, "Interstitial"},
                     {Brightwick::AppSDK::Services::Ads::AdsType::Banner, "Banner"}});
