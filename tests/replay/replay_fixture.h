#pragma once
// Recorded runs and their replays through the program, compared file by file: a run in this
// process (headless or in the window) with a recording and a player's input, replays by the
// built program into fresh profile folders.
//
// The recorded runs are run in this process (to give them input as a device would), and the
// game's services keep process-wide state: each test runs in a process of its own, as ctest
// runs them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

namespace replay_testing {

namespace fs = std::filesystem;
using program_runner::CountLines;
using program_runner::Output;
using program_runner::RunForOutput;

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under the folder by its relative path, with its bytes.
inline std::map<std::string, std::string> FilesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).generic_string()] = ReadFile(entry.path());
  return files;
}

// The first difference of two profile folders, or "" when they hold the same files byte for byte.
inline std::string Difference(const fs::path& a, const fs::path& b) {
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

}  // namespace replay_testing
