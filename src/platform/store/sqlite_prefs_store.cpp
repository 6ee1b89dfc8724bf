// SQLite persistent store.
//   1. Connection checks: what is at the path, opening, quick check, schema, journal settings,
//      waiting out other processes.
//   2. Moving a damaged file aside.
//   3. Open.
//   4. Reads and writes through the cached statements.

#include "platform/store/sqlite_prefs_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/log.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;       // PRAGMA user_version of a file this code wrote
constexpr int kBusyTimeoutMs = 5000;    // per statement: another process (a second game, a tool) may hold the lock
// Opening retries a busy file until this much time has passed: switching a new file to WAL or
// creating its table needs a lock that other processes opening it at the same moment hold.
constexpr std::chrono::milliseconds kOpenPatience{15000};
constexpr const char* kNaNText = "NaN"; // SQLite turns a bound NaN into NULL, so NaN is kept as text

// ---- 1. Connection checks --------------------------------------------------------------

enum class Verdict { Ok, Damaged, Unusable };

struct Checked {
  Verdict verdict = Verdict::Ok;
  std::string reason;
  bool busy = false;  // Unusable only because another connection holds a lock: worth a retry
};

// NOTADB and CORRUPT mean the bytes are wrong; anything else (CANTOPEN, IOERR, BUSY, PERM,
// READONLY, ...) says the file cannot be used now, and it must not be moved for that.
Checked Failure(sqlite3* db, int rc, std::string_view step) {
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  Checked failed{damaged ? Verdict::Damaged : Verdict::Unusable,
                 fmt::format("{}: {}", step, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
  failed.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  return failed;
}

// What is at the path must be a regular file (or nothing yet): SQLite would block forever
// reading a FIFO, and would create the target of a dangling link wherever it points. The
// -wal and -shm companions are checked the same way.
Checked CheckPlace(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path path = file;
    path += suffix;
    const std::string name = *suffix ? path.filename().string() + " beside it" : "it";
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) continue;
    if (ec) return {Verdict::Unusable, fmt::format("{} cannot be examined ({})", name, ec.message())};
    const fs::file_status target = fs::status(path, ec);
    if (fs::is_symlink(link) && target.type() == fs::file_type::not_found) {
      return {Verdict::Unusable, fmt::format("{} is a link to {}, which does not exist", name,
                                             fs::read_symlink(path, ec).string())};
    }
    if (ec) return {Verdict::Unusable, fmt::format("{} cannot be examined ({})", name, ec.message())};
    if (fs::is_directory(target)) return {Verdict::Unusable, fmt::format("{} is a folder, not a file", name)};
    if (!fs::is_regular_file(target)) {
      return {Verdict::Unusable, fmt::format("{} is not a regular file (a FIFO, socket or device)", name)};
    }
  }
  return {};
}

class Statement {  // a one-off statement, finalized on scope exit
 public:
  Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_s, nullptr); }
  ~Statement() { sqlite3_finalize(_s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int Step() { return _rc == SQLITE_OK ? sqlite3_step(_s) : _rc; }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(_s, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  }
  int Int(int column) const { return sqlite3_column_int(_s, column); }

 private:
  sqlite3_stmt* _s = nullptr;
  int _rc = SQLITE_OK;
};

// Runs a statement that returns one text row (or none) into `out`.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  Statement s(db, sql);
  int rc = s.Step();
  if (rc == SQLITE_ROW) out = s.Text(0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Looks without writing: a file is only changed once it is known to be ours (or new).
Checked Inspect(sqlite3* db, bool& isNew) {
  // The first read of the file happens here: a file of the wrong bytes fails now.
  std::string check;
  if (int rc = QueryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK) return Failure(db, rc, "quick check");
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // the report must stay one log line
    return {Verdict::Damaged, fmt::format("quick check: {}", check)};
  }

  std::vector<std::string> tables;
  {
    Statement s(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) tables.push_back(s.Text(0));
    if (rc != SQLITE_DONE) return Failure(db, rc, "reading the schema");
  }
  // SQLite takes a 0-byte file as an empty database, which is also what a WAL store looks
  // like before its first checkpoint: new, not damaged.
  isNew = tables.empty();
  if (isNew) return {};

  std::string version;
  if (int rc = QueryText(db, "PRAGMA user_version", version); rc != SQLITE_OK) {
    return Failure(db, rc, "reading the schema version");
  }
  if (std::atoi(version.c_str()) > kSchemaVersion) {
    // Written by a newer game: not ours to judge or to move.
    return {Verdict::Unusable, fmt::format("it was written by a newer version (schema {})", version)};
  }
  if (std::find(tables.begin(), tables.end(), "prefs") == tables.end()) {
    return {Verdict::Damaged, fmt::format("it holds no prefs table (tables: {})", fmt::join(tables, ", "))};
  }
  std::vector<std::string> columns;
  bool keyIsPrimary = false;
  {
    Statement s(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
      columns.push_back(s.Text(0));
      if (columns.back() == "key" && s.Int(1) == 1) keyIsPrimary = true;
    }
    if (rc != SQLITE_DONE) return Failure(db, rc, "reading the prefs columns");
  }
  // Without the primary key a set would add a second row instead of replacing the first.
  if (columns != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
    return {Verdict::Damaged,
            fmt::format("its prefs table has columns ({}), not (key primary key, type, value)",
                        fmt::join(columns, ", "))};
  }
  return {};
}

Checked SetUp(sqlite3* db, const fs::path& file, bool isNew) {
  // FULL makes each WAL commit fsync before it returns (NORMAL would only sync on
  // checkpoints); fullfsync asks macOS for a real flush and is ignored elsewhere.
  std::string mode;
  int rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA fullfsync = ON; PRAGMA checkpoint_fullfsync = ON",
                      nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return Failure(db, rc, "setting the journal mode");
  if (mode != "wal") {
    // Still durable (rollback journal with synchronous FULL), only slower.
    Log::Warning(fmt::format("Prefs store {}: WAL mode unavailable, using journal mode '{}'", file.string(), mode));
  }
  if (!isNew) return {};
  // IF NOT EXISTS: another process may have created it since we looked.
  rc = sqlite3_exec(db,
                    "BEGIN IMMEDIATE;"
                    "CREATE TABLE IF NOT EXISTS prefs("
                    "  key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                    ") WITHOUT ROWID;"
                    "PRAGMA user_version = 1;"  // kSchemaVersion
                    "COMMIT;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Checked failed = Failure(db, rc, "creating the prefs table");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
  }
  return {};
}

// "file:" URI of a path, every byte but unreserved ones and '/' percent-encoded.
std::string FileUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') uri += static_cast<char>(c);
    else uri += fmt::format("%{:02X}", c);
  }
  return uri + "?" + std::string(query);
}

// Opens the file and checks it; on Ok `db` is an open connection ready for statements. A
// read-only connection is only inspected: it never creates, sets up or changes the file.
Checked ConnectOnce(const fs::path& file, bool readOnly, sqlite3*& db, bool& isNew) {
  db = nullptr;
  isNew = false;
  Checked result = CheckPlace(file);
  if (result.verdict != Verdict::Ok) return result;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    result = {Verdict::Unusable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
  } else if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
    result = {Verdict::Unusable, "the file is read-only"};
  } else if (readOnly) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    result = Inspect(db, isNew);
    // A WAL file needs its -shm index, which a read-only folder cannot hold. With no -wal
    // beside it every committed value is in the main file, and no one can be writing it
    // (a writer would have made the -wal): read it as an unchanging file.
    std::error_code ec;
    fs::path wal = file;
    wal += "-wal";
    const int primary = sqlite3_errcode(db) & 0xff;
    if (result.verdict != Verdict::Ok && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) &&
        !fs::exists(wal, ec)) {
      sqlite3_close_v2(db);
      db = nullptr;
      rc = sqlite3_open_v2(FileUri(file, "mode=ro&immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
      result = rc == SQLITE_OK ? Inspect(db, isNew) : Checked{Verdict::Unusable, sqlite3_errstr(rc)};
    }
  } else {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing a connection normally checkpoints the WAL into the file and deletes it, which
    // would change a damaged file and destroy its journal before they are moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    result = Inspect(db, isNew);
    if (result.verdict == Verdict::Ok) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      result = SetUp(db, file, isNew);
    }
  }
  if (result.verdict != Verdict::Ok) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
  return result;
}

// Busy is never an answer about the file: another process opening or creating the same store
// holds a lock for a moment. Waits it out, so two processes that start together both get the
// file (and neither falls back to memory while the other saves).
Checked Connect(const fs::path& file, bool readOnly, sqlite3*& db, bool& isNew) {
  const auto deadline = std::chrono::steady_clock::now() + kOpenPatience;
  auto pause = std::chrono::milliseconds(2);
  for (;;) {
    Checked result = ConnectOnce(file, readOnly, db, isNew);
    if (!result.busy || std::chrono::steady_clock::now() >= deadline) return result;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

// ---- 2. Moving a damaged file aside ----------------------------------------------------

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// Renames without ever replacing `to`; false with EEXIST when `to` is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
#ifdef __linux__
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {  // those two: the filesystem lacks the flag
    ec.assign(errno, std::generic_category());
    return false;
  }
#endif
  if (fs::exists(to)) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Moves the file and its -wal and -shm companions to `<file>.damaged-<time>[-n]`, where no
// name of the three is taken: nothing already set aside is ever replaced. The companions keep
// their suffixes so SQLite tools can open the moved copy with its journal. (The -shm is only
// an index SQLite rebuilds from the WAL; opening the file may already have rewritten it.)
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  for (int n = 1; n <= 1000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n));
    std::error_code ec;
    if (fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec) ||
        fs::exists(WithSuffix(target, "-shm"), ec)) {
      continue;
    }
    if (!RenameNoReplace(file, target, ec)) {
      if (ec == std::errc::file_exists) continue;
      error = ec.message();
      return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path side = WithSuffix(file, suffix);
      if (!fs::exists(side, ec)) continue;
      // A journal left in place would be replayed into the fresh file, so failing here
      // means the store cannot start.
      if (!RenameNoReplace(side, WithSuffix(target, suffix), ec)) {
        error = fmt::format("moved the file to {} but not its {} file: {}", target.string(), suffix, ec.message());
        return std::nullopt;
      }
    }
    return target;
  }
  error = "no free name to move it to";
  return std::nullopt;
}

// ---- 4 (helpers). Binding and decoding -------------------------------------------------

// A default string_view has a null data(), which SQLite would bind as NULL, not "".
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

class Reset {  // returns a cached statement to its unbound state on scope exit; a stepped
 public:       // SELECT left unreset would hold a read snapshot and block checkpoints
  explicit Reset(sqlite3_stmt* s) : _s(s) {}
  ~Reset() {
    sqlite3_reset(_s);
    sqlite3_clear_bindings(_s);
  }
  Reset(const Reset&) = delete;
  Reset& operator=(const Reset&) = delete;

 private:
  sqlite3_stmt* _s;
};

// Reads the current row (type, value) into `out`; false with the reason when it does not fit.
bool Decode(sqlite3_stmt* s, PrefValue& out, std::string& problem) {
  const int typeStorage = sqlite3_column_type(s, 0);
  const int valueStorage = sqlite3_column_type(s, 1);  // before any conversion of column 1
  if (typeStorage != SQLITE_INTEGER) {
    problem = "its type code is not a number";
    return false;
  }
  const sqlite3_int64 type = sqlite3_column_int64(s, 0);
  switch (type) {
    case static_cast<int>(PrefType::Int): {
      const sqlite3_int64 v = sqlite3_column_int64(s, 1);
      if (valueStorage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
          v <= std::numeric_limits<int>::max()) {
        out.value.emplace<int>(static_cast<int>(v));
        return true;
      }
      problem = "its int value is not a 32-bit integer";
      return false;
    }
    case static_cast<int>(PrefType::Float): {
      if (valueStorage == SQLITE_FLOAT || valueStorage == SQLITE_INTEGER) {
        const double v = sqlite3_column_double(s, 1);
        if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
          out.value.emplace<float>(static_cast<float>(v));
          return true;
        }
      } else if (valueStorage == SQLITE_TEXT &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))) == kNaNText) {
        out.value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      problem = "its float value is not a float";
      return false;
    }
    case static_cast<int>(PrefType::String): {
      if (valueStorage == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out.value.emplace<std::string>(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        return true;
      }
      problem = "its string value is not text";
      return false;
    }
    default:
      problem = fmt::format("its type code {} is unknown", type);
      return false;
  }
}

}  // namespace

// ---- 3. Open ---------------------------------------------------------------------------

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& file, std::string* whyNot) {
  std::string ignored;
  std::string& reason = whyNot ? *whyNot : ignored;
  sqlite3* db = nullptr;
  bool isNew = false;
  Checked checked = Connect(file, false, db, isNew);
  if (checked.verdict == Verdict::Damaged) {
    std::string moveError;
    std::optional<fs::path> moved = MoveAside(file, moveError);
    if (!moved) {
      reason = fmt::format("it is damaged ({}) and could not be moved aside ({})", checked.reason, moveError);
      return nullptr;
    }
    Log::Error(fmt::format("Prefs store {} is damaged ({}); moved it to {} and starting from defaults",
                           file.string(), checked.reason, moved->string()));
    checked = Connect(file, false, db, isNew);
  }
  if (checked.verdict != Verdict::Ok) {
    reason = checked.reason;
    return nullptr;
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, file));
  if (!store->PrepareStatements(reason)) return nullptr;
  return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenReadOnly(const fs::path& file, std::string* whyNot) {
  std::string ignored;
  std::string& reason = whyNot ? *whyNot : ignored;
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
    reason = "it does not exist";
    return nullptr;
  }
  sqlite3* db = nullptr;
  bool isNew = false;
  Checked checked = Connect(file, true, db, isNew);
  if (checked.verdict == Verdict::Damaged) {
    reason = fmt::format("it is damaged ({}); the game moves it aside when it next opens it", checked.reason);
    return nullptr;
  }
  if (checked.verdict != Verdict::Ok) {
    reason = checked.reason;
    return nullptr;
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, file));
  store->_readOnly = true;
  if (isNew) return store;  // an empty database: no keys, and nothing to prepare against
  if (!store->PrepareStatements(reason)) return nullptr;
  return store;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, fs::path file) : _db(db), _file(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  for (sqlite3_stmt* s : {_has, _get, _set, _delete, _deleteAll, _keys}) sqlite3_finalize(s);
  sqlite3_close_v2(_db);  // the last connection checkpoints the WAL into the file
}

bool SqlitePrefsStore::PrepareStatements(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&_get, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&_set, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&_delete, "DELETE FROM prefs WHERE key = ?1"},
      {&_deleteAll, "DELETE FROM prefs"},
      {&_keys, "SELECT key FROM prefs ORDER BY key"},
  };
  for (const auto& [slot, sql] : statements) {
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      error = fmt::format("preparing statements: {}", sqlite3_errmsg(_db));
      return false;
    }
  }
  return true;
}

// ---- 4. Reads and writes ---------------------------------------------------------------

void SqlitePrefsStore::ReportOnce(std::string_view key, std::string_view problem) const {
  if (!_reportedKeys.emplace(key).second) return;
  Log::Warning(fmt::format("Prefs store {}: key '{}' cannot be read ({}); reading it as the default, "
                           "the stored row is kept",
                           _file.string(), key, problem));
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
  if (Empty()) return false;
  Reset reset(_has);
  BindText(_has, 1, key);
  const int rc = sqlite3_step(_has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportOnce(key, sqlite3_errmsg(_db));
  return rc == SQLITE_ROW;
}

std::optional<PrefValue> SqlitePrefsStore::Get(std::string_view key) const {
  if (Empty()) return std::nullopt;
  Reset reset(_get);
  BindText(_get, 1, key);
  const int rc = sqlite3_step(_get);
  if (rc == SQLITE_DONE) return std::nullopt;
  std::string problem = rc == SQLITE_ROW ? "" : sqlite3_errmsg(_db);
  std::optional<PrefValue> value(std::in_place);
  if (rc != SQLITE_ROW || !Decode(_get, *value, problem)) {
    ReportOnce(key, problem);
    value.reset();
  }
  return value;
}

bool SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
  if (RefuseReadOnly(key, "save")) return false;
  Reset reset(_set);
  BindText(_set, 1, key);
  sqlite3_bind_int(_set, 2, static_cast<int>(value.Type()));
  if (const int* i = std::get_if<int>(&value.value)) {
    sqlite3_bind_int(_set, 3, *i);
  } else if (const float* f = std::get_if<float>(&value.value)) {
    if (std::isnan(*f)) {
      BindText(_set, 3, kNaNText);
    } else {
      sqlite3_bind_double(_set, 3, *f);  // float -> double -> float round-trips exactly
    }
  } else {
    BindText(_set, 3, std::get<std::string>(value.value));
  }
  return Change(_set, key, "save");
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
  if (RefuseReadOnly(key, "delete")) return false;
  Reset reset(_delete);
  BindText(_delete, 1, key);
  return Change(_delete, key, "delete");
}

bool SqlitePrefsStore::DeleteAll() {
  if (RefuseReadOnly({}, "delete all keys")) return false;
  Reset reset(_deleteAll);
  if (!Change(_deleteAll, {}, "delete all keys")) return false;
  _reportedKeys.clear();
  return true;
}

bool SqlitePrefsStore::RefuseReadOnly(std::string_view key, std::string_view what) const {
  if (!_readOnly) return false;
  Log::Error(fmt::format("Prefs store {}: could not {} key '{}' (it was opened read-only); the change is not saved",
                         _file.string(), what, key));
  return true;
}

// Steps a bound write. Outside a transaction it commits on its own, and with synchronous=FULL
// the commit is on disk when the step returns.
bool SqlitePrefsStore::Change(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
  if (sqlite3_step(statement) != SQLITE_DONE) {
    Log::Error(fmt::format("Prefs store {}: could not {} key '{}' ({}); the change is not saved", _file.string(),
                           what, key, sqlite3_errmsg(_db)));
    return false;
  }
  if (auto it = _reportedKeys.find(key); it != _reportedKeys.end()) _reportedKeys.erase(it);
  return true;
}

std::vector<std::string> SqlitePrefsStore::Keys() const {
  if (Empty()) return {};
  Reset reset(_keys);
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(_keys, 0));
    keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_keys, 0)));
  }
  if (rc != SQLITE_DONE) {
    Log::Error(fmt::format("Prefs store {}: could not list keys ({})", _file.string(), sqlite3_errmsg(_db)));
  }
  return keys;
}

}  // namespace Platform
