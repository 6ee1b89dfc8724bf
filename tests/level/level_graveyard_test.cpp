// A grave played on the level rig in a scene with a graveyard: the level start places the grid
// cameras over the grave's cell, the level-complete sequence derives the grid, drops the plate
// into the cell, the finishing tap takes the coin hand and goes on to the grid, the camera pans to
// the next grave, the marker comes and its tap completes the level.
#include <gtest/gtest.h>

#include "core/player_controller.h"
#include "graveyard/graveyard_scene.h"
#include "graveyard/hand_coin_data.h"
#include "level/level_controller.h"
#include "level/level_rig.h"
#include "level/stages/simple_stages.h"
#include "platform/time.h"

namespace level_test {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GameMode;
using Brightwick::Casual::Yewfield::HandCoinData;
using namespace Brightwick::Casual::Yewfield;
using Platform::LogLevel;

// Runs frames until the condition holds (at most `seconds`).
template <class F>
bool RunUntil(LevelRig& rig, double seconds, F done) {
  for (int i = 0; i < seconds / game_test::kFrame && !done(); ++i) rig.RunSeconds(game_test::kFrame);
  return done();
}

TEST(LevelGraveyard, AFinishedGraveDropsIntoItsCellAndTheGridTakesTheLevelToItsEnd) {
  LevelRig rig({{{"Grinder", "Cleaner", "Engraver"}}, {{"Grinder", "Cleaner", "Engraver"}},
                {{"TombChanging", "Vacuum", "Grinder", "Cleaner", "Engraver"}}});
  graveyard_test::GraveyardScene g = graveyard_test::AddGraveyard(rig.world.data, rig.world.engine.activeScene(),
                                                                   "config/test_levels", "config/test_tombs", true, 1, 3);
  AddShippedFaces(*g.graveyard);
  GameManager& manager = rig.Boot(2);  // the second grave
  ASSERT_EQ(manager.RealIndexCurrentLevel, 1);
  Platform::SceneObject* cell = g.grid->Cells.at(1).Get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(rig.Level().CurrentCell(), &cell->transform()) << "the level start placed the grid cameras over its cell";
  EXPECT_EQ(g.setupCam->transform().position(), cell->transform().position() + g.grid->_defaultTombCamPosition);

  manager.StartGame();
  // The grinder opens behind the fade with the new plate; its one unit of progress completes it.
  ASSERT_TRUE(RunUntil(rig, 4, [&] { return rig.Level().TombPlateData() != nullptr; }));
  rig.RunSeconds(1.5);
  rig.Stage<ABaseStageData>("Grinder").IncrementProgress();
  rig.RunSeconds(0.1);
  rig.Stage<CleanerStageData>("Cleaner").ForceComplete();
  rig.RunSeconds(0.1);
  rig.Stage<EngraverStageData>("Engraver").ForceComplete();
  Platform::Ref<Platform::Transform> plate = &rig.Level().TombPlateData()->MainMeshRenderer->transform();

  // The grid is derived (grave 1 restored), the set-up view shows the cell, the plate lands.
  ASSERT_TRUE(RunUntil(rig, 3, [&] { return g.graveyard->GameMode == GameMode::SetupTomb; }));
  EXPECT_EQ(g.grid->OldTombs.at(0)->name(), "Restored Tomb 1");
  EXPECT_EQ(g.grid->OldTombs.at(2)->name(), "Old Tombstone 1") << "the third grave changes its old tombstone";
  EXPECT_FALSE(manager.LevelProxy->activeSelf());
  EXPECT_TRUE(g.proxy->activeSelf());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->parent(), &cell->transform());
  rig.RunSeconds(3);
  EXPECT_LT(glm::length(plate->localPosition() - g.grid->TombPositionInSlot), 1e-4f) << "the plate stands in its slot";
  HandCoinData* hand = cell->GetComponentInChildren<HandCoinData>();
  ASSERT_NE(hand, nullptr) << "the coin hand waits over the tomb";
  Platform::Ref<Platform::SceneObject> handObject = &hand->gameObject();

  // The finishing tap: the grid comes a second after it, the hand goes 5 s after it.
  rig.Tap();
  const double tappedAt = Platform::Time::time();
  EXPECT_EQ(manager.CoinsCount, 0) << "the coins fly in one by one";
  ASSERT_TRUE(RunUntil(rig, 4, [&] { return g.graveyard->GameMode == GameMode::Grid; }));
  EXPECT_TRUE(g.rig->activeSelf());
  EXPECT_FALSE(g.setupCam->activeSelf());
  EXPECT_EQ(g.grid->AdditionCellElements.at(2)->name(), "G leaves") << "the next grave vacuums";
  EXPECT_EQ(g.graveyard->PreviousBuyCellObject(), nullptr);
  rig.RunSeconds(3.2);
  const glm::vec3 next = g.grid->Cells.at(2)->transform().position();
  EXPECT_LT(glm::length(g.rig->transform().position() - (next + g.grid->_defaultCamPosition)), 1e-3f) << "the pan is over";
  ASSERT_NE(g.graveyard->PreviousBuyCellObject(), nullptr) << "the marker is up";
  EXPECT_EQ(g.graveyard->PreviousBuyCellObject()->transform().position(), next);
  EXPECT_NE(handObject, nullptr) << "the hand is still there " << Platform::Time::time() - tappedAt << " s after the tap";
  RunUntil(rig, 2, [&] { return handObject == nullptr; });
  EXPECT_NEAR(Platform::Time::time() - tappedAt, 5.0, 0.05) << "the hand goes 5 s after the tap";
  EXPECT_EQ(manager.CoinsCount, 15);

  // The marker's tap completes the level: the counter moves on once.
  g.graveyard->BuyCell();
  EXPECT_EQ(manager.CurrentLevel, 3);
  EXPECT_TRUE(manager.GameOver);
  EXPECT_EQ(rig.log.Count(LogLevel::Error), 0) << testing::PrintToString(services_test::Lines(rig.log, LogLevel::Error));
}

}  // namespace
}  // namespace level_test
