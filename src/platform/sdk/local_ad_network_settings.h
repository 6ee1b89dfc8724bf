#pragma once
// LocalAdNetworkSettings: how the local ad network behaves: how long it takes to start and to
// answer a request, how often a request fills, the texts a failed request gives, and the look
// and texts of its full-screen overlay and banner. A designer record, read through
// Assets::Load from "config/services/local_ad_network" (LocalAdNetwork::kSettingsPath).
//
// Out-of-range values (a fill rate outside 0..1, a negative time) are reported once, naming
// the file and the field, and clamped by Sanitize(); a missing or unreadable file leaves every
// value as below.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/resources/record_reader.h"

namespace Platform::Sdk {

struct LocalAdNetworkSettings {
  float InitializeLatencySeconds = 0.2f;   // InitializeSdk -> initialized event
  float LoadLatencySeconds = 0.5f;         // a request -> its loaded or failed event
  float LoadLatencyJitterSeconds = 0.0f;   // up to this much more, drawn from the engine's Random
  float InterstitialFillRate = 1.0f;       // share of interstitial requests that load, 0..1
  float RewardedFillRate = 1.0f;
  float BannerFillRate = 1.0f;
  std::vector<std::string> FailureTexts{"No fill", "Network error", "Request timed out"};
  float InterstitialCountdownSeconds = 5.0f;  // headless: the overlay closes itself then
  float RewardedCountdownSeconds = 10.0f;     // the reward is earned only once this has run out

  // Overlay and banner look (sizes in density-independent points, 160 per inch).
  glm::vec4 PanelColor{0.05f, 0.05f, 0.08f, 1.0f};  // opaque: the game does not show through
  glm::vec4 CardColor{0.16f, 0.17f, 0.23f, 1.0f};
  glm::vec4 BarColor{0.93f, 0.76f, 0.25f, 1.0f};
  glm::vec4 TextColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 CloseButtonColor{0.85f, 0.85f, 0.88f, 1.0f};
  glm::vec4 CloseTextColor{0.05f, 0.05f, 0.08f, 1.0f};
  glm::vec4 BannerStripColor{0.1f, 0.1f, 0.12f, 1.0f};
  glm::vec4 BannerColor{0.93f, 0.76f, 0.25f, 1.0f};
  glm::vec4 BannerTextColor{0.1f, 0.1f, 0.12f, 1.0f};

  std::string TitleText = "Ad";
  std::string InterstitialSubtitleText = "Interstitial";
  std::string RewardedSubtitleText = "Rewarded video";
  std::string InterstitialCountdownText = "Ad ends in {0}";  // {0}: whole seconds left
  std::string RewardedCountdownText = "Reward in {0}";
  std::string InterstitialFinishedText = "Ad finished";
  std::string RewardedFinishedText = "Reward earned";
  std::string CloseButtonText = "X";
  std::string BannerText = "Ad";

  // Clamps out-of-range values, logging one error per field that names `file`.
  void Sanitize(const std::string& file);
};
YEWFIELD_RECORD(LocalAdNetworkSettings);

}  // namespace Platform::Sdk
