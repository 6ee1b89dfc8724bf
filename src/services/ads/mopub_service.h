#pragma once
// MoPubService: the static front of the MoPub adapter for the banner and for consent. Each call
// does nothing when no MopubAdsManager instance is alive.

namespace Brightwick::AppSDK::Services::Ads {

class MoPubService {
 public:
  MoPubService() = delete;

  // Grants or revokes the SDK's partner consent, only when consent handling is enabled.
  static void SetConsent(bool consent);
  static void ShowBanner();  // StopStartBanner(false)
  static void HideBanner();  // StopStartBanner(true)
};

}  // namespace Brightwick::AppSDK::Services::Ads
