// Runs recorded in the window (under Xvfb) replay headless to the files the window's run
// left: with input given as a device would, and with the X server's own mouse and key events.
// Here among the render tests because they open windows on the shared screen one at a time
// (the real mouse must find its window on top).
#include "replay/replay_fixture.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using namespace replay_testing;

using ReplayInTheWindow = ReplayProgram;

TEST_F(ReplayInTheWindow, ARunRecordedInTheWindowReplaysHeadlessToTheSameFiles) {
  if (RecordRun(false, dir / "recorded", dir / "window.jsonl") != "sdl") GTEST_SKIP() << "no display for a window";
  const std::string recording = ReadFile(dir / "window.jsonl");
  EXPECT_EQ(CountLines(recording, R"("ads_auto_close":false)"), 1) << recording.substr(0, 600);
  EXPECT_GE(CountLines(recording, R"("kind":"move")"), 1);
  EXPECT_EQ(CountLines(ReadFile(dir / "recorded" / "outboxes" / "gameanalytics.jsonl"), R"("progressionStatus":"Start")"), 1);

  ExpectReplaysGive(dir / "window.jsonl", dir / "recorded");
}

// A player's real mouse and keyboard in the window (the X server's own events, sent with
// xdotool): the recording holds what the window's backend made of them, and replays to the
// same files.
TEST_F(ReplayInTheWindow, RealMouseAndKeysInTheWindowReplayHeadlessToTheSameFiles) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display || std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs a display and xdotool";
  const fs::path recording = dir / "window.jsonl";
  // The window's position counts from its top-left corner, in points.
  const std::string script =
      std::string(YEWFIELD_BINARY) + " --accept-consent --frames 600 --data " YEWFIELD_ASSETS_DIR " --profile " +
      (dir / "recorded").string() + " --record " + recording.string() + " >" + (dir / "log.txt").string() +
      " 2>&1 & game=$!\n"
      "w=$(timeout 30 xdotool search --sync --name '^Yewfield$' | head -1)\n"
      "sleep 2\n"
      "xdotool mousemove --window $w 150 712 click 1\n"
      "sleep 0.3\n"
      "xdotool mousemove --window $w 270 480 mousedown 1\n"
      "for y in 500 540 580 620 660; do sleep 0.05; xdotool mousemove --window $w 275 $y; done\n"
      "xdotool mouseup 1\n"
      "xdotool key Escape\n"
      "wait $game\n";
  std::ofstream(dir / "play.sh") << script;
  ASSERT_EQ(std::system(("bash " + (dir / "play.sh").string()).c_str()), 0) << ReadFile(dir / "log.txt");
  const std::string text = ReadFile(recording);
  if (CountLines(text, R"("ads_auto_close":false)") == 0) GTEST_SKIP() << "no window could be opened";
  for (const char* line : {R"("kind":"down","id":0,"x":150.5,"y":247.5)", R"("kind":"move","id":0,"x":275.5)",
                           R"("kind":"up","id":0)", R"("kind":"key_down","key":"back")", R"("kind":"key_up","key":"back")",
                           R"({"frame":600,"kind":"end"})"})
    EXPECT_GE(CountLines(text, line), 1) << line << " not in\n" << text;

  for (const char* name : {"replay1", "replay2"}) {
    Output run = Replay(recording, dir / name);
    ASSERT_EQ(run.code, 0) << run.text;
    EXPECT_EQ(Difference(dir / "recorded", dir / name), "");
  }
}

}  // namespace
