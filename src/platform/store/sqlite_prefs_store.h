#pragma once
// The persistent store on disk: one SQLite file, one row per key. The file runs in WAL mode
// with synchronous=FULL and every change is its own transaction, so a Set that returned
// survives a crash or a power cut. Statements are prepared once and bound, never built
// from keys or values.

#include <set>

#include "platform/store/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePrefsStore final : public PrefsStore {
 public:
  // Opens or creates the file. A damaged file (not a database, failing its quick check, or
  // holding some other schema) is renamed to `<file>.damaged-<time>` with its -wal and -shm
  // files, with one error line, and the store starts empty. Returns null, with the reason in
  // whyNot, when the file cannot be opened for writing at all: a newer schema, a folder, a
  // FIFO or a dangling link in its place, no permission. Another process holding the file
  // for a moment is waited out, never taken as a reason.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file,
                                                std::string* whyNot = nullptr);
  // Opens an existing file for reading only (a store the player may not write to still reads):
  // nothing is created, set up, changed or moved; every change returns false. Null with the
  // reason when it is missing, damaged, newer or cannot be read.
  static std::unique_ptr<SqlitePrefsStore> OpenReadOnly(const std::filesystem::path& file,
                                                        std::string* whyNot = nullptr);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  // A row with an unknown type code or a value that does not fit its type reads as missing
  // (so as the default) with one warning naming the key; the row is kept as it is.
  bool HasKey(std::string_view key) const override;
  std::optional<PrefValue> Get(std::string_view key) const override;
  bool Set(std::string_view key, PrefValue value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<std::string> Keys() const override;

  const std::filesystem::path& File() const { return _file; }

 private:
  SqlitePrefsStore(sqlite3* db, std::filesystem::path file);
  bool PrepareStatements(std::string& error);
  bool RefuseReadOnly(std::string_view key, std::string_view what) const;
  bool Change(sqlite3_stmt* statement, std::string_view key, std::string_view what);
  void ReportOnce(std::string_view key, std::string_view problem) const;

  sqlite3* _db = nullptr;
  std::filesystem::path _file;
  sqlite3_stmt* _has = nullptr;        // cached statements, reset after every use
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _keys = nullptr;
  mutable std::set<std::string, std::less<>> _reportedKeys;  // unreadable rows already logged
  bool _readOnly = false;
  // A read-only open of an empty database (no prefs table yet) has no statements: no keys.
  bool Empty() const { return _get == nullptr; }
};

}  // namespace Platform
