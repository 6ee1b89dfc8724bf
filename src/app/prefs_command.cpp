/*
 * Carries out one store command on a player's profile and reports through two streams and an exit
 * code. The action decides first whether the store is opened read-only or for writing; after that
 * the work goes through the PrefsStore interface, so it is the same for an SQLite file and for an
 * empty memory store. Strict parsers turn the typed text into a value of the key's type, and Show
 * turns stored values back into text. Requests that do not fit end with 1, a store that cannot be
 * opened or written with 2.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "platform/store/memory_prefs_store.h"
#include "platform/store/prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"

namespace Yewfield::App {
namespace {

using Platform::PrefType;
using Platform::PrefValue;

// Uses the same words that ParseType accepts, so a type printed by list can be given back to
// --type.
const char* TypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "?";
}

std::string Show(const PrefValue& v) {
  switch (v.Type()) {
    case PrefType::Int: return std::to_string(std::get<int>(v.value));
    case PrefType::Float: return fmt::format("{}", std::get<float>(v.value));
    case PrefType::String: return std::get<std::string>(v.value);
  }
  return {};
}

// The whole text must be a number that fits an int. "12a" stops before the end and is refused, as
// are " 12" and "+12", because from_chars skips no spaces and takes no plus sign; too large a
// number sets ec.
std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Follows the rules of ParseInt, with one more check: from_chars also reads "inf" and "nan", which
// isfinite turns away.
std::optional<float> ParseFloat(const std::string& s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<PrefType> ParseType(const std::string& s) {
  if (s == "int") return PrefType::Int;
  if (s == "float") return PrefType::Float;
  if (s == "string") return PrefType::String;
  return std::nullopt;
}

namespace fs = std::filesystem;

// list and get read the file without writing to it: a store the player can only read still
// shows its values, and looking never creates a profile or moves a damaged file. No file yet
// is an empty store.
std::unique_ptr<Platform::PrefsStore> OpenForReading(const PrefsCommand& c, std::ostream& err) {
  const fs::path file = Platform::PrefsStoreFile(c.profileDir);
  std::error_code ec;
  // symlink_status does not follow links, so a link to a missing target is not mistaken for "no
  // file yet". When the profile path is itself a file, the store below it is not found either; the
  // second test leaves that case to the error branch.
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found && !fs::is_regular_file(c.profileDir, ec)) {
    // With this empty store, list prints nothing and returns 0, and get reports a missing key.
    return std::make_unique<Platform::MemoryPrefsStore>();
  }
  std::string whyNot;
  if (fs::is_regular_file(c.profileDir, ec)) whyNot = "the profile path is a file, not a folder";
  else if (auto store = Platform::SqlitePrefsStore::OpenReadOnly(file, &whyNot)) return store;
  err << "prefs " << c.action << ": the store " << file.string() << " cannot be read: " << whyNot << '\n';
  return nullptr;
}

// set and delete need the file itself: a store that cannot be written is an error, never a
// value kept in memory and reported as saved.
std::unique_ptr<Platform::PrefsStore> OpenForWriting(const PrefsCommand& c, std::ostream& err) {
  const fs::path file = Platform::PrefsStoreFile(c.profileDir);
  std::error_code ec;
  std::string whyNot;
  if (fs::exists(c.profileDir, ec) && !fs::is_directory(c.profileDir, ec)) {
    whyNot = "the profile path is a file, not a folder";
  } else if (fs::create_directories(c.profileDir, ec); ec) {
    // The error code decides here, not the return value, since create_directories also returns
    // false for a folder that already exists.
    whyNot = fmt::format("the profile folder cannot be created ({})", ec.message());
  } else if (auto store = Platform::SqlitePrefsStore::Open(file, &whyNot)) {
    return store;
  }
  err << "prefs " << c.action << ": the store " << file.string() << " cannot be opened for writing: " << whyNot
      << "; nothing was changed\n";
  return nullptr;
}

}  // namespace

int RunPrefsCommand(const PrefsCommand& c, std::ostream& out, std::ostream& err) {
  const bool writes = c.action == "set" || c.action == "delete";
  // Checked before a store is opened, so a mistyped action creates nothing on disk.
  if (!writes && c.action != "list" && c.action != "get") {
    err << "prefs: unknown action \"" << c.action << "\" (list, get, set, delete)\n";
    return 1;
  }
  std::error_code ec;
  // Opening for writing would create the profile folder. When both store and folder are missing,
  // the answer is already known and is given without making them.
  if (c.action == "delete" && fs::symlink_status(Platform::PrefsStoreFile(c.profileDir), ec).type() ==
                                  fs::file_type::not_found && !fs::exists(c.profileDir, ec)) {
    err << "prefs delete: no key \"" << c.key << "\"\n";  // and no store to make for that
    return 1;
  }
  std::unique_ptr<Platform::PrefsStore> store = writes ? OpenForWriting(c, err) : OpenForReading(c, err);
  if (!store) return 2;
  // Returns the exit code itself, so that delete and set can use it as the failing half of a
  // conditional.
  auto notSaved = [&] {
    err << "prefs " << c.action << ": the change to \"" << c.key << "\" was not saved in "
        << Platform::PrefsStoreFile(c.profileDir).string() << '\n';
    return 2;
  };
  if (c.action == "list") {
    // One line per key with tabs between key, type and value. A key whose value cannot be read
    // still gets its line and does not stop the listing.
    for (const std::string& key : store->Keys()) {
      auto v = store->Get(key);
      if (v) out << key << '\t' << TypeName(v->Type()) << '\t' << Show(*v) << '\n';
      else out << key << '\t' << "unreadable" << '\t' << '\n';
    }
    return 0;
  }
  if (c.action == "get") {
    auto v = store->Get(c.key);
    if (!v) {
      err << "prefs get: no key \"" << c.key << "\" in " << Platform::PrefsStoreFile(c.profileDir).string() << '\n';
      return 1;
    }
    out << Show(*v) << '\n';
    return 0;
  }
  if (c.action == "delete") {
    // Asked first, to tell a missing key (1) from a delete that failed (2).
    if (!store->HasKey(c.key)) {
      err << "prefs delete: no key \"" << c.key << "\"\n";
      return 1;
    }
    return store->DeleteKey(c.key) ? 0 : notSaved();
  }
  if (c.action == "set") {
    // The type comes from --type, else from the stored value, else from the look of the text.
    std::optional<PrefType> type;
    if (c.type) {
      type = ParseType(*c.type);
      if (!type) {
        err << "prefs set: --type must be int, float or string, not \"" << *c.type << "\"\n";
        return 1;
      }
    } else if (auto existing = store->Get(c.key)) {
      type = existing->Type();  // editing a value keeps the type the game reads it with
    } else {
      // Int is tried first because int texts also parse as floats. "5" becomes an int, "5.5" a
      // float, "abc" a string, and "99999999999", too large for an int, a float.
      type = ParseInt(c.value) ? PrefType::Int : ParseFloat(c.value) ? PrefType::Float : PrefType::String;
    }
    PrefValue value;
    // The text must fit the chosen type, so "3" for an existing float key is stored as the float
    // 3, and "abc" is refused before Set is reached.
    if (*type == PrefType::Int) {
      auto v = ParseInt(c.value);
      if (!v) {
        err << "prefs set: \"" << c.key << "\" holds an int; \"" << c.value << "\" is not one\n";
        return 1;
      }
      value.value = *v;
    } else if (*type == PrefType::Float) {
      auto v = ParseFloat(c.value);
      if (!v) {
        err << "prefs set: \"" << c.key << "\" holds a float; \"" << c.value << "\" is not one\n";
        return 1;
      }
      value.value = *v;
    } else {
      // Any text is a valid string, the empty one included, so this branch cannot fail.
      value.value = c.value;
    }
    return store->Set(c.key, value) ? 0 : notSaved();
  }
  return 1;  // not reached: the action was checked above
}

}  // namespace Yewfield::App
