#pragma once
// How the analytics and ad wrappers see the player's consent: whether consent handling is on
// (the start-up copies the settings' GdprEnabled here) and whether the stored consent is valid
// (the accepted version "gdpr_status", 0 when absent, is at least the target version
// "gdpr_target", 1 when absent). Handling counts as on until the start-up says otherwise, so
// no event is submitted before that decision is known.

namespace Brightwick::AppSDK::Services {

class AnalyticsConsent {
 public:
  AnalyticsConsent() = delete;

  static inline bool GDPREnabled = true;
  // Reads the store each time: an acceptance or a withdrawal is seen at once.
  static bool GetGDPRStatus();
};

}  // namespace Brightwick::AppSDK::Services
