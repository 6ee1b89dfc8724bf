/*
 * Hands every message to all living LogCapture objects and, when enabled and severe enough, to a
 * coloured stderr logger. One shared state holds the capture list and the console settings behind
 * a mutex; each capture guards its own entries with a second one. Write takes the shared mutex
 * first and the capture's inside it, so code that holds a capture's mutex must not log.
 */
#include "platform/log.h"

#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Platform {
namespace {

struct LogState {
  std::mutex mutex;
  // Not owned: a capture adds itself when constructed and removes itself when destroyed.
  std::vector<LogCapture*> captures;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  std::shared_ptr<spdlog::logger> console;

  LogState() {
    // spdlog registers the logger by name and throws if the name is taken, so this must run only
    // once.
    console = spdlog::stderr_color_mt("yewfield");
    console->set_pattern("[%l] %v");
    // Lets everything through spdlog's own filter; consoleLevel alone decides in Write.
    console->set_level(spdlog::level::trace);
  }
};

LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Captures are served before the console check, so they also get what the console leaves out.
  for (LogCapture* capture : state.captures) capture->Add(level, message);
  // The comparison relies on LogLevel rising with severity. The message is passed as an argument,
  // not as the format, so braces in it are printed as they are.
  if (state.consoleEnabled && level >= state.consoleLevel) state.console->log(ToSpd(level), "{}", message);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  // Write holds this mutex while it calls captures, so none can be in use by it once removed here.
  std::lock_guard lock(State().mutex);
  auto& list = State().captures;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LogCapture::Add(LogLevel level, std::string_view message) {
  std::lock_guard lock(_mutex);
  _entries.push_back({level, std::string(message)});
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(_mutex);
  // Returns a copy made under the lock, so the caller can walk it while other threads log.
  return _entries;
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(contains) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view contains) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.message.find(contains) != std::string::npos; });
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

}  // namespace Platform
