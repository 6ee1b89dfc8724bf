// The running game and `yewfield prefs` share the player's store: what a component writes
// through PlayerPrefs during a headless run is what `prefs list` shows afterwards. A profile
// folder that cannot hold the store gives one error, an in-memory store and exit code 0, and
// nothing is written anywhere else.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/game_app.h"
#include "app/prefs_command.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/store/player_prefs.h"
#include "platform/type_registry.h"

namespace Yewfield::App {
namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::PlayerPrefs;

// Uses PlayerPrefs as game code does: reads Key.given, then writes Key = Value on start and
// Key.quit at quit.
class StoreWriterProbe : public Platform::Component {
 public:
  std::string Key;
  int Value = 0;
  static inline bool savedOnStart = false;
  static inline int readBack = -1;

  void Start() override {
    readBack = PlayerPrefs::GetInt(Key + ".given", -1);
    savedOnStart = PlayerPrefs::SetInt(Key, Value) && PlayerPrefs::SetString(Key + ".name", "grave keeper") &&
                   PlayerPrefs::GetInt(Key) == Value;
  }
  void OnDestroy() override { PlayerPrefs::SetInt(Key + ".quit", 1); }
};
YEWFIELD_REGISTER_COMPONENT(StoreWriterProbe) {
  type.Field("Key", &StoreWriterProbe::Key);
  type.Field("Value", &StoreWriterProbe::Value);
}

LaunchOptions HeadlessRun(const fs::path& profile) {
  LaunchOptions options;
  options.headless = true;
  options.frames = 3;
  options.dataDir = fs::path(YEWFIELD_TEST_DATA_DIR) / "game_store";
  options.profileDir = profile;
  options.scene = "store_writer";
  return options;
}

class GameStoreTest : public ::testing::Test {
 protected:
  fs::path scratch = fs::temp_directory_path() / ("yewfield-game-store-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    StoreWriterProbe::savedOnStart = false;
    StoreWriterProbe::readBack = -1;
  }
  void TearDown() override {
    fs::permissions(scratch, fs::perms::owner_all);
    for (auto& entry : fs::recursive_directory_iterator(scratch)) {
      std::error_code ec;
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(scratch);
  }
};

TEST_F(GameStoreTest, PrefsListSeesWhatAHeadlessRunWrote) {
  const fs::path profile = scratch / "player";
  std::ostringstream out, err;
  ASSERT_EQ(RunPrefsCommand({"set", "probe.given", "7", {}, profile}, out, err), 0) << err.str();
  ASSERT_EQ(RunGame(HeadlessRun(profile)), 0);
  EXPECT_TRUE(StoreWriterProbe::savedOnStart);
  EXPECT_EQ(StoreWriterProbe::readBack, 7) << "the game reads what the tool wrote";

  EXPECT_EQ(RunPrefsCommand({"list", {}, {}, {}, profile}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "probe\tint\t15\nprobe.given\tint\t7\nprobe.name\tstring\tgrave keeper\nprobe.quit\tint\t1\n")
      << "the store outlives the scene, so a save at quit is kept too";
}

// Everything under the scratch folder, with each file's size: a run that writes elsewhere
// changes it.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (auto& entry : fs::recursive_directory_iterator(dir)) {
    std::error_code ec;
    names.insert(entry.path().string() + (entry.is_regular_file(ec) ? ":" + std::to_string(entry.file_size(ec)) : "/"));
  }
  return names;
}

// What went wrong with a run on an unusable profile, or "" when it behaved.
std::string UnusableProfileProblem(const fs::path& scratch, const fs::path& profile) {
  const std::set<std::string> before = Listing(scratch);
  LogCapture log;
  const int code = RunGame(HeadlessRun(profile));
  std::string problems;
  if (code != 0) problems += "exit code " + std::to_string(code) + "; ";
  if (!StoreWriterProbe::savedOnStart) problems += "no in-memory store; ";
  const std::string file = (profile / "prefs.db").string();
  if (log.Count(LogLevel::Error) != 1 || log.Count(LogLevel::Error, file) != 1 ||
      log.Count(LogLevel::Error, "progress will not be kept") != 1) {
    problems += "expected one error naming " + file + " and saying progress will not be kept; ";
    for (const auto& e : log.Entries()) problems += "[" + e.message + "] ";
  }
  if (Listing(scratch) != before) problems += "something was written; ";
  if (fs::exists(fs::current_path() / "prefs.db")) problems += "a store was made in the working folder; ";
  return problems;
}

TEST_F(GameStoreTest, UnusableProfileRunsOnMemoryWithOneErrorAndWritesNothing) {
  std::ofstream(scratch / "a file") << "not a folder";
  EXPECT_EQ(UnusableProfileProblem(scratch, scratch / "a file"), "");
  EXPECT_EQ(UnusableProfileProblem(scratch, scratch / "a file" / "player"), "");

  // A folder without write permission. Root ignores permissions: the run happens in a child
  // that has become nobody.
  const fs::path locked = scratch / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  if (geteuid() == 0) {
    fs::permissions(scratch, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
          if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
          Platform::Log::SetConsoleEnabled(false);
          const std::string problem = UnusableProfileProblem(scratch, locked);
          std::cerr << problem;
          _exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  } else {
    EXPECT_EQ(UnusableProfileProblem(scratch, locked), "");
  }
}

}  // namespace
}  // namespace Yewfield::App
