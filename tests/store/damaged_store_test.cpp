// Store files that are not what they should be are moved aside, byte for byte, and the game
// starts from an empty store; a later damage never replaces an earlier moved copy.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

#include "platform/log.h"
#include "platform/store/sqlite_prefs_store.h"
#include "store/store_test_support.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using Testing::FilesStartingWith;
using Testing::ReadBytes;
using Testing::ScratchDir;
using Testing::WriteBytes;

// The bytes of a real store of several pages, closed cleanly (so all in the main file).
std::string RealStoreBytes(const fs::path& scratch) {
  const fs::path file = scratch / "real.db";
  {
    auto store = SqlitePrefsStore::Open(file);
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  return ReadBytes(file);
}

// The bytes of a database holding the given schema.
std::string DatabaseBytes(const fs::path& scratch, const char* sql) {
  const fs::path file = scratch / "other.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  return ReadBytes(file);
}

struct Damage {
  const char* name;
  std::function<std::string(const fs::path& scratch)> bytes;
  const char* reason;  // part of the log line that says what was wrong
};

const Damage kDamages[] = {
    {"TruncatedToHalf",
     [](const fs::path& s) {
       std::string b = RealStoreBytes(s);
       return b.substr(0, b.size() / 2);
     },
     "malformed"},
    {"TruncatedInsideTheFirstPage", [](const fs::path& s) { return RealStoreBytes(s).substr(0, 1000); }, "malformed"},
    {"GarbagePageInside",
     [](const fs::path& s) {
       std::string b = RealStoreBytes(s);
       std::fill(b.begin() + 4096 * 3, b.begin() + 4096 * 4, '\xab');
       return b;
     },
     "quick check"},
    {"NulFilled", [](const fs::path&) { return std::string(8192, '\0'); }, "not a database"},
    {"RandomBytes",
     [](const fs::path&) {
       std::mt19937 random(7);
       std::string b(8192, '\0');
       for (char& c : b) c = static_cast<char>(random());
       return b;
     },
     "not a database"},
    {"PlainText", [](const fs::path&) { return std::string("this is not a database\n"); }, "not a database"},
    {"SomeOtherDatabase",
     [](const fs::path& s) { return DatabaseBytes(s, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
     "no prefs table"},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& s) { return DatabaseBytes(s, "CREATE TABLE prefs(name TEXT PRIMARY KEY, v)"); },
     "columns"},
    {"PrefsTableWithoutPrimaryKey",
     [](const fs::path& s) { return DatabaseBytes(s, "CREATE TABLE prefs(key TEXT, type INTEGER, value)"); },
     "columns"},
};

TEST(DamagedPrefsStore, IsMovedAsideIntactAndTheStoreStartsEmpty) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    ScratchDir scratch;
    const fs::path profile = scratch.Path() / "profile";
    fs::create_directories(profile);
    const fs::path file = profile / "prefs.db";
    const std::string bytes = damage.bytes(scratch.Path());
    ASSERT_FALSE(bytes.empty());

    // Damaged twice in a row (within the same second): two moved copies, both intact.
    for (size_t round = 1; round <= 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      WriteBytes(file, bytes);
      LogCapture log;
      {
        auto store = SqlitePrefsStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(store->SetInt("after", 1));
      }
      std::vector<fs::path> moved = FilesStartingWith(profile, "prefs.db.damaged-");
      std::erase_if(moved, [](const fs::path& p) {  // a WAL-mode file's journals travel with it
        const std::string name = p.string();
        return name.ends_with("-wal") || name.ends_with("-shm");
      });
      ASSERT_EQ(moved.size(), round);
      for (const fs::path& copy : moved) EXPECT_TRUE(ReadBytes(copy) == bytes) << copy << " lost its bytes";

      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      const std::string line = log.Entries().front().message;
      EXPECT_NE(line.find(file.string() + " is damaged"), std::string::npos) << line;
      EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
      const bool namesACopy = std::any_of(moved.begin(), moved.end(),
                                          [&](const fs::path& c) { return line.find(c.string()) != std::string::npos; });
      EXPECT_TRUE(namesACopy) << line;

      log.Clear();
      auto reopened = SqlitePrefsStore::Open(file);
      EXPECT_EQ(reopened->GetInt("after"), 1);
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
}

TEST(DamagedPrefsStore, KeepsItsWalAndTakesItAlongSoNothingStaleIsReplayed) {
  ScratchDir scratch;
  const fs::path file = scratch.Path() / "prefs.db";
  WriteBytes(file, std::string(4096, '\0'));
  WriteBytes(fs::path(file.string() + "-wal"), "wal bytes");
  WriteBytes(fs::path(file.string() + "-shm"), "shm bytes");
  {
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
  }
  const std::vector<fs::path> moved = FilesStartingWith(scratch.Path(), "prefs.db.damaged-");
  ASSERT_EQ(moved.size(), 3u);  // sorted: the file, then -shm, then -wal
  EXPECT_EQ(ReadBytes(moved[0]), std::string(4096, '\0'));
  EXPECT_EQ(moved[1], fs::path(moved[0].string() + "-shm"));  // an index SQLite may rebuild
  EXPECT_EQ(moved[2], fs::path(moved[0].string() + "-wal"));
  EXPECT_EQ(ReadBytes(moved[2]), "wal bytes");
}

}  // namespace
}  // namespace Platform
