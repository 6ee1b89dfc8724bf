// Recording a run and replaying it through the program: a headless run with touches, keys,
// scroll and a pause recorded, then replayed twice into fresh profiles, must leave the very
// same store and outboxes as the run itself. A recording that cannot be used is refused
// before anything is written.
#include "replay/replay_fixture.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using namespace replay_testing;

TEST_F(ReplayProgram, AHeadlessRunReplaysToTheSameStoreAndOutboxes) {
  ASSERT_EQ(RecordRun(true, dir / "recorded", dir / "run.jsonl"), "null");
  const std::string recording = ReadFile(dir / "run.jsonl");
  // What the run did is in the file, and it got the game going: the level was started.
  for (const char* line : {R"("kind":"down","id":0)", R"("kind":"move")", R"("kind":"cancel","id":2)",
                           R"("kind":"key_down","key":"back")", R"("kind":"scroll")", R"({"frame":720,"kind":"pause"})",
                           R"({"frame":730,"kind":"resume"})", R"({"frame":760,"kind":"end"})"})
    EXPECT_GE(CountLines(recording, line), 1) << line << " not in\n" << recording;
  EXPECT_EQ(CountLines(ReadFile(dir / "recorded" / "outboxes" / "gameanalytics.jsonl"), R"("progressionStatus":"Start")"), 1);
  ASSERT_TRUE(fs::exists(dir / "recorded" / "prefs.db"));

  ExpectReplaysGive(dir / "run.jsonl", dir / "recorded");
}

// The seed, the language and the remote configuration come from the recording, not from the
// replay's command line: the replay picks the recorded cohort and language again.
TEST_F(ReplayProgram, AReplayRunsWithTheRecordedSeedLanguageAndRemoteConfiguration) {
  std::ofstream(dir / "remote.json") << R"({"cohort": "RichRewards"})";
  Output recorded = RunForOutput("--headless --accept-consent --frames 500 --seed 77 --lang Russian --cohort-remote " +
                                 (dir / "remote.json").string() + " --data " YEWFIELD_ASSETS_DIR " --profile " +
                                 (dir / "recorded").string() + " --record " + (dir / "run.jsonl").string());
  ASSERT_EQ(recorded.code, 0) << recorded.text;
  ASSERT_EQ(CountLines(recorded.text, "[BWS] Initialized cohort RichRewards"), 1) << recorded.text;
  const std::string header = ReadFile(dir / "run.jsonl").substr(0, ReadFile(dir / "run.jsonl").find('\n'));
  for (const char* field : {R"("seed":77)", R"("language":"Russian")", R"("remote_configuration":{"cohort":"RichRewards"})"})
    EXPECT_EQ(CountLines(header, field), 1) << field << " not in " << header;

  Output replayed = Replay(dir / "run.jsonl", dir / "replayed", "--seed 1 --lang English");
  ASSERT_EQ(replayed.code, 0) << replayed.text;
  EXPECT_EQ(CountLines(replayed.text, "[BWS] Initialized cohort RichRewards"), 1) << replayed.text;
  EXPECT_EQ(CountLines(replayed.text, "Device lang -> Russian"), 1) << replayed.text;
  EXPECT_EQ(Difference(dir / "recorded", dir / "replayed"), "");
}

// Each is refused with one message naming the file, the line and the field, before the run:
// the profile folder is not even made.
TEST_F(ReplayProgram, ARecordingThatCannotBeUsedIsRefusedBeforeTheRun) {
  const std::string header =
      R"({"version":1,"data_hash":"HASH","seed":1,"frame_seconds":0.016666666666666666,"screen_width":540,)"
      R"("screen_height":960,"dpi":160.0,"wall_clock_start":"2026-01-01T09:00:00.000Z","language":"English",)"
      R"("scene":"preloader","sample":"","remote_configuration":null,"ads_auto_close":true,"fresh_profile":true})";
  // The real hash, from a short recording of this data.
  ASSERT_EQ(RunForOutput("--headless --frames 2 --data " YEWFIELD_ASSETS_DIR " --profile " + (dir / "p0").string() +
                         " --record " + (dir / "short.jsonl").string())
                .code,
            0);
  std::string first = ReadFile(dir / "short.jsonl");
  std::string hash = first.substr(first.find("fnv1a64:"), 24);
  auto withHash = [&](const std::string& h) { return std::string(header).replace(header.find("HASH"), 4, h); };

  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {withHash("fnv1a64:0000000000000000") + "\n",
       "line 1, field \"data_hash\": the recording was made on data fnv1a64:0000000000000000 but the data folder " YEWFIELD_ASSETS_DIR
       " holds " + hash},
      {withHash(hash) + "\n{\"frame\":3,\"kind\":\"down\",\"id\":0,\"x\":1,\"y\":2}\n{\"frame\":4,\"kind\":\"tap\"}\n",
       "line 3, field \"kind\": unknown event kind \"tap\""},
      {withHash(hash) + "\n{\"frame\":5,\"kind\":\"pause\"}\n{\"frame\":4,\"kind\":\"resume\"}\n",
       "line 3, field \"frame\": frame 4 comes after frame 5: frames must not go back"},
      {withHash(hash).replace(1, 11, "\"version\":9") + "\n",
       "line 1, field \"version\": format version 9 is not the one this program reads (1)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    fs::path file = dir / ("bad" + std::to_string(n++) + ".jsonl");
    std::ofstream(file) << c.text;
    Output run = Replay(file, dir / "profile");
    EXPECT_EQ(run.code, 1) << c.text;
    EXPECT_EQ(CountLines(run.text, "yewfield: recording " + file.string() + ", " + c.message), 1) << run.text;
    EXPECT_EQ(std::count(run.text.begin(), run.text.end(), '\n'), 1) << "one message only:\n" << run.text;
    EXPECT_FALSE(fs::exists(dir / "profile")) << c.text;
  }
}

TEST_F(ReplayProgram, AReplayNeedsAFreshProfileAndNoBotOfItsOwn) {
  ASSERT_EQ(RunForOutput("--headless --frames 2 --data " YEWFIELD_ASSETS_DIR " --profile " + (dir / "p0").string() +
                         " --record " + (dir / "short.jsonl").string())
                .code,
            0);
  fs::create_directories(dir / "used");
  std::ofstream(dir / "used" / "keep.txt") << "the player's";
  const struct {
    fs::path profile;
    std::string more, message;
  } cases[] = {
      {dir / "used", "", "--replay starts from a fresh profile folder, but " + (dir / "used").string() + " already holds files"},
      {dir / "new", "--accept-consent", "--replay feeds the recorded touches only; it cannot be used with --accept-consent"},
      {dir / "new", "--record " + (dir / "again.jsonl").string(), "--record and --replay cannot be used together"},
      {dir / "new", "--rewarded-fill-rate 0", "--replay cannot be used with --rewarded-fill-rate"},
  };
  for (const auto& c : cases) {
    Output run = Replay(dir / "short.jsonl", c.profile, c.more);
    EXPECT_EQ(run.code, 1) << c.more;
    EXPECT_EQ(CountLines(run.text, c.message), 1) << run.text;
  }
  EXPECT_EQ(FilesOf(dir / "used").size(), 1u);
  EXPECT_FALSE(fs::exists(dir / "new"));
  EXPECT_FALSE(fs::exists(dir / "again.jsonl"));

  Output unwritable = RunForOutput("--headless --frames 2 --data " YEWFIELD_ASSETS_DIR " --profile " + (dir / "p1").string() +
                                   " --record " + (dir / "no" / "such" / "r.jsonl").string());
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_EQ(CountLines(unwritable.text, "--record cannot write " + (dir / "no" / "such" / "r.jsonl").string()), 1)
      << unwritable.text;
  EXPECT_FALSE(fs::exists(dir / "p1"));
}

}  // namespace
