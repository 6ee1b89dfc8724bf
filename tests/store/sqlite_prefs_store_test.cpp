// The file store beyond the shared semantics: unreadable rows, durability of each write,
// where the file goes and what happens when it cannot be used.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>

#include "platform/log.h"
#include "platform/store/memory_prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"
#include "store/store_test_support.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using Testing::FilesStartingWith;
using Testing::ReadBytes;
using Testing::ScratchDir;

// Runs test-written SQL on the file through a connection of its own; returns the first
// column of the last row, if any.
std::string RawSql(const fs::path& file, const std::string& sql) {
  // A separate connection lets a test plant or inspect rows without passing through the store's
  // own checks. It is closed before returning, so it holds no lock afterwards.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string last;
  char* error = nullptr;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
        // Any other result would make sqlite3_exec stop with SQLITE_ABORT. Each row overwrites the
        // last one, so the final row wins.
        return 0;
      },
      &last, &error);
  // The message is streamed only when the expectation fails, which is just when the pointer is not
  // null.
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(db);
  return last;
}

// ---- Unreadable rows -------------------------------------------------------------------

struct BrokenRow {
  const char* name;
  const char* type;   // SQL literals written straight into the row
  const char* value;
};

// Several values would pass a lenient read: SQLite converts '12abc' to 12 and '1.5x' to 1.5, and
// 4294967296, which is 2^32, cut to 32 bits gives 0. The store must refuse them instead. 1e300 is
// far above the largest float, about 3.4e38.
const BrokenRow kBrokenRows[] = {
    {"UnknownTypeCode", "7", "1"},
    {"TypeCodeIsText", "'int'", "1"},
    {"IntHoldsText", "0", "'12abc'"},
    {"IntBeyond32Bits", "0", "4294967296"},
    {"IntHoldsNull", "0", "NULL"},
    {"FloatHoldsText", "1", "'1.5x'"},
    {"FloatBeyondFloatRange", "1", "1e300"},
    {"StringHoldsBlob", "2", "x'00ff'"},
    {"StringHoldsInteger", "2", "5"},
};

TEST(SqlitePrefsStoreBrokenRow, ReadsAsDefaultWithOneWarningAndIsKept) {
  for (const BrokenRow& row : kBrokenRows) {
    SCOPED_TRACE(row.name);
    ScratchDir scratch;
    const fs::path file = scratch.Path() / "prefs.db";
    {
      // Opening through the store first gives the file the store's own table, and closing it
      // leaves the file free for the raw insert.
      auto store = SqlitePrefsStore::Open(file);
      ASSERT_TRUE(store);
      store->SetInt("good", 1);
    }
    RawSql(file, fmt::format("INSERT INTO prefs VALUES('bad', {}, {})", row.type, row.value));
    // quote() writes each column as an SQL literal, so text, number, blob and NULL stay
    // distinguishable and the comparison at the end catches a change of type as well as of value.
    const std::string before = RawSql(file, "SELECT quote(type) || ' ' || quote(value) FROM prefs WHERE key='bad'");

    LogCapture log;
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store);
    // Three rounds of four reads make twelve failed reads, yet one warning is expected below: it
    // is given per broken key, not per read.
    for (int read = 0; read < 3; ++read) {
      EXPECT_EQ(store->GetInt("bad", -1), -1);
      EXPECT_EQ(store->GetFloat("bad", -1.f), -1.f);
      EXPECT_EQ(store->GetString("bad", "d"), "d");
      EXPECT_FALSE(store->Get("bad"));
    }
    // The row exists even though no getter can use it, so HasKey and Get disagree here on purpose.
    EXPECT_TRUE(store->HasKey("bad"));
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'bad'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    store.reset();
    EXPECT_EQ(RawSql(file, "SELECT quote(type) || ' ' || quote(value) FROM prefs WHERE key='bad'"), before);
  }
}

TEST(SqlitePrefsStoreBrokenRow, SettingTheKeyReplacesItAndAFreshBreakWarnsAgain) {
  ScratchDir scratch;
  const fs::path file = scratch.Path() / "prefs.db";
  // The returned store is destroyed at the end of this statement, leaving a closed file with its
  // table in place.
  SqlitePrefsStore::Open(file);
  RawSql(file, "INSERT INTO prefs VALUES('bad', 9, 1)");
  LogCapture log;
  auto store = SqlitePrefsStore::Open(file);
  EXPECT_EQ(store->GetInt("bad", -1), -1);
  EXPECT_TRUE(store->SetInt("bad", 3));
  EXPECT_EQ(store->GetInt("bad", -1), 3);
  // Breaks the row behind the open store's back. The next read must notice, so a store that served
  // the 3 it wrote from a cache would fail.
  RawSql(file, "UPDATE prefs SET type = 9 WHERE key = 'bad'");
  EXPECT_EQ(store->GetInt("bad", -1), -1);
  // One warning comes from the first read and one from the read after the second break; the
  // successful SetInt between them makes the key count as new.
  EXPECT_EQ(log.Count(LogLevel::Warning, "'bad'"), 2);
}

// ---- Durability ------------------------------------------------------------------------

// A VFS over the default one that counts syncs of WAL files: a write is on the disk when
// its WAL frames are synced before the call returns. (Killing a process cannot show this:
// the kernel keeps unsynced pages; only a power cut loses them.)
class WalSyncCounter {
 public:
  WalSyncCounter() {
    _real = sqlite3_vfs_find(nullptr);
    // Copying the real VFS keeps its other callbacks and its private data; only the name, the file
    // size and xOpen are replaced.
    _vfs = *_real;
    _vfs.zName = "yewfield-sync-counter";
    _vfs.pNext = nullptr;
    // SQLite allocates this many bytes per open file: our File first, then room for the real VFS's
    // own file object right behind it.
    _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
    _vfs.xOpen = &Open;
    _methods = {};
    // Version 3 tells SQLite that the shared memory and fetch methods are present; WAL mode uses
    // the shared memory ones.
    _methods.iVersion = 3;
    _methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    _methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
    _methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    _methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
    _methods.xSync = [](sqlite3_file* f, int flags) {
      // Only files opened with the WAL flag count, so syncs of the main database don't hide a
      // missing WAL sync.
      if (reinterpret_cast<File*>(f)->isWal) ++_walSyncs;
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    _methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    _methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    _methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    _methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    _methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    _methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    _methods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    _methods.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
      return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
    };
    _methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    _methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    _methods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    _methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
    _methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    // The 1 makes this the default VFS, so stores opened without naming a VFS go through the
    // counter.
    sqlite3_vfs_register(&_vfs, 1);
  }
  ~WalSyncCounter() {
    // The real VFS becomes the default again before ours is removed. Connections opened through
    // the counter must be closed by then, as their files point at its methods.
    sqlite3_vfs_register(_real, 1);
    sqlite3_vfs_unregister(&_vfs);
  }
  int WalSyncs() const { return _walSyncs; }

 private:
  // base has to stay first: SQLite hands out sqlite3_file pointers that are cast back to File.
  struct File {
    sqlite3_file base;
    bool isWal;
  };
  // Adding 1 steps over one whole File. With an 8-byte pointer in base, File takes 16 bytes
  // including padding, so the real object starts 16 bytes in.
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1); }
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->isWal = (flags & SQLITE_OPEN_WAL) != 0;
    int rc = _real->xOpen(_real, name, Real(f), flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so ours is set only when
    // the real file has methods to forward to.
    file->base.pMethods = Real(f)->pMethods ? &_methods : nullptr;
    return rc;
  }

  // SQLite takes plain function pointers, which can't capture an object, so the state is static
  // and only one counter may exist at a time.
  static inline sqlite3_vfs* _real = nullptr;
  static inline sqlite3_vfs _vfs{};
  static inline sqlite3_io_methods _methods{};
  static inline int _walSyncs = 0;
};

TEST(SqlitePrefsStoreDurability, EveryChangeSyncsTheWalBeforeItReturns) {
  ScratchDir scratch;
  // Declared before the store, so the store opens through the counter and is destroyed ahead of
  // it.
  WalSyncCounter counter;
  auto store = SqlitePrefsStore::Open(scratch.Path() / "prefs.db");
  ASSERT_TRUE(store);
  // The order matters: "a" exists when it is overwritten and deleted, and "b" and "c" are left for
  // DeleteAll to remove.
  const std::pair<const char*, std::function<bool()>> changes[] = {
      {"SetInt", [&] { return store->SetInt("a", 1); }},
      {"SetFloat", [&] { return store->SetFloat("b", 1.f); }},
      {"SetString", [&] { return store->SetString("c", "x"); }},
      {"overwrite", [&] { return store->SetInt("a", 2); }},
      {"DeleteKey", [&] { return store->DeleteKey("a"); }},
      {"DeleteAll", [&] { return store->DeleteAll(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const int before = counter.WalSyncs();
    EXPECT_TRUE(change());
    // Asks for at least one more sync, not exactly one, as the number per commit is SQLite's
    // affair.
    EXPECT_GT(counter.WalSyncs(), before);
  }
  // Reads must not cost a sync, so the count has to stand still.
  const int before = counter.WalSyncs();
  store->GetInt("b");
  store->Keys();
  EXPECT_EQ(counter.WalSyncs(), before);
}

// ---- Where the file lives, and files that cannot be used -------------------------------

TEST(OpenPrefsStore, CreatesMissingProfileFoldersAndKeepsValuesThere) {
  ScratchDir scratch;
  const fs::path profile = scratch.Path() / "profiles" / "player one";
  {
    auto store = OpenPrefsStore(profile);
    // The fallback to memory also accepts writes, so the concrete type is checked to be sure the
    // file is in use.
    ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
    store->SetInt("clevel", 4);
  }
  EXPECT_TRUE(fs::is_regular_file(profile / "prefs.db"));
  EXPECT_EQ(OpenPrefsStore(profile)->GetInt("clevel"), 4);
}

TEST(OpenPrefsStore, ZeroByteFileIsAnEmptyStoreNotDamage) {
  ScratchDir scratch;
  // SQLite treats a file of zero length as a new, empty database, so it must not be moved aside.
  Testing::WriteBytes(scratch.Path() / "prefs.db", "");
  LogCapture log;
  {
    auto store = OpenPrefsStore(scratch.Path());
    ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("coins", 3);
  }
  EXPECT_EQ(OpenPrefsStore(scratch.Path())->GetInt("coins"), 3);
  EXPECT_TRUE(FilesStartingWith(scratch.Path(), "prefs.db.damaged").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each case leaves the file where it is and runs from memory, saying so once.
struct Unusable {
  const char* name;
  std::function<void(const fs::path& profile)> arrange;
  bool byPermission;  // root ignores permissions: run it as nobody
};

// Writes the table with raw SQL, so the file doesn't depend on the code under test. Its "coins" is
// 9, and extraSql runs after the insert.
void MakeStoreFile(const fs::path& file, const char* extraSql = "") {
  fs::create_directories(file.parent_path());
  RawSql(file, std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);"
                           "INSERT INTO prefs VALUES('coins', 0, 9);") + extraSql);
}

const Unusable kUnusable[] = {
    {"ProfilePathIsAFile", [](const fs::path& p) { Testing::WriteBytes(p, "not a folder"); }, false},
    {"StoreFileIsAFolder",
     [](const fs::path& p) {
       fs::create_directories(p / "prefs.db");
       Testing::WriteBytes(p / "prefs.db" / "keep.txt", "mine");
     },
     false},
    {"StoreFileIsADanglingLink",
     [](const fs::path& p) {
       fs::create_directories(p);
       // The link's target lies in a folder that doesn't exist; FallbackProblem checks that
       // "elsewhere" is not created.
       fs::create_symlink(p / "elsewhere" / "prefs.db", p / "prefs.db");
     },
     false},
    {"StoreFileIsAFifo",  // opening it the ordinary way would block forever
     [](const fs::path& p) {
       fs::create_directories(p);
       mkfifo((p / "prefs.db").c_str(), 0600);
     },
     false},
    {"WalBesideItIsAFolder",
     [](const fs::path& p) {
       MakeStoreFile(p / "prefs.db");
       fs::create_directories(p / "prefs.db-wal");
     },
     false},
    {"WrittenByANewerVersion", [](const fs::path& p) { MakeStoreFile(p / "prefs.db", "PRAGMA user_version = 2;"); },
     false},
    {"StoreFileUnreadable",
     [](const fs::path& p) {
       MakeStoreFile(p / "prefs.db");
       chmod((p / "prefs.db").c_str(), 0);
     },
     true},
    {"StoreFileReadOnly",
     [](const fs::path& p) {
       MakeStoreFile(p / "prefs.db");
       chmod((p / "prefs.db").c_str(), 0444);
     },
     true},
};

// What went wrong, or "" when the store fell back to memory as it should.
std::string FallbackProblem(const fs::path& profile) {
  const fs::path file = profile / "prefs.db";
  // False for a folder, a dangling link and a FIFO, so ReadBytes is never called on a FIFO, where
  // it could block.
  const bool hadFile = fs::is_regular_file(file);
  const std::string bytes = hadFile ? ReadBytes(file) : "";
  LogCapture log;
  auto store = OpenPrefsStore(profile);
  if (!dynamic_cast<MemoryPrefsStore*>(store.get())) return "did not fall back to memory";
  if (log.Count(LogLevel::Error) != 1 || log.Count(LogLevel::Error, file.string()) != 1 ||
      log.Count(LogLevel::Error, "memory") != 1) {
    return "expected one error naming the file and the memory fallback";
  }
  // The files made by MakeStoreFile hold 9, so reading 2 back shows that the new value was kept.
  if (!store->SetInt("coins", 2) || store->GetInt("coins") != 2) return "memory store does not keep values";
  if (hadFile && ReadBytes(file) != bytes) return "the file was changed";
  if (fs::is_directory(profile) && !FilesStartingWith(profile, "prefs.db.damaged").empty()) {
    return "the file was moved aside";
  }
  if (fs::exists(profile / "elsewhere")) return "the target of a link was created";
  return "";
}

TEST(OpenPrefsStore, UnusableFileFallsBackToMemoryWithOneErrorAndIsLeftAlone) {
  // The fast style forks at the EXPECT_EXIT, so the child sees this very profile folder; the
  // threadsafe style would run the test again from its start.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Unusable& c : kUnusable) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    const fs::path profile = scratch.Path() / "profile";
    c.arrange(profile);
    if (c.byPermission && geteuid() == 0) {
      // Nobody needs execute permission to pass through the scratch folder, and read permission on
      // the profile to list it. Write permission is withheld.
      fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::others_exec);
      fs::permissions(profile, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
      // Taken while still root, since the child can't read the file in the unreadable case and so
      // can't compare its bytes.
      const std::string bytes = ReadBytes(profile / "prefs.db");
      // The group is dropped first, because after setuid the process may no longer change it. Exit
      // code 3 means the drop failed and 1 means a fallback problem; _exit skips destructors, so
      // the child doesn't delete the parent's scratch folder.
      EXPECT_EXIT(
          {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
            const std::string problem = FallbackProblem(profile);
            std::cerr << problem;
            _exit(problem.empty() ? 0 : 1);
          },
          ::testing::ExitedWithCode(0), "");
      EXPECT_TRUE(ReadBytes(profile / "prefs.db") == bytes);
    } else {
      EXPECT_EQ(FallbackProblem(profile), "");
    }
  }
}

}  // namespace
}  // namespace Platform
