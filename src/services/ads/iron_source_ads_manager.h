#pragma once
// IronSourceAdsManager: the IronSource adapter. It has the shape of the working adapter so the
// ads manager and the start-up can call it, but it is inert: nothing is shown, nothing loads,
// every readiness query answers false, and nothing sets Initialized. A working integration
// can be supplied behind the same operations.

#include <functional>
#include <string>

#include "platform/event.h"
#include "platform/object.h"

namespace Brightwick::AppSDK::Services::Ads {

class IronSourceAdsReloader;

class IronSourceAdsManager {
 public:
  IronSourceAdsManager() = delete;

  static constexpr const char* ADSRELOADER_OBJECT_NAME = "AdsReloader";

  static inline bool DebugEnabled = false;
  static inline bool BannerReady = false;             // plain property
  static inline bool WaitingForRewardedShown = false;
  static inline Platform::Event<> OnRewardedShownCallback;
  static inline Platform::Event<> OnInterstitialShownCallback;
  static inline bool Initialized = false;             // plain property; nothing sets it
  static inline bool InterstitialPluginFailed = false;
  static inline bool RewardedPluginFailed = false;
  static inline bool BannerPluginFailed = false;
  static inline float BannerRetryFrequency = 0;       // plain property
  static inline float InterstitialRetryFrequency = 0; // plain property

  static void InitializeService(const std::string& appKey, bool isDebug, float bannerRetryFrequency,
                                float interstitialRetryFrequency, bool preloaderSceneEnabled);
  static void SetConsent(bool status);
  static void StopStartBanner(bool stop);
  static void ShowInterstitial(const std::function<void()>& OnInterstitialShown);
  static void ShowRewarded(const std::function<void()>& OnRewardedShown);
  static void ApplicationOnPaused(bool onPaused);
  static bool InterstitialReady() { return false; }
  static bool RewardedReady() { return false; }
  static bool GetInterstitialStatus() { return false; }
  static bool GetRewardedStatus() { return false; }
  static void LoadBanner();
  static void LoadInterstitial();
  static bool NeedPreloadAds() { return true; }

  // Back to the state of a fresh launch (tests).
  static void ResetState();

 private:
  static inline Platform::Ref<IronSourceAdsReloader> _adsReloader;
};

}  // namespace Brightwick::AppSDK::Services::Ads
