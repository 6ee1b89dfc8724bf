/*
 * Drives the stages of a tomb level and checks when they open, count work and finish. Most tests
 * build a LevelRig from a list of names, boot it, then fetch stages and let RunSeconds play out
 * fades and handovers between calls. Listeners added before the action count events, so a stage
 * that fires twice is told from one that fires once. The progress test needs no level and puts its
 * pieces straight into a bare engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_controller.h"
#include "level/level_rig.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/stages/stage_progress_data.h"
#include "platform/type_registry.h"

namespace level_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;
using T = ToolsType;

// A deformable piece worked as far as the test says.
class WorkedPiece : public DeformableProgress {
 public:
  float progress = 0;
  float DeformedProgress() const override { return progress; }
};
YEWFIELD_REGISTER_COMPONENT_BASED(WorkedPiece, DeformableProgress) {}

// The grass entry is spelled GrassCutter, like the ToolsType value, while the tests look its stage
// up as GrassCut.
const std::vector<LevelEntry> kCellLevel{{{"TombChanging", "Vacuum", "GrassCutter", "Grinder", "Cleaner", "Engraver"}}};

TEST(OpeningStage, WaitsForTheFadeToHideOnlyWhenItOpensTheLevel) {
  // The wait needs both a black fade and no previous tool. The second and third rows each take
  // away one of the two, and the stage must then open at once.
  const struct {
    const char* name;
    bool fadeShown;
    T previous;
    bool enabledAtOnce;
  } cases[] = {
      {"opening, fade black", true, T::None, false},
      {"opening, fade idle", false, T::None, true},
      {"later stage, fade black", true, T::Vacuum, true},
  };
  for (const auto& c : cases) {
    for (const char* stageName : {"Vacuum", "GrassCut"}) {
      LevelRig rig(kCellLevel);
      rig.Boot();
      rig.RunSeconds(1.5);  // the old tomb's own opening is over
      if (c.fadeShown) {
        rig.fade->Show();
        rig.RunSeconds(1.5);
        // Without a fade that is really black the waiting row would prove nothing, so the run
        // stops here.
        ASSERT_EQ(rig.FadeState(), "BlackScreen_Show") << c.name;
      }
      int activations = 0;
      auto& stage = *rig.Level().gameObject().Find(stageName)->GetComponent<ABaseStageData>();
      // The listener goes on before ActivateStage because the event may fire inside that call.
      stage.OnActivateStage.AddListener([&] { ++activations; });
      stage.ActivateStage(c.previous);
      // The flag is read through the concrete type. The pointer cast gives null for a stage that
      // is not the vacuum, and the reference cast then throws unless it is the grass stage.
      auto enabled = [&] {
        if (auto* vacuum = dynamic_cast<VacuumStageData*>(&stage)) return vacuum->enabled();
        return dynamic_cast<GrassCutStageData&>(stage).enabled();
      };
      EXPECT_EQ(enabled(), c.enabledAtOnce) << c.name << " " << stageName;
      EXPECT_EQ(activations, c.enabledAtOnce ? 1 : 0) << c.name << " " << stageName;
      // The waiting row must open in this time, while the rows already open must not fire a second
      // time.
      rig.RunSeconds(1.5);
      EXPECT_TRUE(enabled()) << c.name << " " << stageName << ": the stage opens once the fade has hidden";
      EXPECT_EQ(activations, 1) << c.name << " " << stageName;
    }
  }
}

TEST(CleanerStage, ForcedTwiceAndAskedAgainCompletesOnce) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}});
  rig.Boot();
  rig.RunSeconds(1.5);
  rig.Stage<GrinderStageData>("Grinder").IncrementProgress();
  rig.RunSeconds(0.1);
  auto& cleaner = rig.Stage<CleanerStageData>("Cleaner");
  int completions = 0;
  cleaner.OnCompleteStage.AddListener([&] { ++completions; });
  // Read after the grinder is done, so the difference below holds the cleaner's point alone.
  const int before = rig.player->CurrentProgressionPoints;
  cleaner.ForceComplete();  // the spray gun's finish
  cleaner.ForceComplete();  // and its progress reaching clean
  rig.RunSeconds(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rig.player->CurrentProgressionPoints, before + 1);
  EXPECT_FALSE(rig.Level().TombPlateData()->Dirty->activeSelf()) << "the dirt is hidden";
  EXPECT_EQ(rig.Level().lastTool(), T::Cleaner);
}

TEST(GrassCutStage, CompletesOnTheNeededUnitAndIgnoresTheRest) {
  LevelRig rig(kCellLevel);
  rig.Boot();
  auto& grass = rig.Stage<GrassCutStageData>("GrassCut");
  grass.SetNeedProgress(12);
  // If this early unit counted, the stage would finish on unit 11 of the loop instead of 12.
  EXPECT_FALSE(grass.IncrementProgress()) << "a unit before activation is ignored";
  grass.ActivateStage(T::GrassCutter);
  int completions = 0;
  grass.OnCompleteStage.AddListener([&] { ++completions; });
  std::vector<int> completedAt;
  // Runs one unit past the need. Collecting the unit numbers shows a finish that comes early as
  // well as one reported again at 13.
  for (int unit = 1; unit <= 13; ++unit)
    if (grass.IncrementProgress()) completedAt.push_back(unit);
  EXPECT_EQ(completedAt, std::vector<int>{12});
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(grass.enabled());
}

TEST(VacuumProgress, EveryPieceMustReachTheShare) {
  Platform::Engine engine;
  Platform::SceneObject& leaves = Platform::SceneObject::Create("Leaves", engine.activeScene());
  auto& progress = leaves.AddComponent<VacuumStageProgressData>();
  EXPECT_TRUE(progress.IsComplete()) << "no pieces: nothing left to do";
  for (float worked : {0.99f, 0.98f, 0.97f}) {
    Platform::SceneObject& piece = Platform::SceneObject::Create("Piece", engine.activeScene());
    piece.AddComponent<WorkedPiece>().progress = worked;
    progress._deformables.push_back(piece.GetComponent<WorkedPiece>());
  }
  // The lowest piece, 0.97, decides, and reaching the share exactly is enough. The pieces average
  // 0.98, so the 0.975 row would pass if the check took the mean.
  const struct {
    float share;
    bool met;
  } cases[] = {{0.9f, true}, {0.97f, true}, {0.975f, false}, {0.98f, false}};
  for (auto c : cases) EXPECT_EQ(progress.CheckMinimalPercent(c.share), c.met) << c.share;
  EXPECT_FALSE(progress.IsComplete()) << "0.97 is short of the default 0.98";
  // The same float literal as the lowest piece, so the comparison is an exact tie and must count
  // as complete.
  progress.AutoCompletePercent = 0.97f;
  EXPECT_TRUE(progress.IsComplete());
}

TEST(VacuumStage, CompletesOnlyWhileEnabledAndOnce) {
  LevelRig rig(kCellLevel);
  rig.Boot();
  auto& vacuum = rig.Stage<VacuumStageData>("Vacuum");
  int completions = 0;
  vacuum.OnCompleteStage.AddListener([&] { ++completions; });
  // A finish asked for before activation is dropped and must not use up the one that counts later.
  vacuum.ForceComplete();
  EXPECT_EQ(completions, 0) << "not active yet";
  vacuum.ActivateStage(T::Vacuum);
  vacuum.ForceComplete();
  vacuum.ForceComplete();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(vacuum.wasFinished());
}

// A level of grinder, cleaner, engraver and painter, played through its first three stages to
// the painter's hint.
void PlayUpToThePainter(LevelRig& rig) {
  rig.Boot();
  rig.RunSeconds(1.5);
  rig.Stage<GrinderStageData>("Grinder").IncrementProgress();
  // The short runs between stages give the next one time to take over before it is forced.
  rig.RunSeconds(0.1);
  rig.Stage<CleanerStageData>("Cleaner").ForceComplete();
  rig.RunSeconds(0.1);
  rig.Stage<EngraverStageData>("Engraver").ForceComplete();
  // Longer than the other pauses because the painter's hint appears only after 0.1 s.
  rig.RunSeconds(0.3);
}

TEST(PainterStage, ShowsTheHintAndTheNextButtonAndWaitsForNext) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver", "Painter"}}});
  PlayUpToThePainter(rig);
  auto& painter = rig.Stage<PainterStageData>("Painter");
  EXPECT_TRUE(rig.gui->MoveTutorObject->activeSelf()) << "\"Move the pattern\" after 0.1 s";
  EXPECT_TRUE(rig.Level().TombPlateData()->Paintable->enabled());
  EXPECT_FALSE(painter.nextPressed());
  EXPECT_EQ(rig.toolSet->CurrentTool(), T::None) << "the paint tool waits for Next";
  rig.gui->NextBtn->onClick.Invoke();
  EXPECT_TRUE(painter.nextPressed());
  EXPECT_EQ(rig.toolSet->CurrentTool(), T::Painter);
  // The hidden state is read from the listener list, which must be empty once Next has been used.
  EXPECT_EQ(rig.gui->NextBtn->onClick.RuntimeListenerCount(), 0u) << "the Next button is hidden";
}

// A finished stage takes its hint down with its tool: the hint does not stay up through the
// finishing tap, the grid and the next level's main screen.
TEST(StageCompletion, TakesTheFinishedStagesHintDown) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver", "Painter"}}});
  PlayUpToThePainter(rig);
  ASSERT_TRUE(rig.gui->MoveTutorObject->activeSelf()) << "\"Move the pattern\" is up";
  auto& painter = rig.Stage<PainterStageData>("Painter");
  rig.gui->NextBtn->onClick.Invoke();
  painter.ForceComplete();
  EXPECT_FALSE(rig.gui->MoveTutorObject->activeSelf()) << "the last stage is done: no hint";
  rig.RunSeconds(1.0);
  // Checked again after a second, in case something delayed brings the hint back once the stage is
  // over.
  EXPECT_FALSE(rig.gui->MoveTutorObject->activeSelf());
  EXPECT_FALSE(rig.gui->HoldToTutorObject->activeSelf());
}

}  // namespace
}  // namespace level_test
