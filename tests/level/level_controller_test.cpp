#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/player_controller.h"
#include "level/level_controller.h"
#include "level/level_notice.h"
#include "level/level_rig.h"
#include "level/stages/grass_fill_stage_data.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "platform/field_codec.h"
#include "platform/store/player_prefs.h"

namespace level_test {
namespace {

using Brightwick::Casual::SDK::GameManager;
using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;
using T = ToolsType;

// The stages a level runs, from its first tool to Finish, by the controller's order.
std::vector<T> Walk(const std::vector<T>& tools, T first) {
  std::vector<T> order{first};
  while (order.back() != T::Finish && order.size() < 20) order.push_back(LevelController::NextToolFor(tools, order.back()));
  return order;
}

TEST(ToolOrder, StagesRunInTheFixedOrderWhateverTheListsOrder) {
  const struct {
    std::vector<T> tools;
    T first;
    std::vector<T> expected;
  } cases[] = {
      {{T::Grinder, T::Cleaner, T::Engraver}, T::Grinder, {T::Grinder, T::Cleaner, T::Engraver, T::Finish}},
      {{T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver, T::Painter, T::CoffinDragDrop},
       T::TombChanging,
       {T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver, T::Painter, T::CoffinDragDrop, T::Finish}},
      {{T::TombChanging, T::GrassCutter, T::Grinder, T::Cleaner, T::Engraver},
       T::TombChanging,
       {T::TombChanging, T::GrassCutter, T::Grinder, T::Cleaner, T::Engraver, T::Finish}},
      {{T::TombChanging, T::Grinder, T::Cleaner, T::Engraver},
       T::TombChanging,
       {T::TombChanging, T::Grinder, T::Cleaner, T::Engraver, T::Finish}},
      {{T::GrassFilling, T::Engraver, T::Aligner, T::Cleaner, T::Grinder},  // out of order
       T::Grinder,
       {T::Grinder, T::Cleaner, T::Engraver, T::Aligner, T::GrassFilling, T::Finish}},
      {{T::CoffinDragDrop, T::Painter, T::Engraver, T::Cleaner, T::Grinder, T::GrassFilling},
       T::Grinder,
       {T::Grinder, T::Cleaner, T::Engraver, T::Painter, T::CoffinDragDrop, T::GrassFilling, T::Finish}},
      // Grinder, Cleaner and Engraver run even when the list forgets them.
      {{T::TombChanging, T::Vacuum}, T::TombChanging, {T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver, T::Finish}},
  };
  for (const auto& c : cases) EXPECT_EQ(Walk(c.tools, c.first), c.expected) << "first " << Platform::EnumName(c.first);
  for (T undefined : {T::None, T::Finish}) {
    try {
      LevelController::NextToolFor({T::Grinder}, undefined);
      ADD_FAILURE() << "no failure after " << Platform::EnumName(undefined);
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Undefined level state");
    }
  }
}

// Completes the active stage of `tool` the way its tool would.
void CompleteStage(LevelRig& rig, T tool) {
  switch (tool) {
    case T::Vacuum: rig.Stage<VacuumStageData>("Vacuum").ForceComplete(); break;
    case T::Aligner: rig.Stage<AlignerStageData>("Aligner").ForceComplete(); break;
    case T::GrassCutter: {
      auto& grass = rig.Stage<GrassCutStageData>("GrassCut");
      while (!grass.IncrementProgress() && grass.count() < 100) {
      }
      break;
    }
    case T::Cleaner: rig.Stage<CleanerStageData>("Cleaner").ForceComplete(); break;
    case T::Engraver: rig.Stage<EngraverStageData>("Engraver").ForceComplete(); break;
    case T::Painter:
      rig.Stage<PainterStageData>("Painter").OnNextPressed();
      rig.Stage<PainterStageData>("Painter").ForceComplete();
      break;
    case T::TombChanging: rig.Scripted("OldTomb").IncrementProgress(); break;
    case T::Grinder: rig.Stage<GrinderStageData>("Grinder").IncrementProgress(); break;
    case T::CoffinDragDrop: rig.Scripted("Coffin").IncrementProgress(); break;
    case T::GrassFilling: {
      auto& grass = rig.Stage<GrassFillStageData>("GrassFill");
      rig.Hold(true);
      for (int i = 0; i < 512 && grass.enabled(); ++i) rig.RunSeconds(game_test::kFrame);
      rig.Hold(false);
      ASSERT_FALSE(grass.enabled()) << "the grass never grew to 0.9";
      break;
    }
    default: FAIL() << "no stage for " << Platform::EnumName(tool);
  }
}

// Whether the stage of `tool` has run its activation (is playing).
bool StageActive(LevelRig& rig, T tool) {
  switch (tool) {
    case T::Vacuum: return rig.Stage<VacuumStageData>("Vacuum").enabled();
    case T::Aligner: return rig.Stage<AlignerStageData>("Aligner").enabled();
    case T::GrassCutter: return rig.Stage<GrassCutStageData>("GrassCut").enabled();
    case T::TombChanging: return rig.Scripted("OldTomb").active;
    case T::Grinder: return rig.Stage<GrinderStageData>("Grinder").activated();
    case T::CoffinDragDrop: return rig.Scripted("Coffin").active;
    case T::GrassFilling: return rig.Stage<GrassFillStageData>("GrassFill").enabled();
    default: return true;  // the cleaner, engraver and painter are active as soon as activated
  }
}

// Runs frames until the stage of `tool` plays (at most 4 s); whether the fade left idle meanwhile.
bool RunUntilActive(LevelRig& rig, T tool) {
  bool faded = false;
  for (int i = 0; i < 256 && !StageActive(rig, tool); ++i) {
    rig.RunSeconds(game_test::kFrame);
    faded |= rig.FadeState() != "BlackScreen_Idle";
  }
  EXPECT_TRUE(StageActive(rig, tool)) << Platform::EnumName(tool) << " never started; log: "
                                      << testing::PrintToString(services_test::AllLines(rig.log));
  return faded;
}

std::vector<std::string> Names(const std::vector<T>& tools) {
  std::vector<std::string> names;
  for (T t : tools) names.push_back(Platform::EnumName(t));
  return names;
}

TEST(LevelFlow, TheFadeComesOnlyBetweenTheCellStagesAndTheGrinder) {
  const struct {
    std::vector<T> tools;
    std::vector<T> fadedBefore;  // the stages that start behind the fade
  } cases[] = {
      {{T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver}, {T::Grinder}},
      {{T::TombChanging, T::GrassCutter, T::Grinder, T::Cleaner, T::Engraver}, {T::Grinder}},
      {{T::TombChanging, T::Vacuum, T::GrassCutter, T::Grinder, T::Cleaner, T::Engraver}, {T::Grinder}},
      {{T::TombChanging, T::Grinder, T::Cleaner, T::Engraver, T::Painter}, {T::Grinder}},
      {{T::Grinder, T::Cleaner, T::Engraver, T::Painter, T::CoffinDragDrop, T::Aligner, T::GrassFilling}, {}},
  };
  for (const auto& c : cases) {
    LevelRig rig({{Names(c.tools)}});
    rig.Boot();
    rig.Stage<GrassCutStageData>("GrassCut").SetNeedProgress(3);
    const std::vector<T> order = Walk(c.tools, c.tools.front());
    std::vector<T> faded;
    RunUntilActive(rig, order.front());
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      CompleteStage(rig, order[i]);
      if (order[i + 1] == T::Finish) break;
      if (RunUntilActive(rig, order[i + 1])) faded.push_back(order[i + 1]);
    }
    EXPECT_EQ(faded, c.fadedBefore) << "tools " << testing::PrintToString(Names(c.tools));
    EXPECT_EQ(rig.player->CurrentProgressionPoints, static_cast<int>(c.tools.size()));
    // A listed aligner without a grave filling is bad data, reported when the stage opens.
    EXPECT_EQ(rig.log.Count(LogLevel::Error) - rig.log.Count(LogLevel::Error, "gives no VacuumStageProgressData"), 0)
        << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
  }
}

TEST(LevelFlow, TheTextIsWrittenByTheLastOfEngraverAndPainterOnly) {
  const struct {
    std::vector<T> tools;
    T writer;
  } cases[] = {
      {{T::Grinder, T::Cleaner, T::Engraver}, T::Engraver},
      {{T::Grinder, T::Cleaner, T::Engraver, T::Painter}, T::Painter},
      {{T::Grinder, T::Cleaner, T::Engraver, T::Painter, T::CoffinDragDrop}, T::Painter},
      {{T::Grinder, T::Cleaner, T::Engraver, T::Aligner}, T::None},  // the engraver's next is the aligner
  };
  for (const auto& c : cases) {
    LevelRig rig({{Names(c.tools)}});
    rig.Boot();
    const std::vector<T> order = Walk(c.tools, T::Grinder);
    T writtenBy = T::None;
    RunUntilActive(rig, T::Grinder);
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      const bool before = rig.Level().TombPlateData()->textShown();
      CompleteStage(rig, order[i]);
      if (!before && rig.Level().TombPlateData()->textShown()) writtenBy = order[i];
      if (order[i + 1] == T::Finish) break;
      RunUntilActive(rig, order[i + 1]);
    }
    EXPECT_EQ(writtenBy, c.writer) << testing::PrintToString(Names(c.tools));
  }
}

TEST(LevelFlow, StageCamerasAndTheProgressionMaximumFollowTheLevel) {
  LevelRig rig({{{"Engraver", "Grinder", "Cleaner", "Painter"}}});
  GameManager& manager = rig.Boot();
  EXPECT_EQ(rig.Level().NeededProgression, 4) << "the tool count replaces the template's 1 at level start";
  RunUntilActive(rig, T::Grinder);
  EXPECT_EQ(rig.ActiveCamera(), 2);
  CompleteStage(rig, T::Grinder);
  rig.RunSeconds(0.05);
  EXPECT_EQ(manager._levelProgress, 25);
  CompleteStage(rig, T::Cleaner);
  rig.RunSeconds(0.05);
  EXPECT_EQ(rig.ActiveCamera(), 3) << "the engraver's camera";
  EXPECT_EQ(manager._levelProgress, 50);
}

TEST(LevelFlow, AFirstToolThatIsNeitherGrinderNorTombChangingLeavesNoStageAndIsReported) {
  LevelRig rig({{{"Cleaner", "Engraver"}}});
  rig.Boot();
  rig.RunSeconds(0.5);
  EXPECT_GE(rig.log.Count(LogLevel::Error, "/Levels/0/FirstTool"), 1);
  EXPECT_EQ(rig.log.Count(LogLevel::Error, "neither Grinder nor TombChanging; no stage is active"), 1);
  EXPECT_FALSE(rig.Stage<GrinderStageData>("Grinder").activated());
  EXPECT_TRUE(rig.Scripted("OldTomb").activations.empty());
}

TEST(LevelFlow, AStageTheLevelDoesNotHoldStopsTheLevelOnScreenAndTheNextLevelStartsClean) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  Platform::SceneObject* noticeObject = Platform::Instantiate("ui/level_notice");
  ASSERT_NE(noticeObject, nullptr);
  LevelNotice& notice = *noticeObject->GetComponent<LevelNotice>();
  GameManager& manager = rig.Boot();
  EXPECT_FALSE(notice.Shown()) << "nothing to say while the level has its stages";
  rig.Level().CleanerStageData = {};  // the template lacks the stage that comes next

  RunUntilActive(rig, T::Grinder);
  CompleteStage(rig, T::Grinder);
  rig.RunSeconds(3);
  EXPECT_EQ(rig.log.Count(LogLevel::Error, "has no Cleaner stage; the level stops here"), 1);
  ASSERT_TRUE(notice.Shown());
  EXPECT_EQ(notice.Text->text, "The Cleaner stage of this grave is not ready yet");
  EXPECT_EQ(rig.player->CurrentProgressionPoints, 1) << "the level does not skip ahead";

  manager.NextLevel(true, false, true);  // the same grave again, with its template's stages
  rig.RunSeconds(0.1);
  EXPECT_FALSE(notice.Shown());
}

TEST(LevelFlow, AMissingSecondarySkinIsLoggedAndTheLevelGoesOn) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  rig.world.WriteConfig(R"("UseSecondarySlotForAccumulatedSkins": true)");
  rig.Boot();
  EXPECT_EQ(rig.log.Count(LogLevel::Info, "Secondary skin instantiation failed: no skin found"), 1);
  RunUntilActive(rig, T::Grinder);
}

// Plays a level to the finishing tap.
void PlayToTheTap(LevelRig& rig, const std::vector<T>& tools) {
  RunUntilActive(rig, tools.front());
  const std::vector<T> order = Walk(tools, tools.front());
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    CompleteStage(rig, order[i]);
    if (order[i + 1] != T::Finish) RunUntilActive(rig, order[i + 1]);
  }
  rig.RunSeconds(6.0);  // the wait, the plate's drop, the tap area's delay
}

TEST(LevelComplete, TwoQuickTapsGiveOneRewardAndOneErrorLine) {
  const struct {
    std::vector<T> tools;
    const char* reaction;
  } cases[] = {
      {{T::Grinder, T::Cleaner, T::Engraver}, "OnFinishAfterPainter WAS INVOKED"},
      {{T::Grinder, T::Cleaner, T::Engraver, T::CoffinDragDrop}, "OnFinishAfterCoffinDragDrop WAS INVOKED"},
      {{T::Grinder, T::Cleaner, T::Engraver, T::GrassFilling}, "OnFinishAfterGrassFilling WAS INVOKED"},
  };
  for (const auto& c : cases) {
    LevelRig rig({{Names(c.tools)}});
    GameManager& manager = rig.Boot();
    PlayToTheTap(rig, c.tools);
    ASSERT_TRUE(rig.gui->FullScreenClickableGO->activeSelf()) << c.reaction;
    rig.Tap();
    rig.Tap();
    rig.RunSeconds(4.0);
    EXPECT_EQ(manager.CoinsCount, LevelController::FINISH_COINS) << c.reaction;
    EXPECT_EQ(rig.log.Count(LogLevel::Error), 1) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
    EXPECT_EQ(rig.log.Count(LogLevel::Error, c.reaction), 1);
    EXPECT_FALSE(rig.gui->FullScreenClickableGO->activeSelf());
  }
}

TEST(LevelComplete, TheVariantFollowsTheLastStageAndOnlyTheFirstVariantSwitchesToTheCommonCamera) {
  using V = LevelController::FinishVariant;
  const std::map<T, V> expected = {{T::Grinder, V::AfterPainter},        {T::Cleaner, V::AfterPainter},
                                   {T::Engraver, V::AfterPainter},       {T::Painter, V::AfterPainter},
                                   {T::Aligner, V::AfterCoffinDragDrop}, {T::CoffinDragDrop, V::AfterCoffinDragDrop},
                                   {T::GrassFilling, V::AfterGrassFilling}, {T::Vacuum, V::None},
                                   {T::TombChanging, V::None},           {T::None, V::None}};
  for (auto [tool, variant] : expected) EXPECT_EQ(LevelController::VariantAfter(tool), variant) << Platform::EnumName(tool);

  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  rig.Boot();
  PlayToTheTap(rig, {T::Grinder, T::Cleaner, T::Engraver});
  EXPECT_EQ(rig.ActiveCamera(), 0);
}

TEST(LevelComplete, TheCoffinWaitsTwoSecondsAndGoesThen) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver", "Painter", "CoffinDragDrop"}}});
  rig.Boot();
  const std::vector<T> order{T::Grinder, T::Cleaner, T::Engraver, T::Painter};
  RunUntilActive(rig, T::Grinder);
  for (size_t i = 0; i < order.size(); ++i) {
    CompleteStage(rig, order[i]);
    RunUntilActive(rig, i + 1 < order.size() ? order[i + 1] : T::CoffinDragDrop);
  }
  EXPECT_FALSE(rig.Level().TombPlateData()->gameObject().activeSelf()) << "the plate is put away for the coffin";
  Platform::Ref<Platform::SceneObject> coffin = &rig.Scripted("Coffin").gameObject();
  CompleteStage(rig, T::CoffinDragDrop);
  rig.RunSeconds(1.9);
  EXPECT_TRUE(coffin.Alive());
  EXPECT_FALSE(rig.gui->FullScreenClickableGO->activeSelf());
  rig.RunSeconds(0.2);
  EXPECT_FALSE(coffin.Alive()) << "the coffin's object goes 2 s after its completion";
  rig.RunSeconds(1.0 + 2.5 + 0.5);  // the second variant's wait, the drop, the tap area's delay
  EXPECT_TRUE(rig.gui->FullScreenClickableGO->activeSelf());
  EXPECT_EQ(rig.log.Count(LogLevel::Error), 0);
}

TEST(LevelComplete, TheTeaserLooksBackTwoEntriesForTheSameTool) {
  std::vector<LevelEntry> levels(6, LevelEntry{{"Grinder", "Cleaner", "Engraver"}, "Painter", 60});
  levels[3] = {{"Grinder", "Cleaner", "Engraver"}, "Painter", 40};
  LevelRig rig(levels);
  rig.Boot(5);  // index 4
  const struct {
    int counter;
    int previous;
  } cases[] = {{5, 40}, {1, 0}, {2, 60}, {30, 0} /* past the list's end */};
  for (auto c : cases) EXPECT_EQ(rig.Level().TeaserPreviousPercent(c.counter), c.previous) << "counter " << c.counter;

  LevelRig other([&] {
    auto changed = levels;
    changed[3].nextTool = "Aligner";
    return changed;
  }());
  other.Boot(5);
  EXPECT_EQ(other.Level().TeaserPreviousPercent(5), 0) << "another tool starts from 0";
}

TEST(LevelPlay, AGraveIsPlayedFromStartGameToTheFinishingTap) {
  const std::vector<T> tools{T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver, T::Painter};
  LevelRig rig({{Names(tools), "Aligner", 50}});
  rig.world.EnableAnalytics();
  GameManager& manager = rig.Boot();
  manager.StartGame();
  EXPECT_TRUE(rig.Level().GreenPlane->activeSelf()) << "a tomb-changing level shows its ground";
  EXPECT_EQ(rig.Scripted("OldTomb").activations, std::vector<T>{T::None});

  std::vector<int> progress;
  RunUntilActive(rig, T::TombChanging);
  const std::vector<T> order = Walk(tools, T::TombChanging);
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    CompleteStage(rig, order[i]);
    progress.push_back(manager._levelProgress);
    if (order[i + 1] != T::Finish) RunUntilActive(rig, order[i + 1]);
  }
  EXPECT_EQ(progress, (std::vector<int>{16, 33, 50, 66, 83, 100}));
  EXPECT_EQ(rig.toolSet->transform().position(), glm::vec3(0.0f))
      << "the grinder after another stage (not None: only the opening stage gets None) brings the tool set home";
  EXPECT_TRUE(rig.Level().TombPlateData()->textShown());

  rig.RunSeconds(6.0);
  rig.Tap();
  rig.RunSeconds(4.0);
  // The finishing tap's coins are counted; the store takes them with the next coin store.
  EXPECT_EQ(manager.CoinsCount, 15);
  // The grid ends the level with the next grave's tap; here the level is ended as it would.
  manager.LevelCompleted(false, false);
  const std::vector<std::string> events = rig.world.Metrica();
  ASSERT_FALSE(events.empty());
  EXPECT_NE(events.back().find(R"("progress":100)"), std::string::npos) << events.back();
  EXPECT_EQ(rig.log.Count(LogLevel::Error), 0) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
}

}  // namespace
}  // namespace level_test
