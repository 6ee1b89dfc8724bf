/*
 * Hits, grinds and opens the grinder stage of a booted LevelRig and checks what this does to the
 * plate, the player's progression and the game state. OpenGrinder is the usual way in: it boots
 * the level and waits until the stage reports itself activated. After that the tests call
 * IncrementProgress for a ground piece or OnSpecialReaction for a hit, the two calls that move the
 * stage on, and use RunSeconds when a flash or a fade has to play out. The last two tests boot for
 * themselves because they look at the opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/player_controller.h"
#include "graveyard/graveyard_manager.h"
#include "level/level_rig.h"
#include "level/stages/grinder_stage_data.h"
#include "platform/particles/particle_system.h"

namespace level_test {
namespace {

using Brightwick::Casual::SDK::GameManager;
using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;
using T = ToolsType;

const std::vector<LevelEntry> kGrinderLevel{{{"Grinder", "Cleaner", "Engraver"}}};

// A grinder level whose grinder stage has opened (the opening fade is over).
GrinderStageData& OpenGrinder(LevelRig& rig) {
  rig.Boot();
  auto& grinder = rig.Stage<GrinderStageData>("Grinder");
  // Waits frame by frame, as the stage activates only once its opening is over; after 256 frames
  // the loop gives up and the next check reports it.
  for (int i = 0; i < 256 && !grinder.activated(); ++i) rig.RunSeconds(game_test::kFrame);
  EXPECT_TRUE(grinder.activated());
  return grinder;
}

TEST(GrinderStage, TheNeededPieceCompletesTheStageAndTakesTheCrustOff) {
  LevelRig rig(kGrinderLevel);
  GrinderStageData& grinder = OpenGrinder(rig);
  // Set after the stage has opened and before the first piece, so the rows below can count up to a
  // known number.
  grinder.NeedProgress = 50;
  Platform::SceneObject* rock = rig.Level().TombPlateData()->Rock.Get();
  ASSERT_NE(rock, nullptr);
  // The rows sit at the first piece, one short of the goal and exactly on it, so a completion that
  // comes one piece early or late is caught.
  const struct {
    int piece;
    bool completes;
    bool crust;
  } rows[] = {{1, false, true}, {49, false, true}, {50, true, false}};
  int piece = 0;
  for (const auto& row : rows) {
    bool completed = false;
    // The piece count carries over between rows, so the second row grinds pieces 2 to 49. Only the
    // answer to the row's last piece is kept in completed.
    while (piece < row.piece) {
      ++piece;
      completed = grinder.IncrementProgress();
    }
    EXPECT_EQ(completed, row.completes) << "piece " << row.piece;
    EXPECT_EQ(rock->activeSelf(), row.crust) << "piece " << row.piece;
    EXPECT_EQ(rig.player->CurrentProgressionPoints, row.completes ? 1 : 0) << "piece " << row.piece;
  }
  EXPECT_EQ(rig.Level().lastTool(), T::Grinder);
}

// A hit costs 34 of the 100 health: 66, 32, then -2. The value is not clamped at zero, and a hit
// that finds it at or below zero changes nothing, so the fourth leaves -2.
TEST(GrinderStage, HitsCostHealthOnlyWhenTheLevelAllowsFailureAndTheThirdBreaksThePlate) {
  const struct {
    const char* name;
    bool canFailure;
    std::vector<float> healthAfterHit;  // after hits 1, 2, 3, 4
    int failedOnHit;                    // 0: the level never fails
  } cases[] = {
      {"failure allowed", true, {66, 32, -2, -2}, 3},
      {"failure off", false, {100, 100, 100, 100}, 0},
  };
  for (const auto& c : cases) {
    LevelRig rig(kGrinderLevel);
    GrinderStageData& grinder = OpenGrinder(rig);
    GameManager& manager = *rig.world.manager;
    // The game is started before the first hit, so that the Fail state reached later is a change
    // that the listener can count.
    manager.StartGame();
    grinder.CanFailure = c.canFailure;
    int damaged = 0, broken = 0, fails = 0;
    grinder.OnMainPieceDamage.AddListener([&] { ++damaged; });
    grinder.OnMainPieceBroken.AddListener([&] { ++broken; });
    // The comparison yields 0 or 1, so fails counts the changes to Fail and ignores the other
    // states.
    manager.OnGameStateChanged.AddListener([&](GameManager::GameState s) { fails += s == GameManager::GameState::Fail; });
    const size_t effectsBefore = rig.world.engine.activeScene().FindObjectsOfType<Platform::ParticleSystem>().size();
    size_t mostEffects = effectsBefore;
    for (int hit = 1; hit <= 4; ++hit) {
      grinder.OnSpecialReaction();
      // The effects are counted straight after the hit, before frames run, because a short burst
      // may be gone again after the 2.5 s below. The highest count is kept for the check after the
      // loop.
      mostEffects = std::max(mostEffects, rig.world.engine.activeScene().FindObjectsOfType<Platform::ParticleSystem>().size());
      rig.RunSeconds(2.5);  // each flash is over before the next hit
      EXPECT_FLOAT_EQ(grinder.MainPieceHP, c.healthAfterHit[hit - 1]) << c.name << ", hit " << hit;
      // With failure off failedOnHit is 0, which makes this false for every hit; otherwise it
      // turns true on the third hit and stays so on the fourth.
      const bool failedYet = c.failedOnHit && hit >= c.failedOnHit;
      EXPECT_EQ(manager.GameOver, failedYet) << c.name << ", hit " << hit;
      EXPECT_EQ(fails, failedYet ? 1 : 0) << c.name << ", hit " << hit;
    }
    EXPECT_EQ(damaged, c.canFailure ? 3 : 0) << c.name << ": the fourth hit finds no health left";
    EXPECT_EQ(broken, c.failedOnHit ? 1 : 0) << c.name;
    EXPECT_EQ(rig.Haptics("MediumImpact"), c.canFailure ? 3 : 0) << c.name;
    EXPECT_EQ(mostEffects > effectsBefore, c.failedOnHit != 0) << c.name << ": the rock burst of the tomb profile";
    EXPECT_EQ(rig.log.Count(LogLevel::Error), 0) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
  }
}

TEST(GrinderStage, TwoHitsWithinASecondFlashOnceButBothCostHealth) {
  LevelRig rig(kGrinderLevel);
  GrinderStageData& grinder = OpenGrinder(rig);
  grinder.CanFailure = true;
  // The flash is read from the material slot and colour property that the stage itself names, so
  // the test looks at the same colour that the stage changes.
  Platform::Material* material = grinder.MeshRenderer->material(grinder.MaterialId);
  ASSERT_NE(material, nullptr);
  const glm::vec4 own = material->GetColor(grinder.ColorName);
  ASSERT_NE(own, grinder.Target) << "the plate's own colour is not the flash colour";

  grinder.OnSpecialReaction();
  rig.RunSeconds(0.5);
  EXPECT_FALSE(grinder.canRun());
  const glm::vec4 halfway = material->GetColor(grinder.ColorName);
  // Red minus green is compared rather than red alone, so a plate that merely gets brighter does
  // not count as turning red.
  EXPECT_GT(halfway[0] - halfway[1], own[0] - own[1]) << "the plate turns red";
  grinder.OnSpecialReaction();
  EXPECT_FLOAT_EQ(grinder.MainPieceHP, 32) << "the second hit costs health all the same";
  // 0.5 s have passed already, so this ends 2.05 s after the first hit. A flash restarted by the
  // second hit would still be running then, and canRun would be false.
  rig.RunSeconds(1.55);  // the first flash's two legs end 2 s after the first hit
  EXPECT_TRUE(grinder.canRun()) << "no second flash was started";
  const glm::vec4 after = material->GetColor(grinder.ColorName);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(after[i], own[i], 1e-4f) << "back to its own colour, channel " << i;

  grinder.OnSpecialReaction();  // a hit after the flash ended flashes again, and breaks the plate
  EXPECT_FALSE(grinder.canRun());
}

TEST(GrinderStage, AnOpeningGrinderCreatesThePlateOnlyOnceTheOpeningFadeHasHidden) {
  for (bool fadeShown : {true, false}) {
    LevelRig rig(kGrinderLevel);
    if (fadeShown) {
      // One frame runs before the fade is shown, and 1.5 s after it, so that the black screen is
      // fully up when the level boots.
      rig.RunSeconds(game_test::kFrame);
      rig.fade->Show();
      rig.RunSeconds(1.5);
      ASSERT_EQ(rig.FadeState(), "BlackScreen_Show");
    }
    rig.Boot();
    auto& grinder = rig.Stage<GrinderStageData>("Grinder");
    // Read before any frame has run after Boot: without a fade the plate and the tool are there at
    // once, with one they have to wait.
    EXPECT_EQ(rig.Level().TombPlateData() != nullptr, !fadeShown) << "fade shown " << fadeShown;
    EXPECT_EQ(rig.toolSet->CurrentTool(), fadeShown ? T::None : T::Grinder) << "fade shown " << fadeShown;
    EXPECT_EQ(rig.ActiveCamera(), grinder.CameraIndex) << "the camera switches at once";
    rig.RunSeconds(1.5);
    ASSERT_NE(rig.Level().TombPlateData(), nullptr) << "fade shown " << fadeShown;
    EXPECT_EQ(grinder.MeshRenderer.Get(), rig.Level().TombPlateData()->MainMeshRenderer.Get());
    EXPECT_EQ(rig.toolSet->CurrentTool(), T::Grinder);
    // Inactive children are searched too, so a second plate that was created and then hidden would
    // also be counted.
    EXPECT_EQ(rig.Level().gameObject().GetComponentsInChildren<TombPlateData>(true).size(), 1u) << "one plate";
  }
}

TEST(GrinderStage, AfterAnotherStageItSwitchesToTheLevelViewAndEquipsAtOnce) {
  // TombChanging comes first here, so the grinder is not the opening stage and takes the path of a
  // later one.
  LevelRig rig({{{"TombChanging", "Grinder", "Cleaner", "Engraver"}}});
  rig.Boot();
  rig.RunSeconds(1.5);
  auto& graveyard = Platform::SceneObject::Create("GraveyardManager", rig.world.engine.activeScene())
                        .AddComponent<GraveyardManager>();
  // Starts from the grid view so that the switch to the level view can be seen; a manager already
  // in level mode would prove nothing.
  graveyard.GameMode = GameMode::Grid;
  rig.fade->Show();  // a fade under way does not hold a later stage back
  auto& grinder = rig.Stage<GrinderStageData>("Grinder");
  grinder.ActivateStage(T::Grinder);
  // No frames run between the activation and these checks, so the view, the camera, the tool and
  // the plate must all be set within the ActivateStage call.
  EXPECT_EQ(graveyard.GameMode, GameMode::Level) << "the common level camera mode";
  EXPECT_EQ(rig.ActiveCamera(), grinder.CameraIndex) << "the stage's camera after the common one";
  EXPECT_EQ(rig.toolSet->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(rig.toolSet->CurrentTool(), T::Grinder);
  ASSERT_NE(rig.Level().TombPlateData(), nullptr) << "the plate at once";
  EXPECT_TRUE(grinder.activated());
}

}  // namespace
}  // namespace level_test
