#pragma once
// Where in the game an ad is shown. The numbers are fixed (analytics and configuration carry
// them) and the names are sent to analytics exactly as spelled here.

#include <cstdint>

#include "platform/field_codec.h"

namespace Brightwick::AppSDK::Services::Ads {

enum class AdsPlacement : int32_t {
  none = 0,            // no particular place
  after_level = 1,     // interstitial at a level change
  skip_or_revive = 2,  // rewarded: skip a level or revive after a loss
  coins = 3,           // rewarded: free coins
  add_coins = 4,       // rewarded: multiplied level reward
  color = 5,           // rewarded: unlock a tool colour
  keys = 6,            // rewarded: refill of prize-machine keys
  ads_chests = 7,      // rewarded: open the ads chest
  skin = 8,            // rewarded: take the accumulated skin
};

}  // namespace Brightwick::AppSDK::Services::Ads

YEWFIELD_ENUM_NAMES(Brightwick::AppSDK::Services::Ads::AdsPlacement,
                    {{Brightwick::AppSDK::Services::Ads::AdsPlacement::none, "none"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::after_level, "after_level"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::skip_or_revive, "skip_or_revive"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::coins, "coins"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::add_coins, "add_coins"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::color, "color"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::keys, "keys"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::ads_chests, "ads_chests"},
                     {Brightwick::AppSDK::Services::Ads::AdsPlacement::skin, "skin"}});
