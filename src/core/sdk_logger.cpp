/*
 * Tags each message and forwards it to the engine log, testing EnabledLogs first so that a
 * silenced call builds no string.
 */
#include "core/sdk_logger.h"

#include <string>

#include "platform/log.h"

namespace Brightwick::Casual::SDK {

void SdkLogger::Info(std::string_view log) {
  if (!EnabledLogs) return;
  Platform::Log::Info("[BWS] " + std::string(log));
}

void SdkLogger::Warning(std::string_view log) {
  if (!EnabledLogs) return;
  Platform::Log::Warning("[BWS] [ERROR] " + std::string(log));
}

void SdkLogger::Exception(std::string_view log, const std::exception& e) {
  if (!EnabledLogs) return;
  Warning(log);
  Platform::Log::Exception(e);
}

}  // namespace Brightwick::Casual::SDK
