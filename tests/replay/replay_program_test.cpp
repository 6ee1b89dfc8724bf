// Recording a run and replaying it through the program: a headless run with touches, keys,
// scroll and a pause recorded, then replayed twice into fresh profiles, must leave the very
// same store and outboxes as the run itself; so must a run recorded in the window (under
// Xvfb). A recording that cannot be used is refused before anything is written.
//
// The recorded runs are run in this process (to give them input as a device would), and the
// game's services keep process-wide state: each test runs in a process of its own, as ctest
// runs them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/launch_options.h"
#include "app/program_runner.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "core/scene_helpers.h"

namespace {

namespace fs = std::filesystem;
using program_runner::CountLines;
using program_runner::Output;
using program_runner::RunForOutput;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under the folder by its relative path, with its bytes.
std::map<std::string, std::string> FilesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).generic_string()] = ReadFile(entry.path());
  return files;
}

// The first difference of two profile folders, or "" when they hold the same files byte for byte.
std::string Difference(const fs::path& a, const fs::path& b) {
  std::map<std::string, std::string> fa = FilesOf(a), fb = FilesOf(b);
  for (const auto& [name, bytes] : fa) {
    auto it = fb.find(name);
    if (it == fb.end()) return name + " is only in " + a.string();
    if (it->second != bytes) return name + " differs between " + a.string() + " and " + b.string();
  }
  for (const auto& [name, bytes] : fb)
    if (!fa.count(name)) return name + " is only in " + b.string();
  return "";
}

class ReplayProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("yewfield-replay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game in this process with a recording, the consent bot's taps and a player's
  // input: the daily calendar's claim, the tap that starts the level, a drag, the back key,
  // the wheel, a pause. Gives the backend's name.
  std::string RecordRun(bool headless, const fs::path& profile, const fs::path& recording) {
    Yewfield::App::LaunchOptions options;
    options.headless = headless;
    options.frames = 760;
    options.dataDir = YEWFIELD_ASSETS_DIR;
    options.profileDir = profile;
    options.acceptConsent = true;
    options.record = recording;
    auto startAt = std::make_shared<glm::vec2>();
    options.beforeFrame = [startAt](Platform::Engine& engine, int frame) {
      using K = Platform::PointerEventKind;
      Platform::InputState& input = engine.input();
      glm::vec2 size = engine.screenSize();
      glm::vec2 centre = size * 0.5f;
      glm::vec2 claim = size * glm::vec2(0.28f, 0.26f);  // the calendar's "CLAIM" on a fresh profile
      if (frame == 540) input.Inject({0, K::Down, claim});
      if (frame == 542) input.Inject({0, K::Up, claim});
      glm::vec2 close = size * glm::vec2(0.86f, 0.774f);  // and its close button
      if (frame == 590) input.Inject({0, K::Down, close});
      if (frame == 592) input.Inject({0, K::Up, close});
      // The start area, where the player sees it.
      if (frame == 650) {
        auto* start = engine.FindObjectOfType<Brightwick::Casual::SDK::GameStartHelper>();
        ASSERT_NE(start, nullptr) << "the start area is not on screen";
        *startAt = start->gameObject().GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
        input.Inject({0, K::Down, *startAt});
      }
      if (frame == 652) input.Inject({0, K::Up, *startAt});
      if (frame >= 670 && frame <= 700) {
        float t = static_cast<float>(frame - 670) / 30.0f;
        glm::vec2 at = size * glm::vec2(0.5f, 0.55f) + glm::vec2(0.0f, -0.3f * size.y * t);
        input.Inject({0, frame == 670 ? K::Down : frame == 700 ? K::Up : K::Move, at});
      }
      if (frame == 705) input.Inject({2, K::Down, centre}), input.Inject({2, K::Cancel, centre});
      if (frame == 710) input.InjectKey({Platform::Key::Back, true});
      if (frame == 711) input.InjectKey({Platform::Key::Back, false});
      if (frame == 715) input.InjectScroll({0.0f, 1.5f});
      if (frame == 720) Platform::ReportApplicationPause(engine, true);
      if (frame == 730) Platform::ReportApplicationPause(engine, false);
    };
    std::string backend;
    options.afterLastFrame = [&backend](Platform::Engine&, Platform::Backend& b) { backend = b.Name(); };
    EXPECT_EQ(Yewfield::App::RunGame(options), 0);
    return backend;
  }

  Output Replay(const fs::path& recording, const fs::path& profile, const std::string& more = "") {
    return RunForOutput("--replay " + recording.string() + " --profile " + profile.string() +
                        " --data " YEWFIELD_ASSETS_DIR " " + more);
  }

  // Both replays of the recording exit 0 and leave the recorded run's files, byte for byte.
  void ExpectReplaysGive(const fs::path& recording, const fs::path& recorded) {
    for (const char* name : {"replay1", "replay2"}) {
      Output run = Replay(recording, dir / name);
      ASSERT_EQ(run.code, 0) << run.text;
      EXPECT_EQ(CountLines(run.text, "headless run: 760 frames"), 1) << run.text;
      EXPECT_EQ(Difference(recorded, dir / name), "");
    }
    EXPECT_EQ(Difference(dir / "replay1", dir / "replay2"), "");
  }

  fs::path dir;
};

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

TEST_F(ReplayProgram, ARunRecordedInTheWindowReplaysHeadlessToTheSameFiles) {
  if (RecordRun(false, dir / "recorded", dir / "window.jsonl") != "sdl") GTEST_SKIP() << "no display for a window";
  const std::string recording = ReadFile(dir / "window.jsonl");
  EXPECT_EQ(CountLines(recording, R"("ads_auto_close":false)"), 1) << recording.substr(0, 600);
  EXPECT_GE(CountLines(recording, R"("kind":"move")"), 1);
  EXPECT_EQ(CountLines(ReadFile(dir / "recorded" / "outboxes" / "gameanalytics.jsonl"), R"("progressionStatus":"Start")"), 1);

  ExpectReplaysGive(dir / "window.jsonl", dir / "recorded");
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
