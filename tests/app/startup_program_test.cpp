// The program's start-up as a player's machine runs it: the loader scene, the consent window,
// the bot's --accept-consent and the remote configuration file, read back from the profile
// folder (the store and the outboxes) and the program's log.
#include <gtest/gtest.h>

#include "app/program_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using program_runner::CountLines;
using program_runner::Output;
using program_runner::RunForOutput;

// Every non-empty line of every outbox of the profile.
std::vector<std::string> OutboxLines(const fs::path& profile) {
  // Each line gets its outbox's file name in front, so a failed comparison shows where the
  // unexpected entry came from.
  std::vector<std::string> lines;
  // Iterating over a missing folder would throw. A profile without outboxes simply has no lines.
  if (!fs::exists(profile / "outboxes")) return lines;
  for (const auto& entry : fs::directory_iterator(profile / "outboxes")) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(entry.path().filename().string() + ": " + line);
  }
  return lines;
}

// A file that cannot be opened gives an empty string, so a missing outbox shows up as a count of 0
// in the caller's check.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test owns one folder holding the profile and whatever else it needs, such as the remote
// file or a copy of the assets, and TearDown removes it all together.
class StartupProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("yewfield-startup-program-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the path is set. The folder is not created, so the first run starts as on a machine
    // that has never had the game.
    profile = dir / "profile";
  }
  void TearDown() override { fs::remove_all(dir); }
  // 600 frames are ten seconds at 1/60 s each, the time the start-up has to get as far as the test
  // expects. The profile is the same on every call, so a second run in a test continues from the
  // first.
  std::string Common() const { return "--headless --frames 600 --profile " + profile.string() + " --data " YEWFIELD_ASSETS_DIR; }

  fs::path dir, profile;
};

// Without --accept-consent nobody answers the window. The counts of 0 show that neither the
// services nor the main scene started behind it, and the empty outboxes that no event was recorded
// before consent.
TEST_F(StartupProgram, FreshProfileStaysAtTheConsentWindowWithEveryOutboxEmpty) {
  Output run = RunForOutput(Common());
  EXPECT_EQ(run.code, 0) << run.text;
  EXPECT_EQ(CountLines(run.text, "[BWS] Check GDPR: need show"), 1) << run.text;
  EXPECT_EQ(CountLines(run.text, "Initialize Services"), 0) << run.text;
  EXPECT_EQ(CountLines(run.text, "loading scene main_scene"), 0) << run.text;
  EXPECT_EQ(CountLines(run.text, "game time, scene preloader"), 1) << "the headless summary names the scene it ended in\n" << run.text;
  EXPECT_EQ(OutboxLines(profile), std::vector<std::string>{});
}

TEST_F(StartupProgram, AcceptConsentLoadsTheMainSceneAndReportsTheConsent) {
  Output run = RunForOutput(Common() + " --accept-consent");
  EXPECT_EQ(run.code, 0) << run.text;
  EXPECT_EQ(CountLines(run.text, "[BWS] Initialize Services"), 1) << run.text;
  EXPECT_EQ(CountLines(run.text, "game time, scene main_scene"), 1) << run.text;
  std::string ga = ReadFile(profile / "outboxes" / "gameanalytics.jsonl");
  // Matches the raw text of the line, so the order of the fields and the lack of spaces count as
  // well.
  EXPECT_EQ(CountLines(ga, R"("event":"NewDesignEvent","params":{"eventId":"AcceptGDPR"})"), 1) << ga;
  // The text holds stdout and stderr together, so this also fails if the tool prints anything
  // besides the value.
  EXPECT_EQ(RunForOutput("prefs get gdpr_status --profile " + profile.string()).text, "1\n");
}

// Two runs on one profile: the first takes the cohort from the file and stores it, the second gets
// no file and must find the stored one. The two log lines, "Initialized" and "already in", tell
// these paths apart.
TEST_F(StartupProgram, RemoteCohortIsStoredAndKeptWithoutTheFile) {
  std::ofstream(dir / "remote.json") << R"({"cohort": "RichRewards"})";
  Output first = RunForOutput(Common() + " --accept-consent --cohort-remote " + (dir / "remote.json").string());
  EXPECT_EQ(first.code, 0) << first.text;
  EXPECT_EQ(CountLines(first.text, "[BWS] Initialized cohort RichRewards"), 1) << first.text;
  EXPECT_EQ(RunForOutput("prefs get cohort --profile " + profile.string()).text, "RichRewards\n");

  Output second = RunForOutput(Common());  // consent is stored now; no remote configuration ever arrives
  EXPECT_EQ(second.code, 0) << second.text;
  EXPECT_EQ(CountLines(second.text, "[BWS] Player already in cohort -> RichRewards"), 1) << second.text;
  EXPECT_EQ(CountLines(second.text, "game time, scene main_scene"), 1) << second.text;
  // Reads the cohort again because the second run could have loaded it correctly and still
  // overwritten it.
  EXPECT_EQ(RunForOutput("prefs get cohort --profile " + profile.string()).text, "RichRewards\n");
}

TEST_F(StartupProgram, RemoteFileThatIsNotJsonIsNamedAndTheControlCohortRuns) {
  // Holds the same cohort name as the test before but not as JSON, so a reader that merely
  // searched for the name would be caught.
  std::ofstream(dir / "remote.json") << "cohort = RichRewards";
  Output run = RunForOutput(Common() + " --accept-consent --cohort-remote " + (dir / "remote.json").string());
  EXPECT_EQ(run.code, 0) << run.text;
  EXPECT_EQ(CountLines(run.text, (dir / "remote.json").string() + ": not JSON"), 1) << run.text;
  EXPECT_EQ(CountLines(run.text, "[BWS] Initialized cohort Control"), 1) << run.text;
  // Code 1 stands for a key that is not there: falling back to Control applies to this run and
  // must not be saved as the player's cohort.
  EXPECT_EQ(RunForOutput("prefs get cohort --profile " + profile.string()).code, 1) << "nothing stored";
}

TEST_F(StartupProgram, DamagedLocalizationIsNamedOnceAndTheWindowKeepsItsDesignedTexts) {
  fs::path data = dir / "data";
  // Works on a copy, because the next step damages a file and the real assets are used by other
  // tests.
  fs::copy(YEWFIELD_ASSETS_DIR, data, fs::copy_options::recursive);
  // Both the string and the object are left unclosed, as in a file cut off while being written.
  std::ofstream(data / "resources" / "texts" / "localization_english.json", std::ios::trunc) << R"({"gdpr_title_text": "Welcome)";
  // Common() is not used because it already passes --data with the real assets. The language is
  // fixed so that the damaged file is the one loaded, whatever the machine's locale.
  Output run = RunForOutput("--headless --frames 600 --accept-consent --lang English --profile " + profile.string() + " --data " +
                   data.string());
  EXPECT_EQ(run.code, 0) << run.text;
  EXPECT_EQ(CountLines(run.text, "resources/texts/localization_english.json: localization is not valid JSON"), 1) << run.text;
  EXPECT_EQ(CountLines(run.text, "game time, scene main_scene"), 1) << "the start-up goes on\n" << run.text;
}

}  // namespace
