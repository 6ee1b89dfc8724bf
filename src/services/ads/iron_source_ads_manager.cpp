/*
 * Empty bodies for the adapter's requests, plus a reset of its static fields. The actions handed
 * to the show calls are never invoked, so a caller gets no report and its follow-up steps do not
 * run.
 */
#include "services/ads/iron_source_ads_manager.h"

namespace Brightwick::AppSDK::Services::Ads {

// Inert: these exist for their callers and do nothing.
void IronSourceAdsManager::InitializeService(const std::string&, bool, float, float, bool) {}
void IronSourceAdsManager::SetConsent(bool) {}
void IronSourceAdsManager::StopStartBanner(bool) {}
void IronSourceAdsManager::ShowInterstitial(const std::function<void()>&) {}
void IronSourceAdsManager::ShowRewarded(const std::function<void()>&) {}
void IronSourceAdsManager::ApplicationOnPaused(bool) {}
void IronSourceAdsManager::LoadBanner() {}
void IronSourceAdsManager::LoadInterstitial() {}

// Also drops the listeners of both events, so subscribers have to register again afterwards.
void IronSourceAdsManager::ResetState() {
  DebugEnabled = false;
  BannerReady = false;
  WaitingForRewardedShown = false;
  OnRewardedShownCallback.RemoveAllListeners();
  OnInterstitialShownCallback.RemoveAllListeners();
  Initialized = false;
  InterstitialPluginFailed = false;
  RewardedPluginFailed = false;
  BannerPluginFailed = false;
  BannerRetryFrequency = 0;
  InterstitialRetryFrequency = 0;
  _adsReloader = nullptr;
}

}  // namespace Brightwick::AppSDK::Services::Ads
