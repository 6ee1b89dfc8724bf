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

// list and get open the store read-only and never create it; set and delete open it for
// writing and never fall back to memory. Returns the process exit code: 0 done, 1 a missing
// key or a value that does not fit, 2 a store that could not be read, opened for writing or
// written (one line on `err` naming the file and why).
int RunPrefsCommand(const PrefsCommand& command, std::ostream& out, std::ostream& err);

}  // namespace Yewfield::App
