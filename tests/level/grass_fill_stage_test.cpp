/*
 * Drives a booted LevelRig whose level ends in grass filling and checks the growth, the haptic
 * pulses and the completion of that stage. GrowingGrass brings the rig to the point where the
 * stage listens to the finger, so each test starts from ungrown grass. From there rig.Hold sets
 * the finger, rig.RunSeconds lets frames pass, and Growth reads the result from the animator,
 * which holds the only record of how far the grass has come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_controller.h"
#include "level/level_rig.h"
#include "level/stages/grass_fill_stage_data.h"

namespace level_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;
using T = ToolsType;

const std::vector<LevelEntry> kGrassLevel{{{"Grinder", "Cleaner", "Engraver", "GrassFilling"}}};

// A grass-fill stage activated after the engraver and past its activation delay.
GrassFillStageData& GrowingGrass(LevelRig& rig) {
  // The stage is fetched only after Boot, and it is activated by hand here, so the stages between
  // the grinder and the grass are never played.
  rig.Boot();
  rig.RunSeconds(1.5);  // the grinder's opening is over
  auto& grass = rig.Stage<GrassFillStageData>("GrassFill");
  grass.ActivateStage(T::GrassFilling);
  EXPECT_EQ(rig.toolSet->CurrentTool(), T::GrassFilling);
  EXPECT_FALSE(grass.enabled()) << "the growth waits for the activation delay";
  // The extra 0.05 s puts the clock just past the delay, so the stage is enabled without depending
  // on which exact frame the delay ends in.
  rig.RunSeconds(grass.ActivationDelay + 0.05);
  EXPECT_TRUE(grass.enabled());
  return grass;
}

// Normalized time runs from 0 at the start of the clip to 1 at its end, so a difference of two
// readings is a share of the whole growth.
float Growth(const GrassFillStageData& grass) { return grass.GrassAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

// The held steps add up to 1.0 s, which must stay short of the completion threshold: the end of
// the test expects an enabled stage and no progression point.
TEST(GrassFillStage, GrowsOnlyWhileHeldAndKeepsWhereItStopped) {
  LevelRig rig(kGrassLevel);
  GrassFillStageData& grass = GrowingGrass(rig);
  const struct {
    bool held;
    double seconds;
  } steps[] = {{false, 0.5}, {true, 0.5}, {false, 1.0}, {true, 0.5}, {false, 0.25}};
  float growth = Growth(grass);
  EXPECT_EQ(growth, 0.0f);
  for (const auto& step : steps) {
    rig.Hold(step.held);
    rig.RunSeconds(step.seconds);
    const float now = Growth(grass);
    // Held growth gets a tolerance because whole frames rarely add up to the exact time, while
    // released growth must be exactly equal. At a speed of 0.1, half a second held gives 0.5 * 0.1
    // / 0.25 = 0.2.
    if (step.held)
      EXPECT_NEAR(now - growth, step.seconds * grass.Speed / 0.25, 0.05) << "held " << step.seconds << " s from " << growth;
    else
      EXPECT_EQ(now, growth) << "released: the growth stands where it stopped";
    EXPECT_EQ(rig.gui->HoldToTutorObject->activeSelf(), !step.held) << "\"Hold to play\" only while released";
    growth = now;
  }
  EXPECT_TRUE(grass.enabled());
  EXPECT_EQ(rig.player->CurrentProgressionPoints, 0);
}

TEST(GrassFillStage, PulsesAboutTenTimesPerHeldSecondAndNotWhileReleased) {
  LevelRig rig(kGrassLevel);
  GrowingGrass(rig);
  const struct {
    bool held;
    double seconds;
    int minPulses, maxPulses;
  } steps[] = {{true, 1.0, 9, 11}, {false, 1.0, 0, 0}, {true, 0.5, 4, 6}};
  for (const auto& step : steps) {
    // The haptic count runs on over the whole rig, so each step compares against the count taken
    // just before it.
    const int before = rig.Haptics("LightImpact");
    rig.Hold(step.held);
    rig.RunSeconds(step.seconds);
    const int pulses = rig.Haptics("LightImpact") - before;
    EXPECT_GE(pulses, step.minPulses) << "held " << step.held << " for " << step.seconds << " s";
    EXPECT_LE(pulses, step.maxPulses) << "held " << step.held << " for " << step.seconds << " s";
  }
}

TEST(GrassFillStage, CompletesOnceAtNineTenthsWhetherHeldOrNotAfterwards) {
  for (bool heldAfter : {true, false}) {
    LevelRig rig(kGrassLevel);
    GrassFillStageData& grass = GrowingGrass(rig);
    // This reference is taken while the object exists, so that Alive can be asked after the stage
    // has gone.
    Platform::Ref<Platform::SceneObject> stageObject = &grass.gameObject();
    int completions = 0;
    float atCompletion = 0;
    // Starts as true so that the later check passes only if the listener really ran and saw a
    // disabled stage.
    bool enabledAtCompletion = true;
    // The stage's object goes at the end of the frame it completes in: read it in the listener.
    grass.OnCompleteStage.AddListener([&] {
      ++completions;
      atCompletion = Growth(grass);
      enabledAtCompletion = grass.enabled();
    });
    rig.Hold(true);
    // Stepping one frame at a time stops the loop in the completing frame; the cap of 512 frames
    // ends the test if the grass never gets there.
    for (int i = 0; i < 512 && completions == 0; ++i) rig.RunSeconds(game_test::kFrame);
    ASSERT_EQ(completions, 1) << "held after " << heldAfter;
    // The frame's check reads the growth of the frame before: it completes on the first frame
    // that finds 0.9 or more, so at most one frame's growth past it.
    const float oneFrame = static_cast<float>(game_test::kFrame) * grass.Speed / 0.25f;
    EXPECT_GE(atCompletion, GrassFillStageData::COMPLETE_AT);
    EXPECT_LT(atCompletion, GrassFillStageData::COMPLETE_AT + oneFrame + 1e-5f);
    EXPECT_FALSE(enabledAtCompletion) << "disabled before it completes";
    EXPECT_EQ(rig.Level().lastTool(), T::GrassFilling);
    EXPECT_EQ(rig.toolSet->CurrentTool(), T::None) << "the tool goes with the completion";

    rig.Hold(heldAfter);
    rig.RunSeconds(1.0);
    EXPECT_EQ(completions, 1) << "held after " << heldAfter;
    EXPECT_EQ(rig.player->CurrentProgressionPoints, 1) << "held after " << heldAfter;
    EXPECT_FALSE(stageObject.Alive()) << "the stage's object goes when it completes";
    EXPECT_EQ(rig.log.Count(LogLevel::Error), 0) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
  }
}

}  // namespace
}  // namespace level_test
