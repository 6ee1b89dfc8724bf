// The first shipped level played in the game window at phone size with the mouse as a player
// would: the crust ground off, then the spray gun swept row by row over the grimy plate. The gun
// stands on screen beside where its jet lands, the jet shows while the mouse is held, the grime
// goes where the jet passed, the loose bits fall and the stage completes, after which the gun is
// put away and the engraver's turn comes. YEWFIELD_KEEP_FRAMES=1 keeps the frames: the gun
// ready, at work, half way, and the clean plate.

#include <string>

#include "core/game_manager.h"
#include "level_play_render_fixture.h"
#include "level/level_controller.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/paint/change_counter.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/grinder/grinder_controller.h"
#include "tools/spray/spray_gun_controller.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GraveyardToolSetController;
using Brightwick::Casual::Yewfield::GrinderController;
using Brightwick::Casual::Yewfield::LevelController;
using Brightwick::Casual::Yewfield::SprayGunController;
using Brightwick::Casual::Yewfield::ToolsType;

class SprayPlay : public LevelPlayRender {
 public:
  SprayPlay() : LevelPlayRender(1) {}

 protected:
  void GrindTheCrustOff() {
    Press();
    Drag({-2, 2}, 30);
    GrinderController* grinder = engine.FindObjectOfType<GrinderController>();
    // The crust comes off tile by tile: rows closer than the disc is wide, down and back up.
    for (int row = 0; row < 24 && grinder && grinder->_enabled; ++row) {
      Drag({row % 2 ? -2.0f : 2.0f, 0}, 44);
      Drag({0, row < 12 ? -2.0f : 2.0f}, 7);
    }
    Release();
  }
};

TEST_F(SprayPlay, TheSprayGunWashesTheFirstPlateCleanUnderTheMouse) {
  GameManager& manager = *GameManager::Instance();
  LevelController& level = *manager.CurrentLevelController.Get();
  Click(CentreOf("MainScreen/GameStartHelper"));
  ASSERT_FALSE(manager.GameOver);
  Seconds(2.5);
  GrindTheCrustOff();
  Seconds(1.0);
  ASSERT_EQ(GraveyardToolSetController::Instance()->CurrentTool(), ToolsType::Cleaner);
  SprayGunController* gun = engine.FindObjectOfType<SprayGunController>();
  ASSERT_NE(gun, nullptr) << "the tool set carries the spray gun";
  ASSERT_TRUE(gun->gameObject().activeInHierarchy());
  ASSERT_TRUE(gun->_isEnabled);
  ASSERT_NE(level.TombPlateData(), nullptr);
  Platform::ChangeCounter& dirt = *level.TombPlateData()->ChangeCounter;
  EXPECT_GT(dirt.Ratio(), 0.99f) << "the whole face is grimy";
  Shot("spray_ready.png");
  const glm::vec2 gunOnScreen = Screen(gun->transform().position());
  EXPECT_TRUE(OnScreen(gunOnScreen)) << "the gun is in view";

  // The player takes the gun to the plate's top left, then sweeps it across, row by row.
  Press();
  EXPECT_TRUE(gun->spraying());
  Drag({-2, 2}, 70);
  Drag({2, 0}, 40);
  Shot("spray_at_work.png");
  EXPECT_LT(dirt.Ratio(), 0.99f) << "the jet washed some grime off";
  bool halfway = false;
  for (int row = 0; row < 24 && gun->_isEnabled; ++row) {
    Drag({row % 2 ? -2.0f : 2.0f, 0}, 75);
    Drag({0, -2}, 6);
    if (!halfway && dirt.Ratio() < 0.5f) {
      halfway = true;
      Shot("spray_half_way.png");
    }
  }
  EXPECT_FALSE(gun->_isEnabled) << "the clean plate completed the stage; dirt left " << dirt.Ratio();
  EXPECT_TRUE(level.CleanerStageData->wasFinished());
  Release();
  Seconds(0.6);
  EXPECT_FALSE(gun->gameObject().activeInHierarchy()) << "the gun is put away";
  EXPECT_FALSE(level.TombPlateData()->Dirty->activeInHierarchy()) << "the last grime is gone";
  EXPECT_EQ(GraveyardToolSetController::Instance()->CurrentTool(), ToolsType::Engraver);
  Shot("spray_done.png");
}

}  // namespace
}  // namespace Platform::testing
