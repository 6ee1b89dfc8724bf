// The first shipped level, whose opening stage is the grinder, played in the game window at
// phone size with the mouse as a player would: a press and swipes back and forth over the
// crusted plate. The grinder and its disc stand on screen over the plate, the disc throws
// sparks while it cuts, the crust breaks off piece by piece and the stage completes, after
// which the grinder is put away. YEWFIELD_KEEP_FRAMES=1 keeps the frames: the grinder ready,
// at work, and the ground plate.

#include <string>

#include "core/game_manager.h"
#include "level_play_render_fixture.h"
#include "level/level_controller.h"
#include "level/stages/grinder_stage_data.h"
#include "tools/grinder/grinder_controller.h"
#include "tools/grinder/saw_grinder_controller.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GrinderController;
using Brightwick::Casual::Yewfield::LevelController;

class GrinderPlay : public LevelPlayRender {
 public:
  GrinderPlay() : LevelPlayRender(1) {}
};

TEST_F(GrinderPlay, TheGrinderGrindsTheCrustOffTheFirstPlateUnderTheMouse) {
  GameManager& manager = *GameManager::Instance();
  LevelController& level = *manager.CurrentLevelController.Get();
  Click(CentreOf("MainScreen/GameStartHelper"));
  ASSERT_FALSE(manager.GameOver);
  Seconds(2.5);
  auto* stage = level.GrinderStageData.Get();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->activated());
  GrinderController* grinder = engine.FindObjectOfType<GrinderController>();
  ASSERT_NE(grinder, nullptr) << "the tool set carries the grinder";
  ASSERT_TRUE(grinder->gameObject().activeInHierarchy());
  ASSERT_TRUE(grinder->_enabled);
  Shot("grinder_ready.png");
  EXPECT_EQ(stage->count(), 0) << "nothing breaks before the first touch";
  ASSERT_NE(level.TombPlateData(), nullptr);
  EXPECT_EQ(level.TombPlateData()->Rock->transform().childCount(), stage->NeedProgress) << "the whole crust is on";
  const glm::vec2 disc = Screen(grinder->transform().position());
  EXPECT_TRUE(OnScreen(disc)) << "the disc is in view";
  const glm::vec2 plate = Screen(level.TombPlateData()->MainMeshRenderer->transform().position());
  EXPECT_LT(glm::distance(disc, plate), windowSize.y * 0.3f) << "the disc starts over the plate";

  // The player moves the grinder up to the plate's top left, then sweeps it across, row by row.
  Press();
  EXPECT_TRUE(grinder->cutting());
  Drag({-2, 2}, 30);
  const int afterFirstPass = stage->count();
  EXPECT_GE(afterFirstPass, 1) << "the crust broke under the disc";
  Shot("grinder_at_work.png");
  EXPECT_TRUE(grinder->SawGrinderController->Sparks->activeInHierarchy()) << "sparks fly while it cuts";
  for (int row = 0; row < 6 && grinder->_enabled; ++row) {
    Drag({row % 2 ? -2.0f : 2.0f, 0}, 40);
    Drag({0, -2}, 9);
  }
  EXPECT_EQ(stage->count(), stage->NeedProgress) << "every piece ground off";
  EXPECT_FALSE(grinder->_enabled) << "the grinder switched itself off";
  Release();
  Seconds(0.6);
  EXPECT_FALSE(grinder->gameObject().activeInHierarchy()) << "the grinder is put away";
  Shot("grinder_done.png");
}

}  // namespace
}  // namespace Platform::testing
