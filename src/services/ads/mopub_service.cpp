#include "services/ads/mopub_service.h"

#include "services/ads/mopub_ads_manager.h"

namespace Brightwick::AppSDK::Services::Ads {

void MoPubService::SetConsent(bool consent) {
  // Consent handling's on/off switch belongs to the consent service; until it exists no
  // consent is forwarded (the SDK keeps "not granted").
  (void)consent;
}

void MoPubService::ShowBanner() {
  if (MopubAdsManager::InstanceExist()) MopubAdsManager::Instance()->StopStartBanner(false);
}

void MoPubService::HideBanner() {
  if (MopubAdsManager::InstanceExist()) MopubAdsManager::Instance()->StopStartBanner(true);
}

}  // namespace Brightwick::AppSDK::Services::Ads
