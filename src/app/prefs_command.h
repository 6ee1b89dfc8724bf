#pragma once
// `yewfield prefs list|get|set|delete`: shows and edits a player's store, for QA and
// designers. Output goes to the given streams so tests can read it.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace Yewfield::App {

struct PrefsCommand {
  std::string action;               // list, get, set, delete
  std::string key;
  std::string value;
  std::optional<std::string> type;  // int, float or string; set keeps an existing key's type
  std::filesystem::path profileDir;
};

// Returns the process exit code: 0 done, 1 a missing key or a value that does not fit,
// 2 a store that could not be opened for writing.
int RunPrefsCommand(const PrefsCommand& command, std::ostream& out, std::ostream& err);

}  // namespace Yewfield::App
