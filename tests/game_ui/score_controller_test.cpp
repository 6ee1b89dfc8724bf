// The score panel of the shipped canvas: praise timing, both progress styles, the percentage
// and the views each style shows.
#include "gui_world.h"

#include "core/player_controller.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gui_test {
namespace {

// Sets only the two fields that decide which parts of the panel are used; the rest keeps the
// asset's defaults.
std::shared_ptr<const CommonGameConfig> Style(ProgressTypeEnum style, bool hasScore = true) {
  auto config = std::make_shared<CommonGameConfig>();
  config->GameProgressIndicator = style;
  config->GameHasScore = hasScore;
  return config;
}

// Tests set the manager's fields first, then call Use, which passes them to the panel, and then
// Gain. The score pointer belongs to the canvas inside world and is valid only as long as world
// is.
class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(world.root, nullptr);
    score = world.Find("ScorePanel").GetComponent<ScoreController>();
    ASSERT_NE(score, nullptr);
    // Set before any test calls Use, so that the level labels read 4 and 5.
    world.manager->CurrentLevel = 4;
  }
  void Use(ProgressTypeEnum style, int maxProgress) {
    world.gui->InitializeGui(Style(style), maxProgress);
    world.Tick();
  }
  // Raises the game manager's score and tells the panel, as the game manager does.
  void Gain(int points) {
    // UpdateScore takes no argument, so the panel works out the gain from the manager's total. The
    // total must therefore be raised first.
    world.manager->CurrentScore += points;
    score->UpdateScore();
  }
  std::string TextOf(const std::string& path) { return world.Find(path).GetComponent<Platform::UI::Text>()->text; }
  float Bar() { return world.Find("ScorePanel/Progress").GetComponent<Platform::UI::Slider>()->value(); }
  // A praise counts as just played only at time zero, so this has to be asked before the next
  // frame runs. One frame later the same praise reads as false.
  bool PraiseJustPlayed() {
    Animator& praise = world.AnimatorAt("ScorePanel/Praise");
    return praise.IsInState(ScoreController::PRAISE_SHOW_STATE) && praise.NormalizedTime() == 0.0f;
  }

  GuiWorld world;
  ScoreController* score = nullptr;
};

// One fresh canvas per row (the game manager is a scene singleton: one world at a time).
TEST(ScorePraise, NeedsTwoGainsInsideOneSecondThatReachTheThreshold) {
  struct Step {
    double waitSeconds;  // before the gain
    int gain;
    bool praised;        // at this gain
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
  };
  // The rows fit a threshold of 10: 3 + 3 = 6 is not enough, and the 4 that makes it 10 earns the
  // praise. A single 50 fails because one gain is never a row, and so does the 20 that follows a
  // praise, being the first gain of a new window.
  const Row rows[] = {
      {"5 then 5 within a second", {{0, 5, false}, {0.5, 5, true}}},
      {"5 then 5 after 1.2 s", {{0, 5, false}, {1.2, 5, false}}},
      {"one gain of 50", {{0, 50, false}}},
      {"3 + 3 + 4 inside one window", {{0, 3, false}, {0.3, 3, false}, {0.3, 4, true}}},
      {"a window closed by a praise starts afresh", {{0, 5, false}, {0.2, 5, true}, {0.2, 20, false}}},
  };
  for (const Row& row : rows) {
    GuiWorld w;
    ASSERT_NE(w.gui, nullptr);
    auto* s = w.Find("ScorePanel").GetComponent<ScoreController>();
    w.gui->InitializeGui(Style(ProgressTypeEnum::ProgressBar), 5);
    w.Tick();
    for (size_t i = 0; i < row.steps.size(); ++i) {
      const Step& step = row.steps[i];
      // Adding 0.5 rounds to the nearest frame where the cast alone would cut off: 0.5 s gives 30
      // frames and 1.2 s gives 72. A wait of 0 runs none.
      w.Tick(static_cast<int>(step.waitSeconds * 60 + 0.5));
      w.manager->CurrentScore += step.gain;
      s->UpdateScore();
      Animator& praise = w.AnimatorAt("ScorePanel/Praise");
      bool praised = praise.IsInState(ScoreController::PRAISE_SHOW_STATE) && praise.NormalizedTime() == 0.0f;
      EXPECT_EQ(praised, step.praised) << row.name << ", gain " << i;
      // Moves a praise past time zero, so the next step cannot take it for a new one. It also adds
      // one frame to the next wait.
      w.Tick();
    }
  }
}

TEST_F(ScoreTest, APraiseStillShowingIsSkippedButTheWindowStillCloses) {
  Use(ProgressTypeEnum::ProgressBar, 5);
  Gain(5);
  Gain(5);
  ASSERT_TRUE(PraiseJustPlayed());
  // Six frames are 0.1 s, enough to leave time zero while the praise is still playing.
  world.Tick(6);  // the praise is on screen
  Gain(5);
  Gain(5);
  EXPECT_FALSE(PraiseJustPlayed()) << "no second praise over the first";
  // The second pair reaches the threshold as well, so the window closes and its sum is cleared
  // although nothing was played. All four gains still count in the score, 4 x 5 = 20.
  EXPECT_FALSE(score->PraiseTimerStarted);
  EXPECT_EQ(score->ScoreInRow, 0);
  EXPECT_EQ(TextOf("ScorePanel/Score"), "20");
}

TEST_F(ScoreTest, AResetCancelsAnOpenPraiseWindow) {
  Use(ProgressTypeEnum::ProgressBar, 5);
  Gain(5);
  ASSERT_TRUE(score->PraiseTimerStarted);
  score->ResetData(5);
  EXPECT_FALSE(score->PraiseTimerStarted);
  // The timer's task must be gone too, not just the flag; a leftover task could close a window
  // opened after the reset.
  EXPECT_EQ(score->RunningTaskCount(), 0);
  Gain(5);
  EXPECT_FALSE(PraiseJustPlayed()) << "the gain before the reset does not count";
}

TEST_F(ScoreTest, ScoreTextGrowsOnAGainAndIsHeldLargeByLaterOnes) {
  Use(ProgressTypeEnum::ProgressBar, 5);
  Animator& size = world.AnimatorAt("ScorePanel/Score");
  ASSERT_TRUE(size.IsInState(ScoreController::SCORE_IDLE_LOW_STATE));
  Gain(1);
  EXPECT_TRUE(size.IsInState(ScoreController::SCORE_SCALE_UP_STATE));
  Gain(1);
  EXPECT_TRUE(size.IsInState(ScoreController::SCORE_SCALE_UP_STATE)) << "the scale-up keeps playing";
  world.Tick(10);
  ASSERT_TRUE(size.IsInState(ScoreController::SCORE_IDLE_HIGH_STATE));
  // Lets the hold run on for a while, so that a time of exactly zero after the next gain can only
  // mean a restart.
  world.Tick(20);
  Gain(1);
  EXPECT_TRUE(size.IsInState(ScoreController::SCORE_IDLE_HIGH_STATE));
  EXPECT_EQ(size.NormalizedTime(), 0.0f) << "the hold starts again";
}

TEST_F(ScoreTest, ProgressBarFillsWithTheScoreSinceTheLevelBeganUpToItsMaximum) {
  // Set before Use, which takes the current score as the level's starting point. The bar therefore
  // begins at 0 and not at 30.
  world.manager->CurrentScore = 30;
  Use(ProgressTypeEnum::ProgressBar, 6);
  EXPECT_EQ(TextOf("ScorePanel/Progress/CurLevel"), "4");
  EXPECT_EQ(TextOf("ScorePanel/Progress/NextLevel"), "5");
  EXPECT_EQ(TextOf("AdditionalScoreGroup/Level"), "LEVEL 4");
  EXPECT_FLOAT_EQ(Bar(), 0.0f);
  struct Row {
    int gain;
    float bar;
  };
  // The gains add up: 3 of 6 is half, 5 of 6 follows, and 9 of 6 is capped to a full bar.
  for (Row row : {Row{3, 0.5f}, Row{2, 5.0f / 6.0f}, Row{4, 1.0f}}) {
    Gain(row.gain);
    score->UpdateProgress();
    EXPECT_FLOAT_EQ(Bar(), row.bar) << "after +" << row.gain;
  }
  EXPECT_EQ(score->CurrentSliderValue, 6) << "9 points since the start, capped at 6";
}

TEST_F(ScoreTest, PercentCompletedRoundsHalvesToEven) {
  Use(ProgressTypeEnum::ProgressBar, 8);
  struct Row {
    int points;
    const char* text;
  };
  // 1/8 is 12.5 and goes down to 12, while 3/8 is 37.5 and goes up to 38. Rounding halves up would
  // give 13 for the first.
  for (Row row : {Row{1, "12% COMPLETED"}, Row{3, "38% COMPLETED"}, Row{8, "100% COMPLETED"}}) {
    // Makes the current total the new starting point, so each row counts from zero although the
    // manager's score keeps growing through 1, 4 and 12.
    score->ResetData(8);
    world.manager->CurrentScore += row.points;
    score->UpdateProgress();
    score->ShowPercentCompleted();
    EXPECT_EQ(TextOf("AdditionalScoreGroup/Info"), row.text) << row.points << "/8";
  }
  score->ShowLevelPassed();
  EXPECT_EQ(TextOf("AdditionalScoreGroup/Info"), "COMPLETED");
}

TEST_F(ScoreTest, SemaphoreShowsOneLightPerProgressionPointWithTheFirstLit) {
  auto& playerObject = SceneObject::Create("Player", world.engine.activeScene());
  auto& player = playerObject.AddComponent<PlayerController>();
  // The semaphore takes the point reached from this controller, so it is set before the first Use.
  world.manager->CurrentPlayerController = &player;
  struct Row {
    int maxProgress;
    int point;          // progression point reached, -1: none yet
    const char* slots;  // per slot: '.' hidden, 'o' shown unlit, '*' shown lit
  };
  // One canvas serves all the rows, so set-up must also undo the row before: the last row starts
  // after three lights were lit and must end with only the first. Points count from zero, so point
  // 2 lights three. A maximum of 1 shows no lights at all.
  const Row rows[] = {
      {1, -1, ".........."},
      {4, -1, "*ooo......"},
      {4, 2, "***o......"},
      {6, 0, "*ooooo...."},
  };
  for (const Row& row : rows) {
    Use(ProgressTypeEnum::Semaphore, row.maxProgress);
    // Rows with -1 skip the update and so check what InitializeGui alone shows.
    if (row.point >= 0) {
      player.CurrentProgressionPoints = row.point;
      score->UpdateProgress();
    }
    std::string seen;
    for (int i = 0; i < 10; ++i) {
      std::string slot = "ScorePanel/ProgressPoints/Slot" + std::to_string(i);
      if (!world.Shown(slot)) seen += '.';
      else seen += world.Shown(slot + "/On") ? '*' : 'o';
    }
    EXPECT_EQ(seen, row.slots) << "max " << row.maxProgress << ", point " << row.point;
    // With fewer than two points no light is shown, so there is nothing to measure. Otherwise the
    // first and last lights must lie equally far from the middle of the group.
    if (row.maxProgress >= 2) {
      float centre = world.CentreOf("ScorePanel/ProgressPoints").x;
      float first = world.CentreOf("ScorePanel/ProgressPoints/Slot0").x;
      float last = world.CentreOf("ScorePanel/ProgressPoints/Slot" + std::to_string(row.maxProgress - 1)).x;
      EXPECT_NEAR(centre - first, last - centre, 0.5f) << "the shown lights sit centred";
    }
    EXPECT_EQ(TextOf("ScorePanel/CurLevel2"), "LEVEL 4");
  }
  // The bar is not used in this style: the percentage reports its last value until filled.
  score->ShowPercentCompleted();
  EXPECT_EQ(TextOf("AdditionalScoreGroup/Info"), "0% COMPLETED");
  score->SetMaxProgress();
  score->ShowPercentCompleted();
  EXPECT_EQ(TextOf("AdditionalScoreGroup/Info"), "100% COMPLETED");
}

TEST_F(ScoreTest, SemaphoreLightsBeyondTheListAreAConfigurationError) {
  auto& player = SceneObject::Create("Player", world.engine.activeScene()).AddComponent<PlayerController>();
  world.manager->CurrentPlayerController = &player;
  Platform::LogCapture log;
  // The canvas has ten lights, 0 to 9, so light 10 is the first one missing. It is reported once,
  // and light 11 is not reported separately.
  Use(ProgressTypeEnum::Semaphore, 12);
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "semaphore light 10 of 12 is missing"), 1);
  EXPECT_TRUE(world.Shown("ScorePanel/ProgressPoints/Slot9"));
  player.CurrentProgressionPoints = 11;
  score->UpdateProgress();
  // Set-up and update word their errors differently and neither text contains the other, so each
  // count covers its own call.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "semaphore light 10 is missing"), 1);
  EXPECT_TRUE(world.Shown("ScorePanel/ProgressPoints/Slot9/On"));
}

TEST(ScoreStyles, EachStyleShowsItsOwnParts) {
  struct Row {
    ProgressTypeEnum style;
    bool hasScore;
    bool bar, semaphore, levels, caption, info, score;
  };
  // The three score texts follow hasScore alone, whatever the style. The other columns depend on
  // the style, and None shows none of those parts.
  const Row rows[] = {
      {ProgressTypeEnum::None, true, false, false, false, false, false, true},
      {ProgressTypeEnum::ProgressBar, true, true, false, true, false, true, true},
      {ProgressTypeEnum::Semaphore, false, false, true, false, true, true, false},
  };
  for (const Row& row : rows) {
    GuiWorld w;
    ASSERT_NE(w.gui, nullptr);
    w.manager->CurrentLevel = 4;
    w.gui->InitializeGui(Style(row.style, row.hasScore), 3);
    SCOPED_TRACE(static_cast<int>(row.style));
    EXPECT_EQ(w.Shown("ScorePanel/Progress"), row.bar);
    EXPECT_EQ(w.Shown("ScorePanel/ProgressPoints"), row.semaphore);
    EXPECT_EQ(w.Shown("ScorePanel/Progress/CurLevel") && w.Shown("ScorePanel/Progress/NextLevel"), row.levels);
    EXPECT_EQ(w.Shown("ScorePanel/CurLevel2"), row.caption);
    EXPECT_EQ(w.Shown("AdditionalScoreGroup/Info"), row.info);
    EXPECT_EQ(w.Shown("ScorePanel/Score"), row.score);
    EXPECT_EQ(w.Shown("ScorePanel/BestScore"), row.score);
    EXPECT_EQ(w.Shown("AdditionalScoreGroup/Score"), row.score);
  }
}

TEST_F(ScoreTest, WithoutAProgressIndicatorTheScoreMovesToItsSecondPlace) {
  Use(ProgressTypeEnum::None, 3);
  // This local is a screen position and hides the fixture's score pointer for the rest of the
  // test.
  glm::vec2 score = world.Find("ScorePanel/Score").GetComponent<Platform::UI::RectTransform>()->ScreenPivot();
  glm::vec2 place = world.Find("ScorePanel/ScoreSecondPlace").GetComponent<Platform::UI::RectTransform>()->ScreenPivot();
  EXPECT_NEAR(score.x, place.x, 0.5f);
  EXPECT_NEAR(score.y, place.y, 0.5f);
}

TEST_F(ScoreTest, ScorePopUpShowsTheGainAndGoesAway) {
  Use(ProgressTypeEnum::ProgressBar, 3);
  score->ScoreEffectEnabled = true;
  score->PraiseEffectEnabled = false;
  Gain(7);
  // The pop-up goes under one of the roots, drawn at random.
  auto popups = [&] {
    // Searches every root, as the one used is not known in advance. The list is built anew on each
    // call, because pointers from an earlier one may be gone after a few frames.
    std::vector<SceneObject*> found;
    for (auto& root : score->ScoreEffectRoots)
      for (int i = 0; i < root->transform().childCount(); ++i) found.push_back(&root->transform().GetChild(i).gameObject());
    return found;
  };
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_EQ(popups()[0]->GetComponent<Platform::UI::Text>()->text, "+7");
  // 30 frames are 0.5 s, a little more than the pop-up's life.
  world.Tick(30);
  EXPECT_TRUE(popups().empty()) << "gone after its 0.4 s";
}

TEST_F(ScoreTest, BestScoreAndTheExtraInfoGroup) {
  // Set before Use, because the best score text is written during set-up.
  world.manager->BestScore = 120;
  Use(ProgressTypeEnum::ProgressBar, 3);
  EXPECT_EQ(TextOf("ScorePanel/BestScore"), "BEST: 120");
  Animator& extra = world.AnimatorAt("AdditionalScoreGroup");
  score->ShowHideAdditionalInfo(true);
  EXPECT_TRUE(extra.IsInState("ShowWindow"));
  world.Settle();
  world.gui->StartGame();
  EXPECT_TRUE(extra.IsInState("HideWindow")) << "starting the level hides the extra info";
}

}  // namespace
}  // namespace gui_test
