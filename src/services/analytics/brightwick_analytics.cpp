/*
 * Fans game events out to the analytics wrappers and keeps the reported cohort name in
 * PlayerPrefs. Level events go to three services, ad views to GameAnalytics alone, and consent
 * changes to five services through one helper. The cohort is taken on the first launch, stored and
 * then replayed from the store, so a later change of the active cohort does not alter the reported
 * name.
 */
#include "services/analytics/brightwick_analytics.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <fmt/format.h>

#include "core/sdk_logger.h"
#include "platform/log.h"
#include "platform/store/player_prefs.h"
#include "services/ads/iron_source_ads_manager.h"
#include "services/ads/mopub_service.h"
#include "services/analytics/analytics_consent.h"
#include "services/analytics/dev_to_dev_wrapper.h"
#include "services/analytics/game_analytics_sdk_service.h"
#include "services/analytics/tenjin_service.h"
#include "services/analytics/yandex_app_metrica_service.h"
#include "services/brightwick_ab_test_manager.h"

namespace Brightwick::AppSDK::Services {

using GameAnalytics::GameAnalyticsSDKService;
using Platform::PlayerPrefs;

namespace {

std::string LevelName(int level) { return fmt::format("Level {0}", level); }

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void SetConsentEverywhere(bool consent) {
  if (!AnalyticsConsent::GDPREnabled) return;
  GameAnalyticsSDKService::SetConsent(consent);
  Ads::MoPubService::SetConsent(consent);
  TenjinService::SetConsent(consent);
  YandexAppMetricaService::SetConsent(consent);
  Ads::IronSourceAdsManager::SetConsent(consent);
}

}  // namespace

void BrightwickAnalytics::StartLevel(int level) {
  std::string name = LevelName(level);
  GameAnalyticsSDKService::SendStartLevel(name);
  DevToDevWrapper::StartLevel(name);
  YandexAppMetricaService::SendStartLevel(level);
}

void BrightwickAnalytics::EndLevel(int level, int score, bool levelComplete, int time, int progress,
                                   LevelResult levelResult, const std::optional<std::string>& reason) {
  std::string name = LevelName(level);
  // A missing reason becomes an empty string, which the GameAnalytics service leaves out of its
  // event.
  GameAnalyticsSDKService::SendFinishLevel(name, score, levelComplete, reason.value_or(""));
  DevToDevWrapper::EndLevel(name, levelComplete);
  YandexAppMetricaService::SendFinishLevel(level, levelResult, time, progress);
}

void BrightwickAnalytics::AdShow(Ads::AdsType adsType, Ads::AdsPlacement placement, const std::string& adsSdk) {
  try {
    GameAnalyticsSDKService::AdShow(adsType, placement, adsSdk);
  } catch (const std::exception& e) {
    // The exception ends here as a log entry, so a reporting error does not interrupt the caller.
    Casual::SDK::SdkLogger::Exception("BrightwickAnalytics AdClick error", e);
  }
}

void BrightwickAnalytics::SendPlayerCohortToAnalytics() {
  if (PlayerPrefs::HasKey(PLAYER_COHORT_SENDED)) {
    SendToAnalytics(PlayerPrefs::GetString(PLAYER_COHORT_SENDED));
    return;
  }
  std::string name = Lower(BrightwickAbTestManager::GetActiveCohortName());
  // A player with a saved level but no stored cohort is left unreported, since IsFirstLaunch is
  // then false.
  if (!IsFirstLaunch() || name.empty()) return;
  // Once this key exists, IsFirstLaunch returns false and later calls take the branch above.
  PlayerPrefs::SetString(PLAYER_COHORT_SENDED, name);
  SendToAnalytics(name);
}

void BrightwickAnalytics::SendToAnalytics(const std::string& cohort) {
  Platform::Log::Info("[EDITOR] Send cohort " +
                      fmt::format("{0} - {1}", cohort, BrightwickAbTestManager::GetActiveCohortIndex()));
  if (!cohort.empty()) GameAnalyticsSDKService::SendPlayerCohortToAnalytics(cohort);
}

bool BrightwickAnalytics::IsFirstLaunch() {
  return !PlayerPrefs::HasKey("clevel") && !PlayerPrefs::HasKey(PLAYER_COHORT_SENDED);
}

void BrightwickAnalytics::AcceptGDPR() { SetConsentEverywhere(true); }

void BrightwickAnalytics::WithdrawGDPR() { SetConsentEverywhere(false); }

}  // namespace Brightwick::AppSDK::Services
