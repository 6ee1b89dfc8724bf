#pragma once
// CommonGameConfig: the economy, ads and interface switches of one cohort. Designer data; the
// values below are those of a freshly created asset. Nothing is range-checked here: each reader
// says what happens at the edges of the values it uses.

#include "core/config_enums.h"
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

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit&& visit) {
    visit("GameCurrency", self.GameCurrency);
    visit("CoinsForSmallCoin", self.CoinsForSmallCoin);
    visit("CoinsForBigCoin", self.CoinsForBigCoin);
    visit("CoinsForAdsMultiplier", self.CoinsForAdsMultiplier);
    visit("CoinsFromAds", self.CoinsFromAds);
    visit("GameHasScore", self.GameHasScore);
    visit("ScorePerAction", self.ScorePerAction);
    visit("ScorePerSpecialAction", self.ScorePerSpecialAction);
    visit("GameHasSkins", self.GameHasSkins);
    visit("SkinCost", self.SkinCost);
    visit("SkinAdditionalCostPerSkinCount", self.SkinAdditionalCostPerSkinCount);
    visit("SkinMaxCost", self.SkinMaxCost);
    visit("RateAppAfterLevel", self.RateAppAfterLevel);
    visit("MaxKeysCount", self.MaxKeysCount);
    visit("MinimalKeysForShowWindow", self.MinimalKeysForShowWindow);
    visit("RewardedAdsCount", self.RewardedAdsCount);
    visit("WeightForSkin", self.WeightForSkin);
    visit("MinPercentForAccumulation", self.MinPercentForAccumulation);
    visit("MaxPercentForAccumulation", self.MaxPercentForAccumulation);
    visit("AdsChestsMechanicEnabled", self.AdsChestsMechanicEnabled);
    visit("ShowAdsChestsEveryLevels", self.ShowAdsChestsEveryLevels);
    visit("CurrentAdsProvider", self.CurrentAdsProvider);
    visit("InterstitialsEnabled", self.InterstitialsEnabled);
    visit("InterstitialsFrequencyInLevels", self.InterstitialsFrequencyInLevels);
    visit("DelayInSecondsBeforeFirstInterstitialAd", self.DelayInSecondsBeforeFirstInterstitialAd);
    visit("DelayInSecondsBetweenInterstitialAds", self.DelayInSecondsBetweenInterstitialAds);
    visit("LoseAdsMechanic", self.LoseAdsMechanic);
    visit("WinAdsMechanic", self.WinAdsMechanic);
    visit("UseSecondarySlotForAccumulatedSkins", self.UseSecondarySlotForAccumulatedSkins);
    visit("ShowSettingsButton", self.ShowSettingsButton);
    visit("VibrationSettings", self.VibrationSettings);
    visit("SoundsSettings", self.SoundsSettings);
    visit("MusicSettings", self.MusicSettings);
    visit("ShowVibrationSwitcher", self.ShowVibrationSwitcher);
    visit("RateAppActive", self.RateAppActive);
    visit("GameProgressIndicator", self.GameProgressIndicator);
    visit("EnvironmentPrefabsEnabled", self.EnvironmentPrefabsEnabled);
  }
};

}  // namespace Brightwick::Casual::SDK
