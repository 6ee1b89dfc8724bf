/*
 * Plays whole levels in a LevelRig and checks the stage order, the fades, cameras, tools and
 * notices on the way, and the rewards, teaser and records at the end. The usual cycle starts with
 * Boot; Walk then asks LevelController for the order, RunUntilActive runs frames until a stage
 * plays, and CompleteStage finishes it so that the controller moves on to the next. PlayToTheTap
 * repeats this up to the finishing tap, which the tests then give themselves. The rig carries the
 * shared state, such as the player, the tool set, the log and the interface.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/physics/box_collider.h"
#include "platform/store/player_prefs.h"

namespace level_test {
namespace {

using Brightwick::Casual::SDK::GameManager;
using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;
using T = ToolsType;

// The stages a level runs, from its first tool to Finish, by the controller's order.
std::vector<T> Walk(const std::vector<T>& tools, T first) {
  // Starts with the given tool without asking whether the list holds it, since the controller is
  // asked only for successors.
  std::vector<T> order{first};
  while (order.back() != T::Finish && order.size() < 20) order.push_back(LevelController::NextToolFor(tools, order.back()));
  // If Finish never comes, the cap leaves a list of 20 entries, so a cycle in the order shows up
  // as a failed comparison instead of a hang.
  return order;
}

// The list says which optional stages run, not when. A list of GrassFilling, Engraver, Aligner,
// Cleaner and Grinder still runs from the grinder to the cleaner, engraver, aligner and grass.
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
  // Neither value has a successor: None is no stage and Finish is the end. Asking anyway must
  // throw, and the exact text is compared because it is what a log reader would see.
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
  // Most stages finish by one direct call, while those that count pieces or watch the finger are
  // fed until they report the end. The stage should be playing by now, which is why callers run
  // RunUntilActive first.
  switch (tool) {
    case T::Vacuum: rig.Stage<VacuumStageData>("Vacuum").ForceComplete(); break;
    case T::Aligner: rig.Stage<AlignerStageData>("Aligner").ForceComplete(); break;
    case T::GrassCutter: {
      auto& grass = rig.Stage<GrassCutStageData>("GrassCut");
      // IncrementProgress does the work inside the condition and returns true on the completing
      // cut; the limit on count keeps a goal that is never reached from looping forever.
      while (!grass.IncrementProgress() && grass.count() < 100) {
      }
      break;
    }
    case T::Cleaner: rig.Stage<CleanerStageData>("Cleaner").ForceComplete(); break;
    case T::Engraver: rig.Stage<EngraverStageData>("Engraver").ForceComplete(); break;
    case T::Painter:
      // The painter takes its tool only after the Next button, so the button is pressed before the
      // stage is completed.
      rig.Stage<PainterStageData>("Painter").OnNextPressed();
      rig.Stage<PainterStageData>("Painter").ForceComplete();
      break;
    case T::TombChanging: rig.Scripted("OldTomb").IncrementProgress(); break;
    case T::Grinder: {  // one crust piece after the other
      auto& grinder = rig.Stage<GrinderStageData>("Grinder");
      // The empty loop body is intended: each pass grinds one piece, and the loop ends with the
      // piece that completes the stage or after 1000.
      for (int piece = 0; piece < 1000 && !grinder.IncrementProgress(); ++piece) {
      }
      break;
    }
    case T::CoffinDragDrop: rig.Scripted("Coffin").IncrementProgress(); break;
    case T::GrassFilling: {
      // The stage's object goes in the frame it completes.
      Platform::Ref<GrassFillStageData> grass = &rig.Stage<GrassFillStageData>("GrassFill");
      rig.Hold(true);
      // The reference is tested before it is used, because the object may be gone after any frame.
      // Completion shows either as a dead reference or as a disabled stage, and both end the loop.
      for (int i = 0; i < 512 && grass.Get() && grass->enabled(); ++i) rig.RunSeconds(game_test::kFrame);
      // The finger is lifted again so that the hold does not carry over into whatever runs next.
      rig.Hold(false);
      ASSERT_FALSE(grass.Get() && grass->enabled()) << "the grass never grew to 0.9";
      break;
    }
    default: FAIL() << "no stage for " << Platform::EnumName(tool);
  }
}

// Whether the stage of `tool` has run its activation (is playing).
bool StageActive(LevelRig& rig, T tool) {
  // Stages with an opening or a delay show their start in different ways: through enabled, through
  // activated for the grinder, or through the scripted stages' own flag.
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
  // A stage that plays already runs no frame at all, and the result is then false, since the fade
  // is looked at only after a frame.
  for (int i = 0; i < 256 && !StageActive(rig, tool); ++i) {
    rig.RunSeconds(game_test::kFrame);
    faded |= rig.FadeState() != "BlackScreen_Idle";
  }
  EXPECT_TRUE(StageActive(rig, tool)) << Platform::EnumName(tool) << " never started; log: "
                                      << testing::PrintToString(services_test::AllLines(rig.log));
  return faded;
}

// Level entries hold tool names as text, so the enum lists of the tests are turned into names
// before they go into a rig.
std::vector<std::string> Names(const std::vector<T>& tools) {
  std::vector<std::string> names;
  for (T t : tools) names.push_back(Platform::EnumName(t));
  return names;
}

TEST(LevelFlow, TheFadeComesOnlyBetweenTheCellStagesAndTheGrinder) {
  // The last case starts with the grinder and has no cell stage in front of it, so no fade is
  // expected anywhere in that level.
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
    // Three cuts are enough here, so that CompleteStage does not have to work through the
    // template's own goal. Levels without a grass cutter are not affected by it.
    rig.Stage<GrassCutStageData>("GrassCut").SetNeedProgress(3);
    const std::vector<T> order = Walk(c.tools, c.tools.front());
    std::vector<T> faded;
    // The result is dropped on purpose: the first stage has no stage before it, so a fade during
    // its opening does not count.
    RunUntilActive(rig, order.front());
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      CompleteStage(rig, order[i]);
      // Finish has no stage to wait for, so the loop must stop before RunUntilActive is asked
      // about it.
      if (order[i + 1] == T::Finish) break;
      if (RunUntilActive(rig, order[i + 1])) faded.push_back(order[i + 1]);
    }
    EXPECT_EQ(faded, c.fadedBefore) << "tools " << testing::PrintToString(Names(c.tools));
    // Each completed stage gives one point, so the sum also shows that no stage was skipped or
    // counted twice.
    EXPECT_EQ(rig.player->CurrentProgressionPoints, static_cast<int>(c.tools.size()));
    // A listed aligner without a grave filling is bad data, reported when the stage opens.
    EXPECT_EQ(rig.Errors() - rig.log.Count(LogLevel::Error, "gives no VacuumStageProgressData"), 0)
        << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
  }
}

// The text appears with a completion, not with a stage's start. A stage after the engraver other
// than the painter or the finish leaves the text unwritten, as the aligner case shows.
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
    // The grinder has to be active before the loop, because the loop reads the plate and the plate
    // is created when the grinder opens.
    RunUntilActive(rig, T::Grinder);
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      // The state before the completion is kept so that only the stage that turns the text on is
      // named as its writer; later stages find it shown already.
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
  // The names are given out of order on purpose, with the engraver first, yet the grinder still
  // opens the level and the cameras follow the running stages.
  LevelRig rig({{{"Engraver", "Grinder", "Cleaner", "Painter"}}});
  GameManager& manager = rig.Boot();
  EXPECT_EQ(rig.Level().NeededProgression, 4) << "the tool count replaces the template's 1 at level start";
  RunUntilActive(rig, T::Grinder);
  EXPECT_EQ(rig.ActiveCamera(), 2);
  CompleteStage(rig, T::Grinder);
  rig.RunSeconds(0.05);
  // One of four needed points is 25 percent. With the template's maximum of 1 the same point would
  // already read as a full level.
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
  // The level list's own check and the controller each report the bad first tool: the first names
  // the field in the data, the second says that no stage is active.
  EXPECT_GE(rig.log.Count(LogLevel::Error, "/Levels/0/FirstTool"), 1);
  EXPECT_EQ(rig.log.Count(LogLevel::Error, "neither Grinder nor TombChanging; no stage is active"), 1);
  EXPECT_FALSE(rig.Stage<GrinderStageData>("Grinder").activated());
  // Both possible openers are checked, so the controller may not fall back to either of them when
  // the first tool is unusable.
  EXPECT_TRUE(rig.Scripted("OldTomb").activations.empty());
}

TEST(LevelFlow, AStageTheLevelDoesNotHoldStopsTheLevelOnScreenAndTheNextLevelStartsClean) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  Platform::SceneObject* noticeObject = Platform::Instantiate("ui/level_notice");
  ASSERT_NE(noticeObject, nullptr);
  LevelNotice& notice = *noticeObject->GetComponent<LevelNotice>();
  GameManager& manager = rig.Boot();
  manager.StartGame();
  EXPECT_FALSE(notice.Shown()) << "nothing to say while the level has its stages";
  // The stage is taken out after Boot, when the level exists, and before the grinder completes, so
  // the gap is met only when the controller wants to go on.
  rig.Level().CleanerStageData = {};  // the template lacks the stage that comes next

  RunUntilActive(rig, T::Grinder);
  CompleteStage(rig, T::Grinder);
  // Three seconds are far more than a change of stage needs, so the single log line also shows
  // that the error is not repeated in each frame.
  rig.RunSeconds(3);
  EXPECT_EQ(rig.log.Count(LogLevel::Error, "has no Cleaner stage; the level stops here"), 1);
  ASSERT_TRUE(notice.Shown());
  EXPECT_EQ(notice.Text->text, "The Cleaner stage of this grave is not ready yet");
  EXPECT_EQ(rig.player->CurrentProgressionPoints, 1) << "the level does not skip ahead";
  // The wish to show the line and its display are separate: GameOver hides the line without
  // forgetting it, so it can return when the flag is cleared.
  manager.GameOver = true;  // the level is left (a skip, the main screen): the line goes with it
  rig.RunSeconds(0.1);
  EXPECT_FALSE(notice.Shown());
  manager.GameOver = false;
  rig.RunSeconds(0.1);
  EXPECT_TRUE(notice.Shown()) << "and comes back while the same level is played";

  manager.NextLevel(true, false, true);  // the same grave again, with its template's stages
  manager.StartGame();
  rig.RunSeconds(0.1);
  EXPECT_FALSE(notice.Shown());
  // Wanted is checked as well as Shown, because a line that is only hidden would still be wanted
  // and could come back later.
  EXPECT_FALSE(notice.Wanted());
}

// A stage whose hand tool the scene's tool set lacks: the player reads which tool, the log says
// the stage waits; the next stage whose tool is there takes the out-of-date line away, while a
// stage needing no hand tool (the coffin, the new grass) never raises it.
TEST(LevelFlow, AStageWithoutItsToolSaysSoUntilAStageWithItsToolStarts) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  Platform::SceneObject* noticeObject = Platform::Instantiate("ui/level_notice");
  ASSERT_NE(noticeObject, nullptr);
  LevelNotice& notice = *noticeObject->GetComponent<LevelNotice>();
  auto& tools = rig.toolSet->Tools;
  // The tool is removed from the rig's live list before Boot, so the level never sees it. Alive is
  // tested first because an entry of the list may be a dead reference.
  std::erase_if(tools, [](const Platform::Ref<ToolController>& t) { return t.Alive() && t->ToolsType == T::Cleaner; });
  GameManager& manager = rig.Boot();
  manager.StartGame();

  RunUntilActive(rig, T::Grinder);
  EXPECT_FALSE(notice.Shown()) << "the grinder is in the tool set";
  CompleteStage(rig, T::Grinder);
  rig.RunSeconds(0.5);
  // The level does not stop in this case: the stage is active and waits, which is why the log has
  // a warning and not an error.
  ASSERT_TRUE(notice.Shown());
  EXPECT_EQ(notice.Text->text, "The Cleaner tool is not ready yet");
  EXPECT_EQ(rig.log.Count(LogLevel::Warning, "the tool set has no Cleaner tool"), 1);

  // Completing the stage needs no tool, so the level can go on to the engraver, whose tool is
  // still in the set.
  CompleteStage(rig, T::Cleaner);  // what the missing tool would have done
  rig.RunSeconds(0.5);
  ASSERT_EQ(rig.toolSet->CurrentTool(), T::Engraver);
  EXPECT_FALSE(notice.Shown()) << "the engraver can be played: the line about the cleaner is gone";
}

TEST(LevelFlow, ATombChangingLevelCreatesTheOldTombstoneAndPutsItBackWhereItStarted) {
  LevelRig rig({{{"TombChanging", "Grinder", "Cleaner", "Engraver"}}});
  rig.Boot();
  LevelController& level = rig.Level();
  Platform::SceneObject* old = level.OldTombObject();
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->transform().parent(), &level.transform());
  // The layer and the tag are set on the created object, so that the drag and the shredder can
  // tell the stone from the rest of the scene.
  EXPECT_EQ(old->layer(), 11);
  EXPECT_EQ(old->tag(), "Item");
  ASSERT_NE(level.OldTombObjectRigidbody(), nullptr);
  // The stone starts kinematic, so physics does not move it before it is dragged.
  EXPECT_TRUE(level.OldTombObjectRigidbody()->isKinematic());
  EXPECT_NE(old->GetComponent<Platform::BoxCollider>(), nullptr);
  // Both sides may be null: the controller has to report exactly what the stone carries, including
  // the lack of an animator.
  EXPECT_EQ(level.AnimatorOldTombObject(), old->GetComponent<Platform::Animator>()) << "none when the stone has none";

  const glm::vec3 position = old->transform().position();
  const glm::vec3 rotation = old->transform().eulerAngles();
  EXPECT_EQ(level.OldTombObjectDefaultPosition(), position);
  // Position, rotation and physics are all disturbed, since a reset that forgot one of them would
  // leave the stone tilted, displaced or falling.
  level.OldTombObjectRigidbody()->SetIsKinematic(false);  // dragged and thrown beside the shredder
  old->transform().SetPosition(position + glm::vec3(1.0f, -0.5f, 2.0f));
  old->transform().SetEulerAngles(rotation + glm::vec3(0.0f, 40.0f, 80.0f));
  level.ResetPositionForOldTomb();
  EXPECT_TRUE(level.OldTombObjectRigidbody()->isKinematic());
  // The pose is compared by distance with a small tolerance, because setting and reading angles
  // can round; the rotation gets the wider one, as it is in degrees.
  EXPECT_NEAR(glm::distance(old->transform().position(), position), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(old->transform().eulerAngles(), rotation), 0.0f, 1e-3f);
}

TEST(LevelFlow, AMissingSecondarySkinIsLoggedAndTheLevelGoesOn) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  // The setting is written before Boot so that it is already in place when the level starts.
  rig.world.WriteConfig(R"("UseSecondarySlotForAccumulatedSkins": true)");
  rig.Boot();
  // The missing skin is logged as information and only once; it must not stop the level, so the
  // grinder still has to become active.
  EXPECT_EQ(rig.log.Count(LogLevel::Info, "Secondary skin instantiation failed: no skin found"), 1);
  RunUntilActive(rig, T::Grinder);
}

// Plays a level to the finishing tap.
void PlayToTheTap(LevelRig& rig, const std::vector<T>& tools) {
  // The first stage is waited for on its own, because the loop waits only for the stage that
  // follows each completion.
  RunUntilActive(rig, tools.front());
  const std::vector<T> order = Walk(tools, tools.front());
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    CompleteStage(rig, order[i]);
    if (order[i + 1] != T::Finish) RunUntilActive(rig, order[i + 1]);
  }
  rig.RunSeconds(6.0);  // the wait, the plate's drop, the tap area's delay
}

// The two taps come with no frame between them, so the second arrives while the first is still
// being handled. The first gives the reward, and the second only leaves the error line of the
// variant in use.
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
    // The tap area must be up before the tap, or the taps would hit nothing and the coin check
    // would fail for the wrong reason.
    ASSERT_TRUE(rig.gui->FullScreenClickableGO->activeSelf()) << c.reaction;
    rig.Tap();
    rig.Tap();
    // The coins are paid out over time, so the count is read after several seconds, when a second
    // reward would have shown as well.
    rig.RunSeconds(4.0);
    EXPECT_EQ(manager.CoinsCount, LevelController::FINISH_COINS) << c.reaction;
    EXPECT_EQ(rig.Errors(), 1) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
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
  // Stages that cannot end a level, such as the vacuum, map to None, so the table states the
  // answer for them too.
  for (auto [tool, variant] : expected) EXPECT_EQ(LevelController::VariantAfter(tool), variant) << Platform::EnumName(tool);

  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  rig.Boot();
  PlayToTheTap(rig, {T::Grinder, T::Cleaner, T::Engraver});
  // The last stage had its own camera, number 3 for the engraver, so reading 0 here shows that the
  // finish switched back to the common one.
  EXPECT_EQ(rig.ActiveCamera(), 0);
}

TEST(LevelComplete, TheCoffinWaitsTwoSecondsAndGoesThen) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver", "Painter", "CoffinDragDrop"}}});
  rig.Boot();
  const std::vector<T> order{T::Grinder, T::Cleaner, T::Engraver, T::Painter};
  RunUntilActive(rig, T::Grinder);
  // In its last pass the loop waits for the coffin stage instead of the next entry, so the coffin
  // is playing when the loop ends.
  for (size_t i = 0; i < order.size(); ++i) {
    CompleteStage(rig, order[i]);
    RunUntilActive(rig, i + 1 < order.size() ? order[i + 1] : T::CoffinDragDrop);
  }
  EXPECT_FALSE(rig.Level().TombPlateData()->gameObject().activeSelf()) << "the plate is put away for the coffin";
  // Taken before the completion, because the object can no longer be looked up once it has been
  // destroyed.
  Platform::Ref<Platform::SceneObject> coffin = &rig.Stage<ABaseStageData>("Coffin").gameObject();
  CompleteStage(rig, T::CoffinDragDrop);
  // The checks at 1.9 s and 2.1 s stand on either side of the two-second wait: the coffin must
  // still exist at the first and be gone at the second.
  rig.RunSeconds(1.9);
  EXPECT_TRUE(coffin.Alive());
  EXPECT_FALSE(rig.gui->FullScreenClickableGO->activeSelf());
  rig.RunSeconds(0.2);
  EXPECT_FALSE(coffin.Alive()) << "the coffin's object goes 2 s after its completion";
  rig.RunSeconds(1.0 + 2.5 + 0.5);  // the second variant's wait, the drop, the tap area's delay
  EXPECT_TRUE(rig.gui->FullScreenClickableGO->activeSelf());
  EXPECT_EQ(rig.Errors(), 0);
}

TEST(LevelFlow, EachStageEquipsItsToolAndItsCompletionPutsItAway) {
  const std::vector<T> tools{T::Grinder, T::Cleaner, T::Engraver, T::Painter, T::GrassFilling};
  LevelRig rig({{Names(tools)}});
  std::map<T, int> activated, deactivated;
  // The listeners are added before Boot so that the opening stage's activation is counted. The
  // tool is captured by value, since it changes with each pass of the loop.
  for (const auto& tool : rig.toolSet->Tools) {
    const T t = tool->ToolsType;
    tool->OnActivate.AddListener([&activated, t] { ++activated[t]; });
    tool->OnDeactivate.AddListener([&deactivated, t] { ++deactivated[t]; });
  }
  rig.Boot();
  for (T tool : tools) {
    RunUntilActive(rig, tool);
    rig.RunSeconds(0.05);  // the cleaner, engraver and painter count as active before the wait
    // The painter's tool waits for the Next button, which its completion here presses first.
    EXPECT_EQ(rig.toolSet->CurrentTool(), tool == T::Painter ? T::None : tool) << "while " << Platform::EnumName(tool) << " runs";
    CompleteStage(rig, tool);
    // Read with no frame in between, so the tool has to be put away within the completion itself
    // and not at some later update.
    EXPECT_EQ(rig.toolSet->CurrentTool(), T::None) << "after " << Platform::EnumName(tool);
    EXPECT_EQ(activated[tool], 1) << Platform::EnumName(tool);
    EXPECT_EQ(deactivated[tool], 1) << Platform::EnumName(tool);
  }
  int others = 0;
  // Adds up the activations of tools outside the level's list; a sum of 0 shows that none of them
  // was ever picked up, not even for a moment.
  for (auto [tool, count] : activated) others += std::find(tools.begin(), tools.end(), tool) == tools.end() ? count : 0;
  EXPECT_EQ(others, 0) << "no tool of a stage the level does not run";
}

TEST(LevelComplete, TheTeaserComesBetweenTheFinishingTapAndTheGridView) {
  // A teaser needs a next tool and a counter the level list covers. It counts up from the earlier
  // entry's percent and closes by itself, except at 100, where it stays until it is tapped.
  const struct {
    const char* name;
    int counter;
    std::string nextTool;
    int previousPercent, newPercent;  // the entry at index counter - 2 announces the same tool
    bool teaser;
  } cases[] = {
      {"teaser from the previous percent", 3, "Vacuum", 40, 50, true},
      {"teaser to 100 waits for its tap", 3, "Vacuum", 90, 100, true},
      {"counter 20: no teaser", 20, "Vacuum", 40, 50, false},
      {"no next tool", 3, "None", 0, 0, false},
  };
  const std::vector<std::string> tools{"Grinder", "Cleaner", "Engraver"};
  for (const auto& c : cases) {
    // Counter 3 plays index 2 and looks back at index 1; counter 20 plays index 3.
    LevelRig rig({{tools}, {tools, c.nextTool, c.previousPercent}, {tools, c.nextTool, c.newPercent},
                  {tools, c.nextTool, c.newPercent}});
    rig.Boot(c.counter);
    PlayToTheTap(rig, {T::Grinder, T::Cleaner, T::Engraver});
    rig.Tap();
    rig.RunSeconds(0.1);
    // A tenth of a second after the tap the grid is already requested if there is no teaser, so a
    // teaser is recognised by the request that is still missing.
    EXPECT_EQ(rig.Level().GridViewRequested(), !c.teaser) << c.name;
    if (!c.teaser) continue;
    rig.RunSeconds(2.0);
    // About 2 s after the tap the window is open but has not started to count, so it still shows
    // the earlier percent.
    EXPECT_EQ(rig.nextToolWindow->Percent->text, std::to_string(c.previousPercent) + "%") << c.name;
    // A second of rest, 0.02 s for each percent and a margin: from 40 to 50 this is 1.0 + 0.2 +
    // 0.3 = 1.5 s.
    rig.RunSeconds(1.0 + (c.newPercent - c.previousPercent) * 0.02 + 0.3);
    EXPECT_EQ(rig.nextToolWindow->CurrentPercent(), c.newPercent) << c.name;
    if (c.newPercent == 100) {
      EXPECT_FALSE(rig.Level().GridViewRequested()) << c.name;
      rig.nextToolWindow->ContinueClick_GUIAction();
      rig.RunSeconds(0.1);
    }
    EXPECT_TRUE(rig.Level().GridViewRequested()) << c.name << ": the window's closing goes on to the grid";
    EXPECT_EQ(rig.Errors(), 0) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
  }
}

TEST(LevelComplete, TheTeaserLooksBackTwoEntriesForTheSameTool) {
  // Six equal entries at 60 percent, with only index 3 changed to 40, so the answer tells which
  // entry was read.
  std::vector<LevelEntry> levels(6, LevelEntry{{"Grinder", "Cleaner", "Engraver"}, "Painter", 60});
  levels[3] = {{"Grinder", "Cleaner", "Engraver"}, "Painter", 40};
  LevelRig rig(levels);
  rig.Boot(5);  // index 4
  // The entry read is at counter - 2. Counter 5 reads index 3 and finds 40, counter 2 reads index
  // 0 and finds 60, while counter 1 would give -1 and counter 30 gives 28, both outside the list,
  // so they answer 0.
  const struct {
    int counter;
    int previous;
  } cases[] = {{5, 40}, {1, 0}, {2, 60}, {30, 0} /* past the list's end */};
  for (auto c : cases) EXPECT_EQ(rig.Level().TeaserPreviousPercent(c.counter), c.previous) << "counter " << c.counter;

  // The lambda changes a copy of the list, so the first rig's data stays as it was and only the
  // announced tool differs.
  LevelRig other([&] {
    auto changed = levels;
    changed[3].nextTool = "Aligner";
    return changed;
  }());
  other.Boot(5);
  EXPECT_EQ(other.Level().TeaserPreviousPercent(5), 0) << "another tool starts from 0";
}

// "event {params}" lines of the AppMetrica outbox that start with `event`.
std::vector<std::string> Events(LevelRig& rig, const std::string& event) {
  std::vector<std::string> found;
  // The space after the name keeps an event from matching a longer one with the same beginning,
  // and a find at position 0 accepts only lines that start with it.
  for (const std::string& line : rig.world.Metrica())
    if (line.rfind(event + " ", 0) == 0) found.push_back(line);
  return found;
}

TEST(LevelPlay, AGraveIsPlayedFromStartGameToTheFinishingTap) {
  const struct {
    const char* name;
    std::vector<T> tools;
    int crustPieces;
    std::string nextTool;
    int nextToolPercent;
    // The share is rounded down: of six stages, one gives 100 / 6 = 16 and four give 400 / 6 = 66.
    std::vector<int> progress;  // the level progress after each stage
    bool text;                  // the plate's text is written (by the painter, or the engraver when last)
    double teaserSeconds;       // from the tap to the grid view, at least
  } cases[] = {
      {"tomb-changing grave with a teaser",
       {T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver, T::Painter},
       30, "Aligner", 50, {16, 33, 50, 66, 83, 100}, true, 2.0 + 1.0 + 50 * 0.02 + 0.2},
      {"grinder grave with new grass", {T::Grinder, T::Cleaner, T::Engraver, T::GrassFilling}, 50, "None", 0,
       {25, 50, 75, 100}, false, 0.0},
  };
  for (const auto& c : cases) {
    LevelRig rig({{Names(c.tools), c.nextTool, c.nextToolPercent}});
    // Analytics are switched on before Boot and StartGame, so that the level_start event is
    // already recorded in the outbox.
    rig.world.EnableAnalytics();
    GameManager& manager = rig.Boot();
    manager.StartGame();
    // The whole list is compared, so a second start event or an extra parameter would fail as
    // well.
    EXPECT_EQ(Events(rig, "level_start"), std::vector<std::string>{R"(level_start {"level":1})"}) << c.name;
    EXPECT_EQ(rig.Level().GreenPlane->activeSelf(), c.tools.front() == T::TombChanging) << c.name;
    // The number of crust pieces is set before the grinder is reached, so each grave has its own
    // goal and both stay below the limit of 1000 in CompleteStage.
    rig.Stage<GrinderStageData>("Grinder").NeedProgress = c.crustPieces;

    std::vector<int> progress;
    RunUntilActive(rig, c.tools.front());
    const std::vector<T> order = Walk(c.tools, c.tools.front());
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      CompleteStage(rig, order[i]);
      // Read straight after the completion, before the next stage starts, so each value belongs to
      // exactly one finished stage.
      progress.push_back(manager._levelProgress);
      if (order[i + 1] != T::Finish) RunUntilActive(rig, order[i + 1]);
    }
    EXPECT_EQ(progress, c.progress) << c.name;
    if (c.tools.front() == T::TombChanging) {
      EXPECT_EQ(rig.Scripted("OldTomb").activations, std::vector<T>{T::None}) << c.name;
      EXPECT_EQ(rig.toolSet->transform().position(), glm::vec3(0.0f))
          << "the grinder after another stage (not None: only the opening stage gets None) brings the tool set home";
    }
    EXPECT_EQ(rig.Level().TombPlateData()->textShown(), c.text) << c.name;
    EXPECT_FALSE(rig.Level().TombPlateData()->Rock->activeSelf()) << c.name << ": the crust is off";

    rig.RunSeconds(6.0);  // the wait, the plate's drop, the tap area's delay
    rig.Tap();
    double toGrid = 0;
    // Counts the time from the tap in single frames. With no teaser the grid must come within 0.1
    // s; with 50 steps the lower bound is 2.0 + 1.0 + 1.0 + 0.2 = 4.2 s and the upper 6.4 s.
    for (; toGrid < 10 && !rig.Level().GridViewRequested(); toGrid += game_test::kFrame) rig.RunSeconds(game_test::kFrame);
    EXPECT_TRUE(rig.Level().GridViewRequested()) << c.name;
    // The count-up's 0.02 s steps last whole frames, so the teaser takes a little longer.
    EXPECT_GE(toGrid, c.teaserSeconds) << c.name;
    EXPECT_LT(toGrid, c.teaserSeconds * 1.5 + 0.1) << c.name;
    rig.RunSeconds(3.0);
    EXPECT_EQ(manager.CoinsCount, LevelController::FINISH_COINS) << c.name << ": the finishing tap's coins, one by one";
    // The grid's marker ends the level; the interface's go-on step then banks the level's coins.
    manager.LevelCompleted(false, false);
    // The coins are in the running count first and reach the stored preferences only with this
    // call, so it has to come before the stored value is read.
    manager.SaveCollectedCoins(false);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameManager::COINS_COUNT, 0), LevelController::FINISH_COINS) << c.name;
    // The stored level is 2 after the first one is won, while a lost level leaves it where it was.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 0), 2) << c.name;
    const std::vector<std::string> finish = Events(rig, "level_finish");
    ASSERT_EQ(finish.size(), 1u) << c.name;
    EXPECT_NE(finish[0].find(R"("result":"win")"), std::string::npos) << finish[0];
    EXPECT_NE(finish[0].find(R"("progress":100)"), std::string::npos) << finish[0];
    EXPECT_EQ(rig.Errors(), 0) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
  }
}

TEST(LevelPlay, APlateBrokenByTheGrinderFailsTheLevelWithTheProgressReached) {
  const std::vector<T> tools{T::TombChanging, T::Vacuum, T::Grinder, T::Cleaner, T::Engraver};
  LevelRig rig({{Names(tools)}});
  rig.world.EnableAnalytics();
  GameManager& manager = rig.Boot();
  manager.StartGame();
  for (T tool : {T::TombChanging, T::Vacuum}) {
    RunUntilActive(rig, tool);
    CompleteStage(rig, tool);
  }
  RunUntilActive(rig, T::Grinder);
  auto& grinder = rig.Stage<GrinderStageData>("Grinder");
  grinder.CanFailure = true;
  // The three hits come with no frames between them: each costs health although the flash of the
  // first is still running, so 100 - 3 * 34 = -2 breaks the plate on the third.
  for (int hit = 0; hit < 3; ++hit) {
    // Checked before each hit, so an event sent after the first or the second would be caught and
    // not mistaken for the final one.
    EXPECT_TRUE(Events(rig, "level_finish").empty()) << "hit " << hit;
    grinder.OnSpecialReaction();
  }
  // Read at once after the third hit, so the failure has to reach the analytics within the hit
  // itself.
  const std::vector<std::string> finish = Events(rig, "level_finish");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_NE(finish[0].find(R"("result":"lose")"), std::string::npos) << finish[0];
  EXPECT_NE(finish[0].find(R"("progress":40)"), std::string::npos) << finish[0] << ": two of five stages";
  // The default of 1 stands in when nothing is stored, so the check holds whether the level was
  // written as 1 or not written at all.
  EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 1), 1) << "a failed level is played again";
  EXPECT_EQ(rig.Haptics("Failure"), 0) << "no failure pattern is configured in the rig";
}

}  // namespace
}  // namespace level_test
