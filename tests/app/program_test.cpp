#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunProgram(const std::string& args) {
  std::string command = std::string(YEWFIELD_BINARY) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessRunsTheFramesItIsGivenAndExitsZero) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-program-" + std::to_string(::getpid()));
  EXPECT_EQ(RunProgram("--headless --frames 30 --profile " + profile.string()), 0);
  EXPECT_EQ(RunProgram("prefs set clevel 3 --profile " + profile.string()), 0);
  EXPECT_EQ(RunProgram("prefs get nothing --profile " + profile.string()), 1);
  EXPECT_NE(RunProgram("--frames -4"), 0) << "a bad option is refused";
  fs::remove_all(profile);
}

}  // namespace
