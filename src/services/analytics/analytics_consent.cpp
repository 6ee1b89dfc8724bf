/*
 * Judges consent by comparing two stored versions: raising the target to 2 invalidates an
 * acceptance of version 1.
 */
#include "services/analytics/analytics_consent.h"

#include "platform/store/player_prefs.h"

namespace Brightwick::AppSDK::Services {

bool AnalyticsConsent::GetGDPRStatus() {
  int target = Platform::PlayerPrefs::HasKey("gdpr_target") ? Platform::PlayerPrefs::GetInt("gdpr_target") : 1;
  return Platform::PlayerPrefs::GetInt("gdpr_status", 0) >= target;
}

}  // namespace Brightwick::AppSDK::Services
