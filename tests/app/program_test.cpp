#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
  for (const char* notYet : {"--replay r.txt", "--record r.txt", "--autoplay 3", "--cohort-remote c.json"})
    EXPECT_EQ(RunProgram(std::string("--headless --frames 1 ") + notYet), 2) << notYet << " must not pass silently";
  fs::remove_all(profile);
}

TEST(Program, SampleOpensATemplateHeadlessAndFailsOnAMissingOne) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-sample-" + std::to_string(::getpid()));
  std::string common = " --headless --profile " + profile.string() + " --data " YEWFIELD_ASSETS_DIR;
  EXPECT_EQ(RunProgram("--frames 200 --sample effects/skin_unlocked_fx" + common), 0);
  EXPECT_EQ(RunProgram("--frames 5 --sample effects/no_such_fx" + common), 1);
  fs::remove_all(profile);
}

TEST(Program, ReportStartupPrintsTheFirstFrameLine) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-startup-" + std::to_string(::getpid()));
  std::string command = std::string(YEWFIELD_BINARY) + " --headless --frames 3 --report-startup --profile " +
                        profile.string() + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512] = {};
  std::string line = fgets(buffer, sizeof buffer, pipe) ? buffer : "";
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(line.rfind("first-frame: process_ms=", 0), 0u) << line;
  EXPECT_NE(line.find(" realtime_ns="), std::string::npos) << line;
  fs::remove_all(profile);
}

TEST(Program, AWindowThatCannotBeOpenedFallsBackToHeadlessWithOneMessage) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-nowindow-" + std::to_string(::getpid()));
  fs::path log = profile / "out.txt";
  fs::create_directories(profile);
  std::string command = "SDL_VIDEODRIVER=nosuchdriver " + std::string(YEWFIELD_BINARY) + " --frames 5 --profile " +
                        profile.string() + " > " + log.string() + " 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the game still runs";
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("running headless"), std::string::npos) << text;
  EXPECT_EQ(RunProgram("--frames 2 --screenshot " + (profile / "x.png").string() + " --headless --profile " +
                       profile.string()),
            1)
      << "a screenshot the headless backend cannot take is a failure, not a silent success";
  fs::remove_all(profile);
}

}  // namespace
