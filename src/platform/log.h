#pragma once
// The engine log: the one place information, warnings, errors and exceptions are written.
// Lines go to stderr through spdlog; a LogCapture records them for tests to read.

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Writes an exception: its type-erased what() text, at exception level.
  static void Exception(const std::exception& e);
  static void Exception(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Lines below this level are not printed (they are still captured). Default Info;
  // tests and benchmarks raise it to keep the console quiet.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
};

// Records every log line written while it lives (on any thread). Captures nest: each live
// capture sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Entries at the given level whose message contains the text.
  int Count(LogLevel level, std::string_view contains = {}) const;
  bool Contains(std::string_view contains) const;
  void Clear();

 private:
  friend class Log;
  void Add(LogLevel level, std::string_view message);
  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
};

const char* ToString(LogLevel level);

}  // namespace Platform
