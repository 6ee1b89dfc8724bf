#pragma once
// The key vocabulary of the localization files. The consent window formats the two GDPR texts
// with one "{0}"; every other key reaches the code through a label entry's LocalizationKey.

namespace Brightwick::AppSDK::Services {

struct LocalizationKeys {
  static constexpr const char* LEVEL = "level";
  static constexpr const char* TAP_AND_HOLD = "tap_and_hold";
  static constexpr const char* TAP = "tap";
  static constexpr const char* BEST_SCORE_FORMAT = "best";
  static constexpr const char* LEVEL_PASSED_FORMAT = "cleared";
  static constexpr const char* LEVEL_PERCENT_FORMAT = "percent_completed";
  static constexpr const char* REWARD_TEXT_FORMAT = "reward_text_format";
  static constexpr const char* GDPR_TITLE_FORMAT = "gdpr_title_text";
  static constexpr const char* GDPR_UPPER_TEXT_FORMAT = "gdpr_upper_text";
};

}  // namespace Brightwick::AppSDK::Services
