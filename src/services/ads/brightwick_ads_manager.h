#pragma once
// BrightwickAdsManager: the one entry point through which the game asks for ads. It decides
// whether an interstitial may be shown at a level change, shows rewarded ads on request and
// reports their completion by invoking the caller's action, shows and hides the banner, and
// routes every request to the provider of the active game configuration, read anew on every
// call. A static class: its state is class-level and lives for the run (never saved).
//
// Interstitial rules, with now = the engine's unscaled time:
//   available  = InterstitialsEnabled, then (Marigrove: the wrapper's own pacing) the time rule;
//   time rule  = before the first shown interstitial: now - _launchTime >  _delayAfterAppLaunch
//                afterwards:                         now - _lastInterstitialShowTime >=
//                                                    _delayAfterLastInterstitialAds;
//   at a level change that passes the time rule the counter goes up by one, and at
//   InterstitialsFrequencyInLevels (or more) the provider is asked to show; only a reported
//   show (OnShowInterstitialAdsSuccess) resets the counter and restarts the time rule from the
//   moment of the dismissal. A level change that fails the time rule is not counted.
//
// While a reward window the player is using is up (the prize machine after a level), the
// interstitials are held: the level change's request waits and is made, with every rule above,
// when the hold is let go, so no ad comes up over the window and takes the taps meant for it.

#include <functional>
#include <memory>

#include "core/common_game_config.h"
#include "services/ads/ads_placement.h"
#include "services/ads/ads_provider.h"
#include "services/ads/ads_type.h"

namespace Brightwick::AppSDK::Services::Ads {

class BrightwickAdsManager {
 public:
  BrightwickAdsManager() = delete;

  static void InterstitialSetup(int delayAfterAppLaunch, int delayAfterLastAds, int maxGamesBetweenInterstitialAds);
  static void GameStart();
  static void CreateFakeEditorAds();
  static bool InterstitialAdsIsAvailable();
  static bool CheckTimeForShowInterstitialAds();
  static void ShowInterstitial();
  // Holds the interstitial requests (true) or lets them go (false): one request made during
  // the hold is made on its release.
  static void HoldInterstitials(bool hold);
  static void OnShowInterstitialAdsSuccess();
  static void InterstitialAdsWasShown(AdsPlacement placement);
  static void RewardedAdsWasShown(AdsPlacement placement);
  static bool RewardedAdsIsAvailable();
  static void ShowRewarded(std::function<void()> OnRewardedShown);
  static void ShowBanner(std::function<void()> callback = {});
  static void HideBanner();
  static void ShowCrossPromo();
  static void HideCrossPromo();
  static void OnApplicationPause(bool pauseStatus);

  // Where the active game configuration comes from: by default the active cohort's. A tool or
  // test may name another; an empty function restores the default. With no configuration the
  // fresh-asset values apply (provider NoAds).
  using ConfigurationSource = std::function<std::shared_ptr<const Casual::SDK::CommonGameConfig>()>;
  static void SetConfigurationSource(ConfigurationSource source);
  // Back to the state of a fresh launch (tests).
  static void ResetState();

 private:
  static const Casual::SDK::CommonGameConfig& Configuration(std::shared_ptr<const Casual::SDK::CommonGameConfig>& hold);
  static AdsProvider CurrentProvider();

  static inline int _delayAfterLastInterstitialAds = 30;  // seconds between one interstitial's end and the next
  static inline int _delayAfterAppLaunch = 30;            // seconds between GameStart and the first interstitial
  static inline float _lastInterstitialShowTime = 0;      // unscaled time of the last reported show
  static inline bool _firstInterstitialDisplayed = false; // never cleared
  static inline float _launchTime = 0;                    // unscaled time of GameStart
  static inline int _interstitialCounter = 0;             // eligible level changes since the last show
  static inline bool _interstitialsHeld = false;          // requests wait (a reward window is up)
  static inline bool _interstitialRequestHeld = false;    // a request waits for the release
};

}  // namespace Brightwick::AppSDK::Services::Ads
