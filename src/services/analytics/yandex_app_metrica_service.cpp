/*
 * Forwards level events, consent and exceptions to AppMetrica, each call fetching the current
 * plugin object and returning early unless it is activated. A call made before activation is
 * dropped, not queued for later. The level and consent calls catch std::exception and log it, so a
 * plugin failure of that kind does not reach the game code.
 */
#include "services/analytics/yandex_app_metrica_service.h"

#include "core/sdk_logger.h"
#include "platform/sdk/app_metrica_sdk.h"
#include "services/analytics/analytics_consent.h"

namespace Brightwick::AppSDK::Services {

using Casual::SDK::SdkLogger;
using Platform::Sdk::AppMetricaSdk;

void YandexAppMetricaService::SendStartLevel(int level) {
  AppMetricaSdk& metrica = AppMetricaSdk::Current();
  if (!metrica.IsActivated()) return;
  try {
    metrica.ReportEvent("level_start", {{"level", level}});
    // Shares the try block with the report, so a report that throws skips the flush and goes
    // straight to the log.
    metrica.SendEventsBuffer();
  } catch (const std::exception& e) {
    SdkLogger::Exception("YAP critical error SendStartLevel", e);
  }
}

void YandexAppMetricaService::SendFinishLevel(int level, LevelResult levelResult, int time, int progress) {
  AppMetricaSdk& metrica = AppMetricaSdk::Current();
  if (!metrica.IsActivated()) return;
  try {
    metrica.ReportEvent("level_finish", {{"level", level},
                                         {"result", Platform::EnumName(levelResult)},
                                         {"time", time},
                                         {"progress", progress}});
    metrica.SendEventsBuffer();
  } catch (const std::exception& e) {
    SdkLogger::Exception("YAP critical error SendFinishLevel", e);
  }
}

void YandexAppMetricaService::SetConsent(bool value) {
  AppMetricaSdk& metrica = AppMetricaSdk::Current();
  // With GDPREnabled off the value is ignored and the plugin keeps the sending state it had.
  if (!metrica.IsActivated() || !AnalyticsConsent::GDPREnabled) return;
  try {
    metrica.SetStatisticsSending(value);
  } catch (const std::exception& e) {
    SdkLogger::Exception("Critical error SetConsent to appmetrica", e);
  }
}

void YandexAppMetricaService::LogException(const std::exception& exception) {
  AppMetricaSdk& metrica = AppMetricaSdk::Current();
  if (!metrica.IsActivated()) return;
  // The platform's exceptions carry no stack trace.
  metrica.ReportError(exception.what(), "");
}

}  // namespace Brightwick::AppSDK::Services
