// The shipped next-tool window (ui/next_tool_window) driven through Show: when it shows, what
// it shows, each percent step, when it closes and how often the caller's continuation runs;
// then the teaser's choice after a level and its start from the level list.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_enums.h"
#include "level/level_settings_profile.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tools/next_tool_teaser.h"
#include "tools/next_tool_window.h"

namespace next_tool_window_test {
namespace {

using Brightwick::Casual::Yewfield::ChooseNextToolTeaser;
using Brightwick::Casual::Yewfield::LevelSettingsProfile;
using Brightwick::Casual::Yewfield::LevelSettingsProfileEntity;
using Brightwick::Casual::Yewfield::NextToolTeaser;
using Brightwick::Casual::Yewfield::NextToolWindow;
using Brightwick::Casual::Yewfield::ShowNextToolTeaser;
using Brightwick::Casual::Yewfield::ToolsType;
using Platform::LogLevel;
using Platform::SceneObject;

// Frame time also sets the resolution of the stamps: an event can only be seen at the end of a
// frame, so every expected time in these tests is a whole number of hundredths of a second.
constexpr double kStep = 0.01;  // frame time: the window's 0.02 s steps take exactly two frames

// Everything the player can see of the window, read once a frame.
struct Look {
  bool shown = false;       // the window's animator in "ShowWindow"
  std::string percent;      // the label
  std::string caption;      // the unlock caption
  std::string picture;      // the one tool picture shown ("" when none, "many" when several)
  float fill = -1;          // that picture's fill amount
  bool unlocked = false;    // the inner panel in "ShowWindow"
  bool tapArea = false;     // ClickShape shown
  int continued = 0;        // calls of the caller's continuation so far
};

// Owns one engine with the window in it and steps them frame by frame. Show starts the stopwatch,
// each Tick then calls Record, and Record keeps the first time each event is seen, so a test can
// run on for seconds and check the times afterwards.
class WindowWorld {
 public:
  WindowWorld() {
    engine.SetScreenSize({1080, 1920});
    root = Platform::Instantiate("ui/next_tool_window", nullptr);
    // Throws because a fatal gtest assertion returns from its function and cannot be used in a
    // constructor; the exception fails the test before window is used.
    if (!root) throw std::runtime_error("ui/next_tool_window did not instantiate");
    window = root->GetComponent<NextToolWindow>();
    // This first frame runs before any Show, so Record returns at once and leaves no stamps.
    Tick();
  }

  void Tick() {
    engine.Tick(kStep);
    // The clock moves after the engine and before Record, so a stamp is the time at the end of the
    // frame that caused the event.
    now += kStep;
    Record();
  }
  void RunFor(double seconds) {
    // The 1e-9 in the loop test absorbs the rounding that builds up from adding 0.01 many times.
    // Without it, a sum just under the target would cost an extra frame, and RunFor(0.02) could
    // run three frames instead of two.
    const double until = now + seconds;
    while (now + 1e-9 < until) Tick();
  }

  SceneObject& Find(const std::string& path) {
    Platform::Transform* t = root->transform().Find(path);
    if (!t) throw std::runtime_error("no object " + path + " in ui/next_tool_window");
    return t->gameObject();
  }
  std::string TextOf(const std::string& path) { return Find(path).GetComponent<Platform::UI::Text>()->text; }

  Look Read() {
    Look l;
    l.shown = Find("Window").GetComponent<Platform::Animator>()->IsInState("ShowWindow");
    l.percent = TextOf("Window/Panel/Percent");
    l.caption = TextOf("Window/Panel/Unlocked/Caption");
    for (const auto& entry : window->Tools) {
      if (!entry.ToolObject->activeSelf()) continue;
      // A second active entry turns the name into "many", so a comparison with a single tool's
      // name also proves that the other pictures are hidden. With no active entry the picture
      // stays "" and the fill stays -1.
      l.picture = l.picture.empty() ? entry.ToolObject->name() : "many";
      l.fill = entry.Fill->fillAmount;
    }
    l.unlocked = Find("Window/Panel/Unlocked").GetComponent<Platform::Animator>()->IsInState("ShowWindow");
    l.tapArea = Find("Window/ClickShape").activeSelf();
    l.continued = continued;
    return l;
  }

  // The time (from Show) at which each label text first appeared, and of the first frame the
  // window was shown, closed (hidden again after being shown) and continued.
  void Record() {
    // Times count from this world's own Show. A test that calls window->Show directly leaves
    // showAt at -1, gets no stamps and has to use Read.
    if (showAt < 0) return;
    Look l = Read();
    const double t = now - showAt;
    // Labels count from the first shown frame onward, and shownAt keeps the recording on after the
    // window closes, so a late extra step would also end up in the list.
    if ((l.shown || shownAt >= 0) && l.percent != lastPercent) {
      percentTimes.push_back({l.percent, t});
      lastPercent = l.percent;
    }
    if (l.shown && shownAt < 0) shownAt = t;
    // Being hidden counts as closing only once shownAt is set; otherwise the wait before the
    // window appears would be stamped as a close.
    if (!l.shown && shownAt >= 0 && closedAt < 0) closedAt = t;
    if (l.continued > 0 && continuedAt < 0) continuedAt = t;
    if (l.tapArea && tapAreaAt < 0) tapAreaAt = t;
  }

  void Show(ToolsType tool, int from, int to) {
    // Set before the call, so that a continuation run inside Show itself would still be timed from
    // 0.
    showAt = now;
    lastPercent.clear();  // the label is stamped from the frame the window shows
    // The continuation captures this world's address, so the world must stay in place while the
    // window can still call it.
    window->Show(tool, from, to, [this] { ++continued; });
  }

  // A press and release at the centre of an element, through the platform's input path.
  void Tap(const std::string& path) {
    // The point is read once, before the press, so both events land on the same spot. Press and
    // release go into separate frames, and the effects of the tap can be read as soon as this
    // returns.
    glm::vec2 at = Find(path).GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
    engine.input().Inject({0, Platform::PointerEventKind::Down, at});
    Tick();
    engine.input().Inject({0, Platform::PointerEventKind::Up, at});
    Tick();
  }

  // Declared before the engine, so it is built first and destroyed last, and covers the engine's
  // whole life.
  Platform::LogCapture log;
  Platform::Engine engine;
  SceneObject* root = nullptr;
  NextToolWindow* window = nullptr;
  double now = 0;
  int continued = 0;

  // -1 means not seen yet; Record writes each of these only while it is negative, so the first
  // occurrence stands.
  double showAt = -1, shownAt = -1, closedAt = -1, continuedAt = -1, tapAreaAt = -1;
  std::string lastPercent;
  struct Stamp {
    std::string text;
    double at;
  };
  // Entry 0 is the starting percent, stamped when the window shows; entry i is the i-th step of
  // the count.
  std::vector<Stamp> percentTimes;
};

// Equal to the frame: the scheduled calls land on the frame their time is reached.
void ExpectAt(double actual, double expected, const std::string& what) {
  // Half a frame lets accumulated rounding through, yet an event one frame early or late is off by
  // 0.01 and fails.
  EXPECT_NEAR(actual, expected, kStep / 2) << what;
}

struct TimingCase {
  const char* name;
  ToolsType tool;
  int from, to;
  const char* caption;   // expected after the show
  const char* picture;   // the entry's object name
  double closeAt;        // from Show; < 0: waits for the tap
};

TEST(NextToolWindow, ShowsCountsAndClosesOnTheFrameItsTimingsSay) {
  const std::vector<TimingCase> cases = {
      {"ten steps below 100 close 0.2 s after the last", ToolsType::Vacuum, 40, 50, "VACUUM UNLOCKED", "Vacuum",
       3.0 + 10 * 0.02 + 0.2},
      {"a start equal to the target closes 0.2 s after the count starts", ToolsType::Aligner, 30, 30,
       "ALIGNER UNLOCKED", "Aligner", 3.0 + 0.2},
      {"a start above the target takes no step", ToolsType::CoffinDragDrop, 60, 20, "COFFIN UNLOCKED",
       "CoffinDragDrop", 3.0 + 0.2},
      {"reaching 100 waits for the tap", ToolsType::Painter, 90, 100, "PAINT UNLOCKED", "Painter", -1},
      {"from 0 to 100 takes a hundred steps and waits", ToolsType::TombChanging, 0, 100, "SHREDDER UNLOCKED",
       "TombChanging", -1},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowWorld w;
    w.Show(c.tool, c.from, c.to);
    // 199 frames, ending one frame short of the show at 2 s; the next 0.02 s ends one frame past
    // it.
    w.RunFor(1.99);
    EXPECT_FALSE(w.Read().shown) << "shown before its two seconds";
    EXPECT_EQ(w.Read().picture, "");
    w.RunFor(0.02);
    Look at = w.Read();
    ExpectAt(w.shownAt, 2.0, "shown");
    EXPECT_EQ(at.picture, c.picture);
    EXPECT_EQ(at.caption, c.caption);
    EXPECT_EQ(at.percent, std::to_string(c.from) + "%");
    EXPECT_FLOAT_EQ(at.fill, c.from / 100.0f);
    EXPECT_FALSE(at.unlocked);

    // Runs to about 14 s. The longest count, 0 to 100, ends at 3.0 + 100 * 0.02 = 5 s, so a window
    // that waits for the tap has had ample time to close by mistake.
    w.RunFor(12);
    // One label per percent, the first at 3 s and each next 0.02 s later.
    std::vector<std::string> seen;
    for (const auto& stamp : w.percentTimes) seen.push_back(stamp.text);
    std::vector<std::string> expected{std::to_string(c.from) + "%"};
    // Adds nothing when the start is at or above the target, so 60 to 20 expects the single label
    // "60%".
    for (int p = c.from + 1; p <= c.to; ++p) expected.push_back(std::to_string(p) + "%");
    EXPECT_EQ(seen, expected);
    // Starts at 1 because entry 0 belongs to the show at 2 s. For 40 to 50, "41%" is due at 3.0 s
    // and "50%" at 3.18 s; the close follows at 3.0 + 0.2 + 0.2 = 3.4 s.
    for (size_t i = 1; i < w.percentTimes.size(); ++i)
      ExpectAt(w.percentTimes[i].at, 3.0 + 0.02 * static_cast<double>(i - 1), w.percentTimes[i].text);
    // The fill never moves back: a count from 60 to 20 leaves it at 0.6.
    const int last = std::max(c.from, c.to);
    EXPECT_FLOAT_EQ(w.Read().fill, last / 100.0f);

    if (c.closeAt >= 0) {
      ExpectAt(w.closedAt, c.closeAt, "closed");
      ExpectAt(w.continuedAt, c.closeAt, "continued");
      EXPECT_EQ(w.continued, 1);
      EXPECT_FALSE(w.Read().tapArea);
      continue;
    }
    // The area appears one step interval after the last label: for 90 to 100, "100%" is due at
    // 3.18 s and the area at 3.2 s.
    ExpectAt(w.tapAreaAt, 3.0 + 0.02 * (c.to - c.from), "tap area");
    Look waiting = w.Read();
    EXPECT_TRUE(waiting.shown) << "closed without the tap";
    EXPECT_TRUE(waiting.unlocked);
    EXPECT_TRUE(waiting.tapArea);
    EXPECT_EQ(waiting.continued, 0);
    w.Tap("Window/ClickShape");
    EXPECT_EQ(w.continued, 1);
    EXPECT_FALSE(w.Read().tapArea);
    EXPECT_FALSE(w.Read().shown);
    // A second click (a late double tap) closes nothing twice.
    w.window->ContinueClick_GUIAction();
    // Gives a continuation that was merely delayed time to show up in the count.
    w.RunFor(1);
    EXPECT_EQ(w.continued, 1);
  }
}

TEST(NextToolWindow, ASecondShowReplacesTheFirstAndEachCallerContinuesOnce) {
  for (double secondAt : {1.0, 2.5, 3.1}) {  // while scheduled, while paused, while counting
    SCOPED_TRACE(secondAt);
    WindowWorld w;
    int first = 0, second = 0;
    // Shown directly rather than through the world's Show, because each caller needs its own
    // counter.
    w.window->Show(ToolsType::Vacuum, 40, 100, [&] { ++first; });
    w.RunFor(secondAt);
    w.window->Show(ToolsType::Painter, 10, 20, [&] { ++second; });
    // Checked before any frame runs: the replaced caller is continued inside the second Show call,
    // not dropped and not left for later.
    EXPECT_EQ(first, 1);
    w.RunFor(2.01);
    EXPECT_EQ(w.Read().picture, "Painter");
    EXPECT_EQ(w.Read().percent, "10%");
    // Now 3.21 s after the second Show. The count from 10 to 20 put up its last label at 3.18 s
    // and the close is due at 3.4 s, so the window must read 20% and still be open. Steps left
    // over from the first show would push the label off these values.
    w.RunFor(1.2);
    EXPECT_EQ(w.Read().percent, "20%");  // one percent per step, never two
    EXPECT_TRUE(w.Read().shown) << "closed before its own 0.2 s";
    EXPECT_EQ(second, 0);
    w.RunFor(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The first show aimed at 100, which would bring up the tap area; the second stops at 20, so
    // an area here could only be left over from the first.
    EXPECT_FALSE(w.Read().tapArea);
    EXPECT_FALSE(w.Read().shown);
  }
}

TEST(NextToolWindow, ToolsWithoutACaptionKeepTheCaptionAsItWas) {
  // The comparison is exact, including the two spaces in this caption.
  EXPECT_STREQ(NextToolWindow::UnlockCaption(ToolsType::GrassCutter), "GRASS-CUTTER  UNLOCKED");
  EXPECT_STREQ(NextToolWindow::UnlockCaption(ToolsType::GrassFilling), "GRASS UNLOCKED");
  // A null result means the tool has no caption, which is different from an empty text.
  for (ToolsType t : {ToolsType::None, ToolsType::Grinder, ToolsType::Cleaner, ToolsType::Engraver, ToolsType::Finish})
    EXPECT_EQ(NextToolWindow::UnlockCaption(t), nullptr) << Platform::EnumName(t);
}

TEST(NextToolWindow, ToolWithoutAnEntryIsReportedAndStillContinues) {
  WindowWorld w;
  w.Show(ToolsType::Grinder, 10, 20);
  w.RunFor(2.01);
  EXPECT_EQ(w.log.Count(LogLevel::Error, "Tools has no entry for Grinder"), 1);
  EXPECT_EQ(w.continued, 1);
  EXPECT_FALSE(w.Read().shown);
  EXPECT_EQ(w.Read().picture, "");
  // Runs past 3.4 s, when a count from 10 to 20 would have closed, so a count started in spite of
  // the missing entry would show as a second continuation.
  w.RunFor(3);
  EXPECT_EQ(w.continued, 1);
}

// A level list of `count` entries, entry i announcing `tools[i]` with `percents[i]`.
LevelSettingsProfile List(const std::vector<ToolsType>& tools, const std::vector<int>& percents) {
  LevelSettingsProfile levels;
  // percents is read at every index of tools without a bounds check, so it must be at least as
  // long.
  for (size_t i = 0; i < tools.size(); ++i) {
    LevelSettingsProfileEntity e;
    e.NextTool = tools[i];
    e.NextToolPercent = percents[i];
    levels.Levels.push_back(e);
  }
  return levels;
}

// The entry of the level just completed, which supplies the teaser's tool and its new percent; the
// entry looked up in the list supplies only the percent to start from.
LevelSettingsProfileEntity Finished(ToolsType tool, int percent) {
  LevelSettingsProfileEntity e;
  e.NextTool = tool;
  e.NextToolPercent = percent;
  return e;
}

TEST(NextToolTeaser, ChoiceFollowsTheCounterAndThePreviousEntry) {
  using T = ToolsType;
  const auto twenty = List(std::vector<T>(20, T::Vacuum), std::vector<int>(20, 40));
  // With five entries the look-up at counter - 2 meets each edge: counter 5 reads index 3
  // (Painter, 50), counter 6 reads the last index, 4 (Vacuum, 60), counter 9 would need index 7,
  // and counter 1 would need -1. The last two start from 0.
  const auto mixed = List({T::Vacuum, T::Painter, T::Vacuum, T::Painter, T::Vacuum}, {20, 30, 40, 50, 60});
  struct Case {
    const char* name;
    // Points at the lists above, which must outlive the cases.
    const LevelSettingsProfile* levels;
    LevelSettingsProfileEntity finished;
    int counter;
    std::optional<NextToolTeaser> expected;
  };
  const std::vector<Case> cases = {
      {"counter 20 shows none", &twenty, Finished(T::Vacuum, 80), 20, std::nullopt},
      {"counter 25 shows none", &twenty, Finished(T::Vacuum, 80), 25, std::nullopt},
      {"counter 19 still shows", &twenty, Finished(T::Vacuum, 80), 19, NextToolTeaser{T::Vacuum, 40, 80}},
      {"no next tool shows none", &twenty, Finished(T::None, 80), 3, std::nullopt},
      {"same tool at index counter - 2 starts from its percent", &mixed, Finished(T::Painter, 70), 5,
       NextToolTeaser{T::Painter, 50, 70}},
      {"another tool there starts from 0", &mixed, Finished(T::Vacuum, 70), 5, NextToolTeaser{T::Vacuum, 0, 70}},
      {"counter 2 looks at index 0", &mixed, Finished(T::Vacuum, 30), 2, NextToolTeaser{T::Vacuum, 20, 30}},
      {"counter 1 has no previous level", &mixed, Finished(T::Vacuum, 20), 1, NextToolTeaser{T::Vacuum, 0, 20}},
      {"a list shorter than the look-up starts from 0", &mixed, Finished(T::Vacuum, 100), 9,
       NextToolTeaser{T::Vacuum, 0, 100}},
      {"the list right at its end still reads", &mixed, Finished(T::Vacuum, 100), 6, NextToolTeaser{T::Vacuum, 60, 100}},
  };
  for (const Case& c : cases) {
    std::optional<NextToolTeaser> got = ChooseNextToolTeaser(*c.levels, c.finished, c.counter);
    // Stops the test on a mismatch, so past the next line both optionals hold a value and can be
    // dereferenced.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->Tool, c.expected->Tool) << c.name;
    EXPECT_EQ(got->PreviousPercent, c.expected->PreviousPercent) << c.name;
    EXPECT_EQ(got->NewPercent, c.expected->NewPercent) << c.name;
  }
}

TEST(NextToolTeaser, ShortLevelListStillReachesTheContinuationOnce) {
  WindowWorld w;
  const auto three = List({ToolsType::Vacuum, ToolsType::Vacuum, ToolsType::Vacuum}, {10, 20, 30});
  int continued = 0;
  // Counter 12 would look at index 10 of a three-entry list, so the count starts from 0. It runs
  // to 45 and closes at 3.0 + 45 * 0.02 + 0.2 = 4.1 s, well inside the time run below. The window
  // is not passed in; the call has to find it in the scene.
  ShowNextToolTeaser(three, Finished(ToolsType::Vacuum, 45), 12, [&] { ++continued; });
  w.RunFor(2.01);
  EXPECT_EQ(w.TextOf("Window/Panel/Percent"), "0%");
  w.RunFor(10);
  EXPECT_EQ(w.TextOf("Window/Panel/Percent"), "45%");
  EXPECT_EQ(continued, 1);
}

TEST(NextToolTeaser, NoTeaserOrNoWindowContinuesAtOnce) {
  const auto three = List({ToolsType::Vacuum, ToolsType::Vacuum, ToolsType::Vacuum}, {10, 20, 30});
  {
    // The block destroys this world before the second engine is built below, so the two never
    // exist together.
    WindowWorld w;
    int continued = 0;
    ShowNextToolTeaser(three, Finished(ToolsType::Vacuum, 45), 20, [&] { ++continued; });
    // No frame has run since the call, so the continuation must have come from inside it.
    EXPECT_EQ(continued, 1);
    w.RunFor(5);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(w.Read().shown);
  }
  Platform::LogCapture log;
  Platform::Engine engine;  // a scene without the window
  engine.Tick(kStep);
  int continued = 0;
  // Counter 4 reads index 2, the same tool at 30, so there is a teaser from 30 to 45 to show and
  // only the window is lacking. The caller must still be continued, or the game would stop after
  // the level.
  ShowNextToolTeaser(three, Finished(ToolsType::Vacuum, 45), 4, [&] { ++continued; });
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "no NextToolWindow"), 1);
}

}  // namespace
}  // namespace next_tool_window_test
