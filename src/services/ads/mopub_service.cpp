/*
 * Forwards static banner calls to the live adapter and consent straight to the ad network of that
 * adapter's engine. Each method tests InstanceExist before it uses Instance, so a call made while
 * no adapter is alive is dropped, not queued.
 */
#include "services/ads/mopub_service.h"

#include "platform/sdk/local_ad_network.h"
#include "services/ads/mopub_ads_manager.h"
#include "services/analytics/analytics_consent.h"

namespace Brightwick::AppSDK::Services::Ads {

void MoPubService::SetConsent(bool consent) {
  if (!AnalyticsConsent::GDPREnabled || !MopubAdsManager::InstanceExist()) return;
  Platform::Sdk::LocalAdNetwork& sdk = Platform::Sdk::LocalAdNetwork::Of(MopubAdsManager::Instance()->engine());
  if (consent) sdk.GrantConsent();
  else sdk.RevokeConsent();
}

void MoPubService::ShowBanner() {
  if (MopubAdsManager::InstanceExist()) MopubAdsManager::Instance()->StopStartBanner(false);
}

void MoPubService::HideBanner() {
  if (MopubAdsManager::InstanceExist()) MopubAdsManager::Instance()->StopStartBanner(true);
}

}  // namespace Brightwick::AppSDK::Services::Ads
