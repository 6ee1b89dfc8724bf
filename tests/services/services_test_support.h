#pragma once
// Helpers shared by the services tests: a scratch data root whose resources/ the test writes
// asset files into, and the engine log lines of one level.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/log.h"
#include "platform/resources/resources.h"

namespace services_test {

// A data root of its own for one test; the previous root comes back when it goes.
class ScratchDataRoot {
 public:
  ScratchDataRoot() : _saved(Platform::Resources::Root()) {
    static int serial = 0;
    _root = std::filesystem::temp_directory_path() /
            ("yewfield_services_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(_root / "resources");
    Platform::Resources::SetRoot(_root);
  }
  ~ScratchDataRoot() {
    Platform::Resources::SetRoot(_saved);
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }
  ScratchDataRoot(const ScratchDataRoot&) = delete;
  ScratchDataRoot& operator=(const ScratchDataRoot&) = delete;

  // Writes resources/<path>.json (a new text each time: the cache is dropped).
  void Write(const std::string& path, std::string_view text) {
    std::filesystem::path file = _root / "resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    Platform::Resources::ClearCache();
  }
  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _saved;
  std::filesystem::path _root;
};

inline std::vector<std::string> Lines(const Platform::LogCapture& log, Platform::LogLevel level) {
  std::vector<std::string> lines;
  for (const Platform::LogEntry& e : log.Entries())
    if (e.level == level) lines.push_back(e.message);
  return lines;
}

inline std::vector<std::string> AllLines(const Platform::LogCapture& log) {
  std::vector<std::string> lines;
  for (const Platform::LogEntry& e : log.Entries()) lines.push_back(e.message);
  return lines;
}

}  // namespace services_test
