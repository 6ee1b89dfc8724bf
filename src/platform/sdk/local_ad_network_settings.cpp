/*
 * Checks the numeric settings of the local ad network and lists the fields by which its record is
 * read. Sanitize passes each time and fill rate to Clamp, which repairs the value in place and
 * logs what it did. Colours and texts are taken as they are.
 */
#include "platform/sdk/local_ad_network_settings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log.h"

namespace Platform::Sdk {
namespace {

// Leaves a finite value within lo..hi alone, bounds included. Otherwise it logs the old value with
// the replacement and stores the replacement: for 0..1, 1.5 becomes 1 and -0.2 becomes 0.
void Clamp(const std::string& file, const char* field, float& value, float lo, float hi) {
  if (std::isfinite(value) && value >= lo && value <= hi) return;
  // NaN and the infinities go to lo, not to the nearest bound, so an infinite latency becomes 0
  // even though hi is INFINITY there.
  const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  // With no upper bound, the message names only the lower one.
  const std::string range = std::isinf(hi) ? fmt::format("below {}", lo) : fmt::format("outside {}..{}", lo, hi);
  Log::Error(fmt::format("{}: /{}: LocalAdNetworkSettings field \"{}\" is {}, {}; using {}", file, field, field, value,
                         range, fixed));
  value = fixed;
}

}  // namespace

// Running it again on repaired values logs nothing, since they now lie within their ranges.
void LocalAdNetworkSettings::Sanitize(const std::string& file) {
  Clamp(file, "InitializeLatencySeconds", InitializeLatencySeconds, 0, INFINITY);
  Clamp(file, "LoadLatencySeconds", LoadLatencySeconds, 0, INFINITY);
  Clamp(file, "LoadLatencyJitterSeconds", LoadLatencyJitterSeconds, 0, INFINITY);
  Clamp(file, "InterstitialFillRate", InterstitialFillRate, 0, 1);
  Clamp(file, "RewardedFillRate", RewardedFillRate, 0, 1);
  Clamp(file, "BannerFillRate", BannerFillRate, 0, 1);
  Clamp(file, "InterstitialCountdownSeconds", InterstitialCountdownSeconds, 0, INFINITY);
  Clamp(file, "RewardedCountdownSeconds", RewardedCountdownSeconds, 0, INFINITY);
}

// Clamp calls in Sanitize repeat these names as plain strings for the log, so a renamed field has
// to change in both places.
YEWFIELD_RECORD(LocalAdNetworkSettings) {
  using S = LocalAdNetworkSettings;
  record.Field("InitializeLatencySeconds", &S::InitializeLatencySeconds);
  record.Field("LoadLatencySeconds", &S::LoadLatencySeconds);
  record.Field("LoadLatencyJitterSeconds", &S::LoadLatencyJitterSeconds);
  record.Field("InterstitialFillRate", &S::InterstitialFillRate);
  record.Field("RewardedFillRate", &S::RewardedFillRate);
  record.Field("BannerFillRate", &S::BannerFillRate);
  record.Field("FailureTexts", &S::FailureTexts);
  record.Field("InterstitialCountdownSeconds", &S::InterstitialCountdownSeconds);
  record.Field("RewardedCountdownSeconds", &S::RewardedCountdownSeconds);
  record.Field("PanelColor", &S::PanelColor);
  record.Field("CardColor", &S::CardColor);
  record.Field("BarColor", &S::BarColor);
  record.Field("TextColor", &S::TextColor);
  record.Field("CloseButtonColor", &S::CloseButtonColor);
  record.Field("CloseTextColor", &S::CloseTextColor);
  record.Field("BannerStripColor", &S::BannerStripColor);
  record.Field("BannerColor", &S::BannerColor);
  record.Field("BannerTextColor", &S::BannerTextColor);
  record.Field("TitleText", &S::TitleText);
  record.Field("InterstitialSubtitleText", &S::InterstitialSubtitleText);
  record.Field("RewardedSubtitleText", &S::RewardedSubtitleText);
  record.Field("InterstitialCountdownText", &S::InterstitialCountdownText);
  record.Field("RewardedCountdownText", &S::RewardedCountdownText);
  record.Field("InterstitialFinishedText", &S::InterstitialFinishedText);
  record.Field("RewardedFinishedText", &S::RewardedFinishedText);
  record.Field("CloseButtonText", &S::CloseButtonText);
  record.Field("BannerText", &S::BannerText);
}

}  // namespace Platform::Sdk
