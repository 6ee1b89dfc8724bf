#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/prefs_command.h"
#include "platform/store/prefs_store.h"

namespace Yewfield::App {
namespace {

namespace fs = std::filesystem;

class PrefsCommandTest : public ::testing::Test {
 protected:
  fs::path profile = fs::temp_directory_path() / ("yewfield-prefs-cmd-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::remove_all(profile); }
  void TearDown() override { fs::remove_all(profile); }

  struct Result {
    int code;
    std::string out, err;
  };
  Result Run(std::string action, std::string key = {}, std::string value = {}, std::optional<std::string> type = {}) {
    std::ostringstream out, err;
    int code = RunPrefsCommand({std::move(action), std::move(key), std::move(value), std::move(type), profile}, out, err);
    return {code, out.str(), err.str()};
  }
};

TEST_F(PrefsCommandTest, SetGetListDeleteRoundTripThroughTheStoreFile) {
  EXPECT_EQ(Run("set", "clevel", "5").code, 0);
  EXPECT_EQ(Run("set", "music", "0.5").code, 0);
  EXPECT_EQ(Run("set", "skins", "0-1-2").code, 0);
  EXPECT_EQ(Run("get", "clevel").out, "5\n");
  EXPECT_EQ(Run("list").out, "clevel\tint\t5\nmusic\tfloat\t0.5\nskins\tstring\t0-1-2\n");

  auto store = Platform::OpenPrefsStore(profile);
  EXPECT_EQ(store->GetInt("clevel"), 5) << "the game reads what the tool wrote";
  store.reset();

  EXPECT_EQ(Run("delete", "clevel").code, 0);
  Result missing = Run("get", "clevel");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("clevel"), std::string::npos);
  EXPECT_EQ(Run("delete", "clevel").code, 1);
}

TEST_F(PrefsCommandTest, SetKeepsTheStoredTypeAndRefusesValuesThatDoNotFit) {
  ASSERT_EQ(Run("set", "coins", "10").code, 0);
  Result bad = Run("set", "coins", "lots");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("holds an int"), std::string::npos) << bad.err;
  EXPECT_EQ(Run("get", "coins").out, "10\n") << "nothing was lost";

  // A number kept as text stays text, unless the type is given.
  ASSERT_EQ(Run("set", "lreward", "2026-12-23", "string").code, 0);
  ASSERT_EQ(Run("set", "lreward", "12").code, 0);
  EXPECT_EQ(Run("list").out.find("lreward\tstring\t12"), Run("list").out.find("lreward"));
  EXPECT_EQ(Run("set", "coins", "1", "double").code, 1);
}

}  // namespace
}  // namespace Yewfield::App
