// The persistent store: a durable SetInt (WAL + synchronous FULL, one transaction per set,
// cached statement) beside naive durable writers, and a GetInt through the cached statement
// beside one that prepares its query each time. The files go under YEWFIELD_BENCH_DIR or
// the temp folder: put it on a real disk, since fsync on tmpfs costs nothing.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/store/sqlite_prefs_store.h"

namespace {

namespace fs = std::filesystem;
using Platform::SqlitePrefsStore;

class BenchDir {  // a fresh folder per benchmark, removed afterwards
 public:
  explicit BenchDir(const char* name) {
    const char* root = std::getenv("YEWFIELD_BENCH_DIR");
    _path = fs::path(root ? root : fs::temp_directory_path().string()) /
            fmt::format("yewfield-store-bench-{}-{}", getpid(), name);
    fs::remove_all(_path);
    fs::create_directories(_path);
  }
  ~BenchDir() { fs::remove_all(_path); }
  fs::path File() const { return _path / "prefs.db"; }

 private:
  fs::path _path;
};

// A connection in the given journal mode, synchronous FULL, holding the store's table.
sqlite3* OpenRaw(const fs::path& file, const char* journalMode) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string setup = fmt::format(
      "PRAGMA journal_mode = {}; PRAGMA synchronous = FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;",
      journalMode);
  sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
  return db;
}

void StepSet(sqlite3_stmt* s, const std::string& key, int value) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 2, 0);
  sqlite3_bind_int(s, 3, value);
  if (sqlite3_step(s) != SQLITE_DONE) std::abort();
  sqlite3_reset(s);
}

constexpr const char* kSetSql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr int kKeys = 100;

std::string Key(int64_t i) { return fmt::format("key{}", i % kKeys); }

void BM_SetInt_WalFull(benchmark::State& state) {
  BenchDir dir("wal");
  auto store = SqlitePrefsStore::Open(dir.File());
  int64_t i = 0;
  for (auto _ : state) {
    if (!store->SetInt(Key(i), static_cast<int>(i))) std::abort();
    ++i;
  }
}
BENCHMARK(BM_SetInt_WalFull)->Unit(benchmark::kMicrosecond);

// Baseline: the same cached statement, but SQLite's default rollback journal.
void BM_SetInt_Naive_RollbackJournalFull(benchmark::State& state) {
  BenchDir dir("rollback");
  sqlite3* db = OpenRaw(dir.File(), "DELETE");
  sqlite3_stmt* set = nullptr;
  sqlite3_prepare_v2(db, kSetSql, -1, &set, nullptr);
  int64_t i = 0;
  for (auto _ : state) StepSet(set, Key(i), static_cast<int>(i)), ++i;
  sqlite3_finalize(set);
  sqlite3_close(db);
}
BENCHMARK(BM_SetInt_Naive_RollbackJournalFull)->Unit(benchmark::kMicrosecond);

// Baseline: open the file, write, close, as code without a long-lived store would.
void BM_SetInt_Naive_OpenPerSet(benchmark::State& state) {
  BenchDir dir("openclose");
  sqlite3_close(OpenRaw(dir.File(), "WAL"));
  int64_t i = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(dir.File().c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db, kSetSql, -1, &set, nullptr);
    StepSet(set, Key(i), static_cast<int>(i));
    sqlite3_finalize(set);
    sqlite3_close(db);
    ++i;
  }
}
BENCHMARK(BM_SetInt_Naive_OpenPerSet)->Unit(benchmark::kMicrosecond);

void BM_GetInt_CachedStatement(benchmark::State& state) {
  BenchDir dir("get");
  auto store = SqlitePrefsStore::Open(dir.File());
  for (int k = 0; k < kKeys; ++k) store->SetInt(Key(k), k);
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(Key(i++)));
}
BENCHMARK(BM_GetInt_CachedStatement);

// Baseline: prepare, bind, step and finalize the query on every read.
void BM_GetInt_Naive_PreparePerRead(benchmark::State& state) {
  BenchDir dir("getnaive");
  {
    auto store = SqlitePrefsStore::Open(dir.File());
    for (int k = 0; k < kKeys; ++k) store->SetInt(Key(k), k);
  }
  sqlite3* db = OpenRaw(dir.File(), "WAL");
  int64_t i = 0;
  for (auto _ : state) {
    const std::string key = Key(i++);
    sqlite3_stmt* get = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get, nullptr);
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int value = 0;
    if (sqlite3_step(get) == SQLITE_ROW && sqlite3_column_int(get, 0) == 0) value = sqlite3_column_int(get, 1);
    sqlite3_finalize(get);
    benchmark::DoNotOptimize(value);
  }
  sqlite3_close(db);
}
BENCHMARK(BM_GetInt_Naive_PreparePerRead);

}  // namespace
