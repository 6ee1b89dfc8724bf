// The in-level hints and controls of the shipped ui/game_gui template: what each show and hide
// does and when, the next button's animation rules and its click, the tap area's wait, the
// hint texts in every language, and repeated calls.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/brightwick_localization.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace gui_test {
namespace {

using Brightwick::AppSDK::Services::BrightwickLocalization;
using Brightwick::Casual::Yewfield::GameGUI;
using Brightwick::Casual::Yewfield::HintTexts;
using Platform::LogLevel;
using Platform::SceneObject;

constexpr double kStep = 0.01;  // frame time: fine enough to read the delays to the frame

// One instance of the shipped template in an engine of its own, with a clock that counts the same
// steps as the engine. Each test or table row builds a new one, so delays, listeners and animator
// states can't leak from one case to the next.
class GameGuiWorld {
 public:
  explicit GameGuiWorld(const std::string& language = "English") {
    // Localization and the language override outlive a single world. The order is reset, choose
    // the language, initialize, and then build the template, so that its labels are made with the
    // chosen language already in place.
    BrightwickLocalization::Reset();
    Platform::Device::SetLanguageOverride(language);
    BrightwickLocalization::Initialize(nullptr);
    engine.SetScreenSize({1080, 1920});
    root = Platform::Instantiate("ui/game_gui", nullptr);
    // A template that can't be built leaves both pointers null. The members below use root without
    // checking it.
    if (root) gui = root->GetComponent<GameGUI>();
    // One frame has already passed when a test begins, so the clock reads 0.01 and not 0. Tests
    // that measure delays take their own start time from it.
    Tick();
  }
  ~GameGuiWorld() {
    // This body runs before the members are destroyed, so the language is put back while the
    // engine and the template still exist.
    Platform::Device::SetLanguageOverride("");
    BrightwickLocalization::Reset();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Tick(kStep);
      now += kStep;
    }
  }
  // Runs frames until `seconds` of game time have passed since the world's clock started.
  void RunUntil(double seconds) {
    while (now + 1e-9 < seconds) Tick();
  }

  // The path is relative to the template root. A missing object throws with its path, so a renamed
  // element fails the test by name instead of through a null pointer.
  SceneObject& Find(const std::string& path) {
    Platform::Transform* t = root->transform().Find(path);
    if (!t) throw std::runtime_error("no object " + path + " in ui/game_gui");
    return t->gameObject();
  }
  // Asks whether the object is active together with its parents; an active child of a hidden
  // parent doesn't count as shown.
  bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
  std::string TextOf(const std::string& path) { return Find(path).GetComponent<Platform::UI::Text>()->text; }
  Platform::Animator& NextTween() { return *Find("NextBtn").GetComponent<Platform::Animator>(); }

  // A press and release at the centre of an element, through the platform's input path.
  void Tap(const std::string& path) {
    // The position is read at the moment of the tap. Press and release get a frame each, so one
    // tap moves the clock on by 0.02 s, which counts towards any delay that is running.
    glm::vec2 at = Find(path).GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
    engine.input().Inject({0, Platform::PointerEventKind::Down, at});
    Tick();
    engine.input().Inject({0, Platform::PointerEventKind::Up, at});
    Tick();
  }

  // Declared before the engine, so it is built first and destroyed last and can capture messages
  // from the engine's whole life.
  Platform::LogCapture log;
  Platform::Engine engine;
  SceneObject* root = nullptr;
  GameGUI* gui = nullptr;
  double now = 0;
};

// Where each hint ends up, read after the world has run to `at` seconds.
struct Seen {
  bool move, hold, tapArea, tapText;
  // Lets a whole look be compared in one EXPECT_EQ; the stream operator below makes a mismatch
  // print as named flags.
  friend bool operator==(const Seen&, const Seen&) = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{move " << s.move << ", hold " << s.hold << ", tap area " << s.tapArea << ", tap text " << s.tapText
            << "}";
}
Seen Look(GameGuiWorld& w) {
  // The text is read by its own switch, unlike the other three. That makes the hiding of the text
  // visible while the area around it is still hidden, and is why the rest look has it true.
  return {w.Shown("MoveTutor"), w.Shown("HoldTutor"), w.Shown("FullScreenClickable"),
          w.Find("FullScreenClickable/TapText").activeSelf()};
}

struct TimelineStep {
  double at;                                 // seconds from the start of the case
  std::function<void(GameGUI&)> operation;   // null: only look
  Seen expected;                             // after the operation, and once more a frame later
};
struct TimelineCase {
  const char* name;
  std::vector<TimelineStep> steps;
};

TEST(GameGui, EachShowAndHideTakesEffectWhenItsRuleSays) {
  const Seen none{false, false, false, true};  // the template's rest look: all hidden
  // The two delays are chosen to lie far apart: with 2 s a case has time to hide or replace the
  // hint before it appears, with 0.1 s the hint is up by the next step.
  auto moveTool = [](GameGUI& g) { g.MoveTutorShow(HintTexts::MOVE_THE_TOOL, 2); };
  auto moveClean = [](GameGUI& g) { g.MoveTutorShow(HintTexts::MOVE_TO_CLEAN, 0.1f); };
  auto moveHide = [](GameGUI& g) { g.MoveTutorHide(); };
  auto tapShow = [](GameGUI& g) { g.FullScreenClickableShow([] {}, false); };
  auto tapShowText = [](GameGUI& g) { g.FullScreenClickableShow([] {}, true); };
  auto tapHide = [](GameGUI& g) { g.FullScreenClickableHide(); };
  // Delays are bracketed by looks 0.02 s before and after they end, such as 2.48 and 2.52 for a 2
  // s show made at 0.5. A hide doesn't cancel a waiting move or tap show. The hold hint does: the
  // move show made at 0.6 would be due at 0.7, is still absent at 0.8, and doesn't return when the
  // hold hint goes at 1.
  const std::vector<TimelineCase> cases = {
      {"move hint after its delay",
       {{0, moveClean, none}, {0.08, nullptr, none}, {0.12, nullptr, {true, false, false, true}}}},
      {"a hide before the delayed show hides at once and the show still comes",
       {{0, moveTool, none},
        {1, moveHide, none},
        {1.98, nullptr, none},
        {2.02, nullptr, {true, false, false, true}}}},
      {"a shown hint hidden while a new delayed show waits comes back at the new delay",
       {{0, moveClean, none},
        {0.5, nullptr, {true, false, false, true}},
        {0.5, moveTool, {true, false, false, true}},
        {1.5, moveHide, none},
        {2.48, nullptr, none},
        {2.52, nullptr, {true, false, false, true}},
        {3, moveHide, none}}},
      {"the hold hint takes the strip from a move hint shown or still to come",
       {{0, moveClean, none},
        {0.5, nullptr, {true, false, false, true}},
        {0.5, [](GameGUI& g) { g.HoldTutorShow(HintTexts::HOLD_TO_PLAY); }, {false, true, false, true}},
        {0.6, moveClean, {false, true, false, true}},
        {0.8, nullptr, {false, true, false, true}},
        {1, [](GameGUI& g) { g.HoldTutorHide(); }, none},
        {1, moveClean, none},
        {1.12, nullptr, {true, false, false, true}}}},
      {"hold hint at once, hidden by its hide",
       {{0, [](GameGUI& g) { g.HoldTutorShow(HintTexts::HOLD_TO_PLAY); }, {false, true, false, true}},
        {1, [](GameGUI& g) { g.HoldTutorHide(); }, none}}},
      {"tap area half a second after its show, text hidden at once",
       {{0, tapShow, {false, false, false, false}},
        {0.48, nullptr, {false, false, false, false}},
        {0.52, nullptr, {false, false, true, false}},
        {1, tapHide, {false, false, false, false}}}},
      {"tap area hidden within the half second is still shown when it is over",
       {{0, tapShowText, none}, {0.2, tapHide, none}, {0.48, nullptr, none}, {0.52, nullptr, {false, false, true, true}}}},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameGuiWorld w;
    ASSERT_NE(w.gui, nullptr);
    double start = w.now;
    for (const TimelineStep& step : c.steps) {
      // Steps with the same time run no frame between them, so a case can look at 0.5 and then
      // operate at that same instant.
      w.RunUntil(start + step.at);
      if (step.operation) step.operation(*w.gui);
      // Looks right after the operation with no frame between, so an effect that must be immediate
      // can't pass by arriving a frame late.
      EXPECT_EQ(Look(w), step.expected) << "at " << step.at << " s";
    }
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
  }
}

struct NextRow {
  const char* from;      // the state the button's animator is in (a little way into it)
  bool show;             // NextBtnGOShow, else NextHide
  const char* played;    // the state entered anew, "" when nothing was played
};

TEST(GameGui, NextButtonPlaysShowAlwaysAndHideOnlyFromShow) {
  const std::vector<NextRow> rows = {
      {"Idle", true, "Show"}, {"Show", true, "Show"}, {"Hide", true, "Show"},
      {"Idle", false, ""},    {"Show", false, "Hide"}, {"Hide", false, ""},
  };
  for (const NextRow& row : rows) {
    SCOPED_TRACE(std::string(row.show ? "show" : "hide") + " from " + row.from);
    GameGuiWorld w;
    Platform::Animator& tween = w.NextTween();
    tween.Play(row.from);
    // Moves the animation away from its start. The position inside the state then tells a state
    // that was left alone from the same state entered again.
    tween.Step(0.1);
    int clicks = 0;
    auto* button = w.Find("NextBtn").GetComponent<Platform::UI::Button>();
    if (row.show) {
      w.gui->NextBtnGOShow([&] { ++clicks; });
    } else {
      // Gives the hide a listener to remove even in the rows where it plays no animation.
      button->onClick.AddListener([&] { ++clicks; });  // what an earlier show left
      w.gui->NextHide();
    }
    // Showing from Show keeps the state name but starts it over, so the time falls below 0.05 and
    // the row reads "Show". Hiding from Hide leaves the time where Step put it, and the row reads
    // "".
    bool untouched = tween.IsInState(row.from) && tween.NormalizedTime() > 0.05f;
    EXPECT_EQ(untouched ? std::string() : tween.CurrentStateName(), row.played);
    EXPECT_EQ(button->onClick.RuntimeListenerCount(), row.show ? 1u : 0u) << "a hide removes the listener";
    EXPECT_EQ(clicks, 0);
  }
}

TEST(GameGui, NextButtonClickReachesOnlyTheLastShowsListener) {
  GameGuiWorld w;
  std::vector<std::string> clicked;
  w.gui->NextBtnGOShow([&] { clicked.push_back("first stage"); });
  w.gui->NextBtnGOShow([&] { clicked.push_back("second stage"); });
  // Gives the show animation 0.4 s to run before the button is tapped.
  w.Tick(40);
  w.Tap("NextBtn");
  EXPECT_EQ(clicked, (std::vector<std::string>{"second stage"}));

  w.gui->NextHide();
  w.Tick(40);
  EXPECT_TRUE(w.NextTween().IsInState(GameGUI::HIDE_STATE));
  w.Tap("NextBtn");
  // The count is still 1 from the tap before the hide.
  EXPECT_EQ(clicked.size(), 1u) << "a hidden button runs nothing";
}

TEST(GameGui, DelayedNextButtonTakesItsListenerAtOnceAndShowsAfterTheDelay) {
  GameGuiWorld w;
  int clicks = 0;
  double start = w.now;
  w.gui->NextBtnGOShowDelayed([&] { ++clicks; }, HintTexts::NEXT_BUTTON_DELAY);
  // Before the delay ends only the listener is in place; the animator hasn't moved. A hide in this
  // gap therefore has both a listener and a waiting show to deal with.
  EXPECT_TRUE(w.NextTween().IsInState(GameGUI::IDLE_STATE));
  EXPECT_EQ(w.Find("NextBtn").GetComponent<Platform::UI::Button>()->onClick.RuntimeListenerCount(), 1u);
  // The looks at 0.03 and 0.07 s enclose the delay: still idle at the first, showing at the
  // second.
  w.RunUntil(start + 0.03);
  EXPECT_TRUE(w.NextTween().IsInState(GameGUI::IDLE_STATE));
  w.RunUntil(start + 0.07);
  EXPECT_TRUE(w.NextTween().IsInState(GameGUI::SHOW_STATE));
  w.Tick(40);
  w.Tap("NextBtn");
  EXPECT_EQ(clicks, 1);
}

TEST(GameGui, TapAreaWaitsForOneTapOnceShown) {
  GameGuiWorld w;
  std::vector<std::string> taps;
  // This show is replaced before its half second is over, so neither its action nor its request
  // for the text may survive.
  w.gui->FullScreenClickableShow([&] { taps.push_back("first"); }, true);
  // The level-complete sequence's use: the tap collects, and hides the area.
  w.gui->FullScreenClickableShow(
      [&] {
        taps.push_back("collect");
        // The listener hides the area from inside its own click, so hiding must work while the
        // click is being handled. The second tap below then finds nothing to hit.
        w.gui->FullScreenClickableHide();
      },
      false);
  w.Tap("FullScreenClickable");
  EXPECT_TRUE(taps.empty()) << "a tap before the half second finds no area";
  // Counted on the world's clock. The shows were made at 0.01 and the early tap took two frames,
  // so the half second is over at about 0.51.
  w.RunUntil(0.6);
  EXPECT_FALSE(w.Find("FullScreenClickable/TapText").activeSelf());
  w.Tap("FullScreenClickable");
  w.Tap("FullScreenClickable");
  EXPECT_EQ(taps, (std::vector<std::string>{"collect"}));
  EXPECT_FALSE(w.Shown("FullScreenClickable"));
}

TEST(GameGui, ActionOfADestroyedOwnerNeverRuns) {
  GameGuiWorld w;
  int next = 0, tap = 0;
  SceneObject& stage = SceneObject::Create("Stage", w.engine.activeScene());
  // The overloads with an owner tie the action to a scene object. The action may use things that
  // die with that object, so it must not run afterwards.
  w.gui->NextBtnGOShow(stage, [&] { ++next; });
  w.gui->FullScreenClickableShow(stage, [&] { ++tap; }, false);
  // Runs 0.6 s so that the tap area is up as well; otherwise its tap would hit nothing and prove
  // little.
  w.Tick(60);
  w.engine.Destroy(stage);  // the level holding the stage is replaced
  w.Tick();
  w.Tap("NextBtn");
  w.Tap("FullScreenClickable");
  EXPECT_EQ(next, 0);
  EXPECT_EQ(tap, 0);

  // Takes the tap area down first, so it isn't in play when the next button is tapped.
  w.gui->FullScreenClickableHide();
  SceneObject& alive = SceneObject::Create("Next Stage", w.engine.activeScene());
  w.gui->NextBtnGOShowDelayed(alive, [&] { ++next; }, HintTexts::NEXT_BUTTON_DELAY);
  w.Tick(60);
  w.Tap("NextBtn");
  // The counter-check: the same kind of tap does reach the button, so the zeros above come from
  // the dead owner and not from a missed tap.
  EXPECT_EQ(next, 1) << "a live owner's action runs";
}

// The next button must go when whoever put it up goes, and only then: a hide that comes before
// the delayed show, an owner destroyed, an owner hiding a button another owner has wired since.
TEST(GameGui, NextButtonGoesWithItsOwnerAndOnlyItsOwnersHideTakesIt) {
  struct Row {
    const char* name;
    // Each row gets two owners, and the steps decide which of them wires the button, hides it or
    // is destroyed. A row with one owner leaves the second unnamed.
    std::function<void(GameGuiWorld&, SceneObject& first, SceneObject& second)> steps;
    const char* state;       // the button's state once everything has run
    size_t listeners;        // listeners left on it
  };
  // Lets 0.2 s pass, so the button is up before the next step acts on it.
  const auto later = [](GameGuiWorld& w) { w.Tick(20); };
  const std::vector<Row> rows = {
      {"a hide before the delay has run drops the delayed show",
       [](GameGuiWorld& w, SceneObject& first, SceneObject&) {
         w.gui->NextBtnGOShowDelayed(first, [] {}, HintTexts::NEXT_BUTTON_DELAY);
         // The listener was wired at once and the show is still waiting, so the hide has to remove
         // both. The state stays idle because the hide animation plays from Show alone.
         w.gui->NextHide();
       },
       GameGUI::IDLE_STATE, 0},
      {"its owner's own hide before the delay, too",
       [](GameGuiWorld& w, SceneObject& first, SceneObject&) {
         w.gui->NextBtnGOShowDelayed(first, [] {}, HintTexts::NEXT_BUTTON_DELAY);
         w.gui->NextHide(first);
       },
       GameGUI::IDLE_STATE, 0},
      {"the owner destroyed while the button is up",
       [later](GameGuiWorld& w, SceneObject& first, SceneObject&) {
         w.gui->NextBtnGOShow(first, [] {});
         later(w);
         // Nobody calls a hide here: the button must notice by itself that its owner has gone,
         // play its hide animation and drop the listener.
         w.engine.Destroy(first);
       },
       GameGUI::HIDE_STATE, 0},
      {"the owner destroyed before the delayed show",
       [](GameGuiWorld& w, SceneObject& first, SceneObject&) {
         w.gui->NextBtnGOShowDelayed(first, [] {}, HintTexts::NEXT_BUTTON_DELAY);
         w.engine.Destroy(first);
       },
       GameGUI::IDLE_STATE, 0},
      {"an earlier owner's hide leaves the button the next owner wired",
       [later](GameGuiWorld& w, SceneObject& first, SceneObject& second) {
         w.gui->NextBtnGOShow(first, [] {});
         later(w);
         w.gui->NextBtnGOShow(second, [] {});
         // The second show made the second object the owner, so this hide no longer matches and
         // must change nothing.
         w.gui->NextHide(first);
       },
       GameGUI::SHOW_STATE, 1},
      {"an earlier owner destroyed leaves it too",
       [later](GameGuiWorld& w, SceneObject& first, SceneObject& second) {
         w.gui->NextBtnGOShow(first, [] {});
         later(w);
         w.gui->NextBtnGOShowDelayed(second, [] {}, HintTexts::NEXT_BUTTON_DELAY);
         // The second owner's show is still waiting at this point. Wiring alone already makes it
         // the owner, so losing the first must not cancel what is to come.
         w.engine.Destroy(first);
       },
       GameGUI::SHOW_STATE, 1},
      {"the owner's hide of its own button",
       [later](GameGuiWorld& w, SceneObject& first, SceneObject&) {
         w.gui->NextBtnGOShow(first, [] {});
         later(w);
         w.gui->NextHide(first);
       },
       GameGUI::HIDE_STATE, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameGuiWorld w;
    SceneObject& first = SceneObject::Create("Painter Stage", w.engine.activeScene());
    SceneObject& second = SceneObject::Create("Paint Gun", w.engine.activeScene());
    row.steps(w, first, second);
    // Another 0.3 s covers the delayed show and the reaction to a destroyed owner, so the checks
    // see the settled state.
    w.Tick(30);
    EXPECT_EQ(w.NextTween().CurrentStateName(), row.state);
    EXPECT_EQ(w.Find("NextBtn").GetComponent<Platform::UI::Button>()->onClick.RuntimeListenerCount(), row.listeners);
  }
}

TEST(GameGui, RepeatedCallsAreHarmless) {
  GameGuiWorld w;
  // Hides everything twice from the rest look, when there is nothing to hide. The tap text must
  // stay on and the next button must not play its hide animation.
  for (int i = 0; i < 2; ++i) {
    w.gui->MoveTutorHide();
    w.gui->HoldTutorHide();
    w.gui->NextHide();
    w.gui->FullScreenClickableHide();
  }
  EXPECT_EQ(Look(w), (Seen{false, false, false, true}));
  EXPECT_TRUE(w.NextTween().IsInState(GameGUI::IDLE_STATE));

  int taps = 0;
  // In the second round the move show arrives while the hold hint is up, which is the order in
  // which it could wrongly take the strip.
  for (int i = 0; i < 2; ++i) {
    w.gui->MoveTutorShow(HintTexts::MOVE_TO_PAINT, 0.1f);
    w.gui->HoldTutorShow(HintTexts::HOLD_TO_PLAY);
    w.gui->FullScreenClickableShow([&] { ++taps; }, false);
  }
  w.Tick(60);
  EXPECT_EQ(Look(w), (Seen{false, true, true, false})) << "the hold hint keeps the strip it shares with the move hint";
  w.Tap("FullScreenClickable");
  EXPECT_EQ(taps, 1) << "the second show replaced the first listener";
  EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
  // Warnings count too: a repeated call is normal use and must stay quiet in the log.
  EXPECT_EQ(w.log.Count(LogLevel::Warning), 0);
}

TEST(GameGui, EveryHintShowsInEachLanguage) {
  for (const char* language : {"English", "French", "German", "Russian", "Spanish"}) {
    SCOPED_TRACE(language);
    // The language is applied when the world is built, so each language needs a new one.
    GameGuiWorld w(language);
    for (const HintTexts::Entry& hint : HintTexts::All()) {
      SCOPED_TRACE(hint.text);
      std::optional<std::string> expected = BrightwickLocalization::GetLocalizationText(hint.key);
      ASSERT_TRUE(expected.has_value()) << "no key " << hint.key;
      // In English the looked-up text must equal the hint's own text, which keeps the hint list
      // and the localization data in step. In the other languages equality would mean the English
      // text had come through.
      if (std::string(language) == "English")
        EXPECT_EQ(*expected, hint.text);
      else
        EXPECT_NE(*expected, hint.text) << "left untranslated";
      bool hold = std::string(hint.text) == HintTexts::HOLD_TO_PLAY;
      if (hold)
        w.gui->HoldTutorShow(hint.text);
      else
        w.gui->MoveTutorShow(hint.text, HintTexts::MOVE_TUTOR_DELAY);
      // Read without running a frame: the text is set by the call itself, even when the hint
      // appears after a delay.
      EXPECT_EQ(w.TextOf(hold ? "HoldTutor/Backdrop/Text" : "MoveTutor/Backdrop/Text"), *expected);
    }
    // The fixed labels come through the template's localization entries.
    w.Tick();
    // A missing key compares the label with "?", so it shows up as a failed check.
    EXPECT_EQ(w.TextOf("NextBtn/Label"), BrightwickLocalization::GetLocalizationText("next").value_or("?"));
    EXPECT_EQ(w.TextOf("FullScreenClickable/TapText/Text"),
              BrightwickLocalization::GetLocalizationText("tap_to_continue").value_or("?"));
    EXPECT_EQ(w.log.Count(LogLevel::Error), 0);
  }
}

TEST(GameGui, TextThatIsNoHintShowsAsGiven) {
  // A language other than English, so the text goes through a world where the known hints would be
  // translated.
  GameGuiWorld w("German");
  w.gui->MoveTutorShow("Swipe up", 0);
  EXPECT_EQ(w.TextOf("MoveTutor/Backdrop/Text"), "Swipe up");
}

TEST(GameGui, UnwiredControlIsNamedAndNothingBreaks) {
  GameGuiWorld w;
  // Empties three references on the component while the objects stay in the template. The checks
  // below find those objects by path, so they can still see what the component does with the rest.
  w.gui->NextBtn = {};
  w.gui->MoveTutorText = {};
  w.gui->FullScreenClickableGO = {};
  w.gui->NextBtnGOShow([] {});
  w.gui->MoveTutorShow(HintTexts::MOVE_TO_DRIVE, 0.1f);
  w.gui->FullScreenClickableShow([] {}, true);
  // Runs past the 0.1 s move delay and the half second of the tap area. Each error must still be
  // there just once, so the delayed part of a show may not report it again.
  w.Tick(60);
  EXPECT_EQ(w.log.Count(LogLevel::Error, "GameGUI.NextBtnGOShow: NextBtn is not set"), 1);
  EXPECT_EQ(w.log.Count(LogLevel::Error, "GameGUI.MoveTutorShow: MoveTutorText is not set"), 1);
  EXPECT_EQ(w.log.Count(LogLevel::Error, "GameGUI.FullScreenClickableShow: FullScreenClickableGO is not set"), 1);
  EXPECT_TRUE(w.Shown("MoveTutor")) << "the parts that are wired still work";
  // The animation is reached separately from NextBtn, so it plays although there was no button to
  // wire.
  EXPECT_TRUE(w.NextTween().IsInState(GameGUI::SHOW_STATE));
}

}  // namespace
}  // namespace gui_test
