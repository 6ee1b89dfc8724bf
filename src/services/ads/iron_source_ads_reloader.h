#pragma once
// IronSourceAdsReloader: the IronSource adapter's retry timers, kept across scene changes.
// BannerRetry / InterstitialRetry wait the adapter's retry frequency (game time) and then, unless
// that kind's plugin failed, ask the adapter to load again (which, the adapter being inert,
// does nothing).

#include "platform/component.h"

namespace Brightwick::AppSDK::Services::Ads {

class IronSourceAdsReloader : public Platform::Component {
 public:
  void Awake() override;
  void BannerRetry();
  void InterstitialRetry();

 private:
  Platform::Task BannerRetryTask();
  Platform::Task InterstitialRetryTask();
};

}  // namespace Brightwick::AppSDK::Services::Ads
