#pragma once
// CommonGameConfig: the economy, ads and interface switches of one cohort. Designer data
// (resources/config/common_game_config.json, {"$type": "CommonGameConfig"}); the values below
// are those of a freshly created asset. The record reader refuses negative counts, costs and
// delays, percentages outside 0..100 and a minimum accumulation step above the maximum; each
// reader of a value says what happens at the edges it uses.

#include "core/config_enums.h"
#include "platform/resources/record_reader.h"
#include "services/ads/ads_provider.h"

namespace Brightwick::Casual::SDK {

struct CommonGameConfig {
  CurrencyTypeEnum GameCurrency = CurrencyTypeEnum::NoCurrency;  // keys features need Keys or CoinsAndKeys
  int CoinsForSmallCoin = 2;                    // small coin collectible
  int CoinsForBigCoin = 20;                     // big coin collectible
  int CoinsForAdsMultiplier = 3;                // level or daily coins × this after a rewarded ad
  int CoinsFromAds = 100;                       // the free-coins rewarded ad
  bool GameHasScore = true;                     // score panel shown
  int ScorePerAction = 1;
  int ScorePerSpecialAction = 5;
  bool GameHasSkins = false;                    // skins button shown
  int SkinCost = 100;                           // price of the first common skin
  int SkinAdditionalCostPerSkinCount = 100;     // added per common skin owned beyond the first
  int SkinMaxCost = 600;                        // price cap of a common skin
  int RateAppAfterLevel = 3;                    // rate-app request at level counter == this + 1
  int MaxKeysCount = 3;                         // cap of stored keys and of keys per level
  int MinimalKeysForShowWindow = 3;             // keys before the prize machine may open
  int RewardedAdsCount = 2;                     // rewarded ads the prize machine offers
  int WeightForSkin = 0;                        // weight of the skin prize in the prize machine
  int MinPercentForAccumulation = 7;            // accumulation step lower bound, percent
  int MaxPercentForAccumulation = 17;           // accumulation step upper bound, inclusive
  bool AdsChestsMechanicEnabled = false;
  int ShowAdsChestsEveryLevels = 3;             // level period of the ads-chests offer
  AppSDK::Services::Ads::AdsProvider CurrentAdsProvider = AppSDK::Services::Ads::AdsProvider::NoAds;
  bool InterstitialsEnabled = true;
  int InterstitialsFrequencyInLevels = 3;       // level period of interstitials
  int DelayInSecondsBeforeFirstInterstitialAd = 30;
  int DelayInSecondsBetweenInterstitialAds = 30;
  LoseAdsMechanicType LoseAdsMechanic = LoseAdsMechanicType::None;
  WinAdsMechanicType WinAdsMechanic = WinAdsMechanicType::None;
  bool UseSecondarySlotForAccumulatedSkins = false;  // accumulated skin goes to the secondary slot
  bool ShowSettingsButton = true;
  bool VibrationSettings = true;                // vibration switch in settings
  bool SoundsSettings = false;                  // sounds switch in settings
  bool MusicSettings = false;                   // music switch in settings
  bool ShowVibrationSwitcher = true;            // stand-alone switch when there is no settings button
  bool RateAppActive = false;
  ProgressTypeEnum GameProgressIndicator = ProgressTypeEnum::None;
  bool EnvironmentPrefabsEnabled = false;       // levels load their environment template
};
YEWFIELD_RECORD(CommonGameConfig);

}  // namespace Brightwick::Casual::SDK
