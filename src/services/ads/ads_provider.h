#pragma once
// Which ad network the ads layer routes every request to. The numbers are fixed: configuration
// assets and analytics carry them.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::AppSDK::Services::Ads {

enum class AdsProvider : int32_t {
  NoAds = 0,       // no ad is ever shown
  IronSource = 1,  // the IronSource adapter
  MoPub = 2,       // the MoPub adapter
  Marigrove = 3,   // the publisher wrapper, which paces interstitials itself
};

}  // namespace Brightwick::AppSDK::Services::Ads

YEWFIELD_ENUM_NAMES(Brightwick::AppSDK::Services::Ads::AdsProvider,
                    {{Brightwick::AppSDK::Services::Ads::AdsProvider::NoAds, "NoAds"},
                     {Brightwick::AppSDK::Services::Ads::AdsProvider::IronSource, "IronSource"},
                     {Brightwick::AppSDK::Services::Ads::AdsProvider::MoPub, "MoPub"},
                     {Brightwick::AppSDK::Services::Ads::AdsProvider::Marigrove, "Marigrove"}});
