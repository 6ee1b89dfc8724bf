/*
 * Turns two plain calls into delayed load requests: each public retry starts a coroutine that
 * waits its ad kind's frequency, checks that kind's failure flag and then calls the static loader.
 * The object keeps no state of its own, so overlapping calls run separate waits and may each load.
 */
#include "services/ads/iron_source_ads_reloader.h"

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "services/ads/iron_source_ads_manager.h"

namespace Brightwick::AppSDK::Services::Ads {

void IronSourceAdsReloader::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void IronSourceAdsReloader::BannerRetry() { StartTask(BannerRetryTask()); }
void IronSourceAdsReloader::InterstitialRetry() { StartTask(InterstitialRetryTask()); }

Platform::Task IronSourceAdsReloader::BannerRetryTask() {
  co_await Platform::WaitSeconds(IronSourceAdsManager::BannerRetryFrequency);
  // Read after the wait, so a failure recorded during the delay still cancels this load.
  if (!IronSourceAdsManager::BannerPluginFailed) IronSourceAdsManager::LoadBanner();
}

Platform::Task IronSourceAdsReloader::InterstitialRetryTask() {
  co_await Platform::WaitSeconds(IronSourceAdsManager::InterstitialRetryFrequency);
  if (!IronSourceAdsManager::InterstitialPluginFailed) IronSourceAdsManager::LoadInterstitial();
}

YEWFIELD_REGISTER_COMPONENT(IronSourceAdsReloader) {
  type.Method("BannerRetry", &IronSourceAdsReloader::BannerRetry);
  type.Method("InterstitialRetry", &IronSourceAdsReloader::InterstitialRetry);
}

}  // namespace Brightwick::AppSDK::Services::Ads
