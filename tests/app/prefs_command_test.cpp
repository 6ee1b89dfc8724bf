/*
 * Runs RunPrefsCommand inside the test process against a throwaway profile folder and checks its
 * exit code, stdout and stderr. Nothing but the store file carries over from one Run call to the
 * next, so the order of calls within a test matters. The expected codes keep two kinds of failure
 * apart: 1 for an absent key or a refused value or type, 2 for a store that cannot be used or
 * changed. Later tests spoil the store on purpose, by file type, schema number, contents or
 * permissions, and check that the command says so and leaves things as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/prefs_command.h"
#include "platform/store/prefs_store.h"
#include "platform/store/sqlite_prefs_store.h"

namespace Yewfield::App {
namespace {

namespace fs = std::filesystem;

class PrefsCommandTest : public ::testing::Test {
 protected:
  // Process id and test name make the folder unique, so test processes running side by side do not
  // share a store.
  fs::path profile = fs::temp_directory_path() / ("yewfield-prefs-cmd-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears the folder but does not create it: the first set has to make it, and the looking test
  // needs it to be absent.
  void SetUp() override { fs::remove_all(profile); }
  void TearDown() override { fs::remove_all(profile); }

  struct Result {
    int code;
    std::string out, err;
  };
  // Each call gets fresh streams, so a Result holds the output of one command only. An omitted
  // type leaves the choice to the command.
  Result Run(std::string action, std::string key = {}, std::string value = {}, std::optional<std::string> type = {}) {
    std::ostringstream out, err;
    int code = RunPrefsCommand({std::move(action), std::move(key), std::move(value), std::move(type), profile}, out, err);
    return {code, out.str(), err.str()};
  }
};

TEST_F(PrefsCommandTest, SetGetListDeleteRoundTripThroughTheStoreFile) {
  EXPECT_EQ(Run("set", "clevel", "5").code, 0);
  EXPECT_EQ(Run("set", "music", "0.5").code, 0);
  // Starts with a digit but is not a number as a whole, so it must be listed as a string, while 5
  // becomes an int and 0.5 a float.
  EXPECT_EQ(Run("set", "skins", "0-1-2").code, 0);
  EXPECT_EQ(Run("get", "clevel").out, "5\n");
  EXPECT_EQ(Run("list").out, "clevel\tint\t5\nmusic\tfloat\t0.5\nskins\tstring\t0-1-2\n");

  auto store = Platform::OpenPrefsStore(profile);
  EXPECT_EQ(store->GetInt("clevel"), 5) << "the game reads what the tool wrote";
  // Drops the test's own handle to the store before the next command opens the same file.
  store.reset();

  EXPECT_EQ(Run("delete", "clevel").code, 0);
  Result missing = Run("get", "clevel");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("clevel"), std::string::npos);
  // The key is already gone, and a second delete reports that with 1 instead of passing silently.
  EXPECT_EQ(Run("delete", "clevel").code, 1);
}

TEST_F(PrefsCommandTest, SetKeepsTheStoredTypeAndRefusesValuesThatDoNotFit) {
  ASSERT_EQ(Run("set", "coins", "10").code, 0);
  // For a new key "lots" would simply be a string. It is refused here because the first set made
  // coins an int.
  Result bad = Run("set", "coins", "lots");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("holds an int"), std::string::npos) << bad.err;
  EXPECT_EQ(Run("get", "coins").out, "10\n") << "nothing was lost";

  // A number kept as text stays text, unless the type is given.
  ASSERT_EQ(Run("set", "lreward", "2026-12-23", "string").code, 0);
  // A new key given 12 would become an int; the string type stored by the line before wins.
  ASSERT_EQ(Run("set", "lreward", "12").code, 0);
  // The longer text is found at the same place as the bare key only if the first lreward entry is
  // a string whose value begins with 12.
  EXPECT_EQ(Run("list").out.find("lreward\tstring\t12"), Run("list").out.find("lreward"));
  EXPECT_EQ(Run("set", "coins", "1", "double").code, 1);
}

}  // namespace
}  // namespace Yewfield::App

namespace Yewfield::App {
namespace {

// Places where the store file cannot be used. `prefs set` must say so and exit non-zero (never
// keep the value in memory and report it saved), and looking must not change anything.
struct BadPlace {
  const char* name;
  // Called with a profile path that has just been removed, so each function creates the folders it
  // needs. Lambdas fit this plain pointer because they capture nothing.
  void (*arrange)(const fs::path& profile);
  const char* reason;  // part of the one error line
};

// Makes a real store holding a value and then raises only its schema number, so the version is the
// one reason left for refusing it.
void MakeNewerStore(const fs::path& profile) {
  {
    // The inner scope closes the store before its file is changed from outside.
    auto store = Platform::OpenPrefsStore(profile);
    store->SetInt("coins", 9);
  }
  Platform::SqlitePrefsStore::Open(profile / "prefs.db");  // closes cleanly: all in the main file
  std::string command = "sqlite3 '" + (profile / "prefs.db").string() + "' 'PRAGMA user_version = 7' 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    // Without the sqlite3 tool, write the version field of the header (offset 60) directly.
    FILE* f = std::fopen((profile / "prefs.db").c_str(), "r+b");
    // SQLite keeps this header field as four bytes, highest first, so the 7 goes last. Mode "r+b"
    // above changes the bytes in place without emptying the file.
    const unsigned char seven[4] = {0, 0, 0, 7};
    std::fseek(f, 60, SEEK_SET);
    std::fwrite(seven, 1, 4, f);
    std::fclose(f);
  }
}

const BadPlace kBadPlaces[] = {
    {"ProfilePathIsAFile", [](const fs::path& p) { std::ofstream(p) << "not a folder"; }, "is a file"},
    {"StoreIsAFolder", [](const fs::path& p) { fs::create_directories(p / "prefs.db"); }, "is a folder"},
    {"StoreIsADanglingLink",
     [](const fs::path& p) {
       // The link points into a folder that does not exist. The test checks afterwards that "gone"
       // is still missing, since following the link on creation would put a store outside the
       // expected place.
       fs::create_directories(p);
       fs::create_symlink(p / "gone" / "prefs.db", p / "prefs.db");
     },
     "does not exist"},
    {"StoreIsAFifo",
     [](const fs::path& p) {
       fs::create_directories(p);
       // Opening a FIFO for reading can wait until a writer turns up, so a command that did not
       // look at the file type first could hang here instead of failing.
       mkfifo((p / "prefs.db").c_str(), 0600);
     },
     "not a regular file"},
    {"StoreHasANewerSchema", MakeNewerStore, "newer version"},
};

TEST_F(PrefsCommandTest, StoreThatCannotBeUsedFailsSetAndGetWithOneMessage) {
  for (const BadPlace& place : kBadPlaces) {
    SCOPED_TRACE(place.name);
    fs::remove_all(profile);
    place.arrange(profile);
    for (const char* action : {"set", "get", "list"}) {
      SCOPED_TRACE(action);
      // All three actions must fail alike, including list and get, which would otherwise show an
      // unusable store as an empty one.
      Result r = Run(action, "coins", "3");
      EXPECT_EQ(r.code, 2);
      EXPECT_NE(r.err.find((profile / "prefs.db").string()), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(place.reason), std::string::npos) << r.err;
      // Counting line breaks proves there is a single message: a second error from a lower layer
      // would add another.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(fs::exists(profile / "gone")) << "a link's target was created";
  }
  fs::remove_all(profile);
}

TEST_F(PrefsCommandTest, LookingNeverCreatesOrMovesAStore) {
  Result list = Run("list");
  EXPECT_EQ(list.code, 0);
  EXPECT_EQ(list.out, "");
  EXPECT_EQ(Run("get", "coins").code, 1);
  EXPECT_EQ(Run("delete", "coins").code, 1);
  EXPECT_FALSE(fs::exists(profile)) << "list, get or delete created the profile";

  fs::create_directories(profile);
  // The first 15 characters equal the start of SQLite's file header, but a space stands where the
  // header has a zero byte, so a look at the opening words alone would take this for a database.
  std::ofstream(profile / "prefs.db") << "SQLite format 3 but not really, just bytes";
  Result damaged = Run("list");
  EXPECT_EQ(damaged.code, 2);
  EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
  // One entry means the damaged file is still in place, with no renamed copy or new store beside
  // it.
  EXPECT_EQ(std::distance(fs::directory_iterator(profile), fs::directory_iterator()), 1) << "list moved it aside";
}

// A store the player may read but not write: list and get show it, set fails. Root ignores
// file permissions, so the check runs in a child that has become nobody.
TEST_F(PrefsCommandTest, ReadOnlyStoreIsReadAndRefusesChanges) {
  ASSERT_EQ(Run("set", "coins", "12").code, 0);
  ASSERT_EQ(Run("set", "name", "Ada").code, 0);
  fs::permissions(profile / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder loses its write permission too, because SQLite creates its journal files next to
  // the database. The bits for others are what the child running as nobody goes by.
  fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  // The child also has to pass through the parent folder to reach the profile; "add" leaves that
  // folder's other permissions alone.
  fs::permissions(profile.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  // Returns its findings as text instead of using EXPECT, because a failure recorded in the child
  // process would not reach the parent. The child turns the text into an exit code.
  auto check = [&] {
    std::string problems;
    Result list = Run("list");
    if (list.code != 0 || list.out != "coins\tint\t12\nname\tstring\tAda\n") problems += "list: " + list.err + list.out;
    Result get = Run("get", "coins");
    if (get.code != 0 || get.out != "12\n") problems += "get: " + get.err;
    Result set = Run("set", "coins", "13");
    if (set.code != 2) problems += "set was reported as saved";
    if (Run("get", "coins").out != "12\n") problems += "the value changed";
    return problems;
  };
  if (geteuid() == 0) {
    // In this style the child starts the test binary again and repeats the test up to EXPECT_EXIT.
    // It therefore builds its own store, under its own process id and still as root, before it
    // changes user.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The group is changed before the user, since a process that has given up root may no longer
    // change its group. Exit code 3 marks a failed change of identity, 1 a failed check.
    EXPECT_EXIT(
        {
          if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
          const std::string problems = check();
          std::cerr << problems;
          _exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  } else {
    EXPECT_EQ(check(), "");
  }
  // Gives the owner write permission back; without it TearDown could not remove the file inside
  // when not running as root.
  fs::permissions(profile, fs::perms::owner_all);
}

}  // namespace
}  // namespace Yewfield::App
