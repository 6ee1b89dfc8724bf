#pragma once
// The maker's tagged logger. Every line goes to the engine log with the "[BWS] " tag; warnings
// carry "[ERROR]" as well. One switch, EnabledLogs, silences all of it; the services start-up
// sets it from the logs setting.

#include <atomic>
#include <exception>
#include <string_view>

namespace Brightwick::Casual::SDK {

class SdkLogger {
 public:
  SdkLogger() = delete;

  // True until the services start-up applies the logs setting. Atomic because
  // SimpleSingletone logs from whatever thread first asks for its instance.
  static inline std::atomic<bool> EnabledLogs{true};

  // "[BWS] {log}" at information level.
  static void Info(std::string_view log);
  // "[BWS] [ERROR] {log}" at warning level.
  static void Warning(std::string_view log);
  // Warning(log), then the exception itself at exception level.
  static void Exception(std::string_view log, const std::exception& e);
};

}  // namespace Brightwick::Casual::SDK
