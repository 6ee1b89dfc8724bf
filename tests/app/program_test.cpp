/*
 * Starts the built binary through a shell and judges it by exit code and printed text alone.
 * RunProgram serves the tests that need only the code, RunForOutput and CountLines those that also
 * count messages, where a count of exactly 1 rules out both silence and repetition. Most tests
 * make a profile path from a label and the process id and remove it at the end. Several run the
 * program more than once on one profile, so later runs see what earlier ones stored.
 */
#include <gtest/gtest.h>

#include "app/program_runner.h"

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Throws the output away and unpacks the wait status that system returns. A program ended by a
// signal gives -1, which matches none of the expected codes, so a crash cannot pass for a refusal
// that should exit with 1.
int RunProgram(const std::string& args) {
  std::string command = std::string(YEWFIELD_BINARY) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using program_runner::CountLines;
using program_runner::Output;
using program_runner::RunForOutput;

TEST(Program, HeadlessRunsTheFramesItIsGivenAndExitsZero) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-program-" + std::to_string(::getpid()));
  EXPECT_EQ(RunProgram("--headless --frames 30 --profile " + profile.string()), 0);
  // Uses the profile the headless run has just used, so the tool must cope with whatever the game
  // left there.
  EXPECT_EQ(RunProgram("prefs set clevel 3 --profile " + profile.string()), 0);
  // The word "nothing" is a key that was never set; a missing key exits with 1.
  EXPECT_EQ(RunProgram("prefs get nothing --profile " + profile.string()), 1);
  EXPECT_NE(RunProgram("--frames -4"), 0) << "a bad option is refused";
  fs::remove_all(profile);
}

TEST(Program, HeadlessRunEndsWithOneSummaryLine) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-summary-" + std::to_string(::getpid()));
  Output run = RunForOutput("--headless --frames 30 --profile " + profile.string());
  EXPECT_EQ(run.code, 0);
  // Thirty frames at 1/60 s each make the 0.50 s of game time in the line.
  EXPECT_EQ(CountLines(run.text, "headless run: 30 frames, 0.50 s game time, scene preloader"), 1) << run.text;
  fs::remove_all(profile);
}

// Each must fail the run with one line naming what could not be used.
TEST(Program, StartThatCannotLoadExitsNonZero) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-badstart-" + std::to_string(::getpid()));
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--scene no_such_scene", "the start scene \"no_such_scene\" could not be loaded"},
      {"--data /nonexistent/yewfield-data", "the data folder /nonexistent/yewfield-data cannot be used"},
  };
  for (const auto& c : cases) {
    Output run = RunForOutput(std::string("--headless --frames 3 ") + c.args + " --profile " + profile.string());
    // Exactly 1 is asked for, so a crash, which gives -1, does not count as a proper refusal.
    EXPECT_EQ(run.code, 1) << c.args;
    EXPECT_EQ(CountLines(run.text, c.message), 1) << run.text;
  }
  fs::remove_all(profile);
}

// The store's path would lie below a regular file, so it can be neither opened nor created. The
// game carries on and exits with 0, while the prefs tool, whose only job is to save, must fail.
TEST(Program, ProfileThatIsAFileRunsWithOneMessageAndExitsZero) {
  fs::path file = fs::temp_directory_path() / ("yewfield-profile-file-" + std::to_string(::getpid()));
  std::ofstream(file) << "not a folder";
  Output run = RunForOutput("--headless --frames 5 --profile " + file.string());
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(CountLines(run.text, "progress will not be kept"), 1) << run.text;
  // The store's path may appear on one line only, so a lower layer must not report the same
  // failure a second time.
  EXPECT_EQ(CountLines(run.text, (file / "prefs.db").string()), 1) << run.text;
  Output set = RunForOutput("prefs set coins 3 --profile " + file.string());
  EXPECT_EQ(set.code, 2) << "a value the tool could not save is not reported saved";
  EXPECT_EQ(CountLines(set.text, "nothing was changed"), 1) << set.text;
  fs::remove(file);
}

TEST(Program, OutOfRangeNumbersGetAShortMessage) {
  // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647; the two others are
  // numbers that parse but are negative.
  for (const char* args : {"--frames 99999999999", "--frames -4", "--bench-frames -1"}) {
    Output run = RunForOutput(std::string("--headless ") + args);
    EXPECT_NE(run.code, 0) << args;
    // The limit of 200 characters leaves room for one error line but not for a whole help text
    // printed after it.
    EXPECT_LT(run.text.size(), 200u) << args << ": " << run.text;
  }
}

TEST(Program, HelpAllShowsEverySubcommandsArguments) {
  Output help = RunForOutput("--help-all");
  EXPECT_EQ(help.code, 0);
  // The list mixes subcommand names with their arguments, so a help text that stops at the top
  // level fails.
  for (const char* wanted : {"prefs", "list", "get", "set", "delete", "key", "value", "--type", "check-data", "dir"})
    EXPECT_NE(help.text.find(wanted), std::string::npos) << wanted << " missing from\n" << help.text;
  EXPECT_EQ(CountLines(help.text, "not built yet"), 0) << help.text;
}

TEST(Program, SampleOpensATemplateHeadlessAndFailsOnAMissingOne) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-sample-" + std::to_string(::getpid()));
  // The assets macro is a string literal that joins the literal before it, which is why no plus
  // sign stands between them.
  std::string common = " --headless --profile " + profile.string() + " --data " YEWFIELD_ASSETS_DIR;
  EXPECT_EQ(RunProgram("--frames 200 --sample effects/skin_unlocked_fx" + common), 0);
  EXPECT_EQ(RunProgram("--frames 5 --sample effects/no_such_fx" + common), 1);
  fs::remove_all(profile);
}

TEST(Program, ReportStartupPrintsTheFirstFrameLine) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-startup-" + std::to_string(::getpid()));
  // Only stdout is read, with stderr dropped, because the report has to be the very first line
  // there. RunForOutput would mix the log into it.
  std::string command = std::string(YEWFIELD_BINARY) + " --headless --frames 3 --report-startup --profile " +
                        profile.string() + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512] = {};
  std::string line = fgets(buffer, sizeof buffer, pipe) ? buffer : "";
  // Reads on to the end of the output. Closing the pipe early could end the program with a broken
  // pipe signal as it writes, and the exit code checked below would no longer be 0.
  while (fgets(buffer, sizeof buffer, pipe)) {  // the rest (the run's summary line) too
  }
  EXPECT_EQ(pclose(pipe), 0);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(line.rfind("first-frame: process_ms=", 0), 0u) << line;
  EXPECT_NE(line.find(" realtime_ns="), std::string::npos) << line;
  fs::remove_all(profile);
}

TEST(Program, AWindowThatCannotBeOpenedFallsBackToHeadlessWithOneMessage) {
  fs::path profile = fs::temp_directory_path() / ("yewfield-nowindow-" + std::to_string(::getpid()));
  fs::path log = profile / "out.txt";
  // The shell opens the log file inside this folder before the program starts, so the folder must
  // exist by then.
  fs::create_directories(profile);
  std::string command = "SDL_VIDEODRIVER=nosuchdriver " + std::string(YEWFIELD_BINARY) + " --frames 5 --profile " +
                        profile.string() + " > " + log.string() + " 2>&1";
  int status = std::system(command.c_str());
  // The exit code on the next line has a meaning only if the program ended normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the game still runs";
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("running headless"), std::string::npos) << text;

  // No display at all: SDL would draw into memory and show nothing. One line, then headless.
  Output noDisplay = RunForOutput("--frames 5 --profile " + profile.string(),
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(noDisplay.code, 0);
  EXPECT_EQ(CountLines(noDisplay.text, "running headless"), 1) << noDisplay.text;
  EXPECT_EQ(CountLines(noDisplay.text, "headless run: 5 frames"), 1) << noDisplay.text;
  EXPECT_EQ(RunProgram("--frames 2 --screenshot " + (profile / "x.png").string() + " --headless --profile " +
                       profile.string()),
            1)
      << "a screenshot the headless backend cannot take is a failure, not a silent success";
  fs::remove_all(profile);
}

}  // namespace
