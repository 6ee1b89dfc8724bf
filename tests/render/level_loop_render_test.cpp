// The first shipped level in a real 540x960 window, played to its end as a player ends it: the
// stages completed through their own operations, then clicks on the coin hand, on the marker
// over the next grave, and the next level waiting under the main screen.
// YEWFIELD_KEEP_FRAMES=1 keeps the frames (loop_tomb_in_cell.png, loop_grid_marker.png,
// loop_next_level.png).
#include "game_scene_render_fixture.h"

#include "graveyard/graveyard_manager.h"
#include "graveyard/hand_coin_data.h"
#include "level/stage_driver.h"
#include "platform/camera/camera.h"
#include "platform/sdk/local_ad_network.h"
#include "tools/next_tool_window.h"
#include "ui/game_gui.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GameMode;
using Brightwick::Casual::Yewfield::GraveyardManager;
using Brightwick::Casual::Yewfield::HandCoinData;
using Brightwick::Casual::Yewfield::ToolsType;

class LevelLoopRender : public GameSceneRender {
 protected:
  template <class F>
  bool WaitUntil(double seconds, F done) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) Wait(1);
    return done();
  }
  // Where a point of the world shows on the screen, inside the middle of it.
  glm::vec2 InView(glm::vec3 world, const Picture& shot) {
    const glm::vec3 p = Camera::main()->WorldToScreenPoint(world);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_GT(p.x, shot.width * 0.15f);
    EXPECT_LT(p.x, shot.width * 0.85f);
    EXPECT_GT(p.y, shot.height * 0.15f);
    EXPECT_LT(p.y, shot.height * 0.85f);
    return glm::vec2(p);
  }
};

TEST_F(LevelLoopRender, ALevelEndsThroughTheHandTheGridAndTheMarkerUnderTheMainScreen) {
  GameManager& manager = *GameManager::Instance();
  GraveyardManager& graveyard = *GraveyardManager::Instance();
  auto* hints = Brightwick::Casual::Yewfield::GameGUI::Instance().Get();
  ASSERT_NE(hints, nullptr);
  Click(CentreOf("MainScreen/GameStartHelper"));
  ASSERT_FALSE(manager.GameOver);
  auto& level = *manager.CurrentLevelController.Get();
  ToolsType current = level.LevelSettings()->FirstTool;
  bool done = false;
  for (int t = 1; t < static_cast<int>(ToolsType::Finish); ++t)
    if (auto* stage = Brightwick::Casual::Yewfield::shipped_test::StageOf(level, static_cast<ToolsType>(t)))
      stage->OnActivateStage.AddListener([&, t] {
        current = static_cast<ToolsType>(t);
        done = false;
      });
  ASSERT_TRUE(WaitUntil(60, [&] {
    if (!done) done = Brightwick::Casual::Yewfield::shipped_test::CompleteWhenReady(level, current);
    return hints->FullScreenClickable->gameObject().activeInHierarchy();
  })) << "the finishing tap is offered";

  const int cellId = level.LevelSettings()->CellId;
  SceneObject* cell = graveyard.GraveyardController->Cells.at(static_cast<size_t>(cellId)).Get();
  HandCoinData* hand = cell->GetComponentInChildren<HandCoinData>();
  ASSERT_NE(hand, nullptr);
  Picture landed = Shot("loop_tomb_in_cell.png");
  Click(InView(hand->transform().position(), landed));
  EXPECT_FALSE(hints->FullScreenClickable->gameObject().activeInHierarchy());

  // The first level teases the next tool; a tap closes the teaser once the tool is whole.
  bool teaserShot = false;
  ASSERT_TRUE(WaitUntil(12, [&] {
    auto* teaser = Brightwick::Casual::Yewfield::NextToolWindow::Instance().Get();
    if (teaser && teaser->ClickShape->activeInHierarchy()) {
      if (!teaserShot) Shot("loop_next_tool.png");
      teaserShot = true;
      Click(CentreOf(*teaser->ClickShape));
    }
    return graveyard.GameMode == GameMode::Grid;
  }));
  ASSERT_TRUE(WaitUntil(2, [&] { return graveyard.PreviousBuyCellObject() != nullptr; }));
  Wait(150);  // the pan ends
  Picture marked = Shot("loop_grid_marker.png");
  SceneObject* marker = graveyard.PreviousBuyCellObject();
  const glm::vec2 at = InView(marker->transform().position(), marked);
  Click(at);
  EXPECT_EQ(manager.CurrentLevel, 2) << "the marker's tap completes the level";

  ASSERT_TRUE(WaitUntil(4, [&] { return manager.RealIndexCurrentLevel == 1; }));
  ASSERT_TRUE(WaitUntil(8, [&] {
    return !Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown() &&
           Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow");
  })) << "the main screen is back";
  Wait(30);
  Shot("loop_next_level.png");
  EXPECT_EQ(graveyard.GameMode, GameMode::Level);
  EXPECT_TRUE(manager.GameOver) << "the next level waits for the start tap";
}

}  // namespace
}  // namespace Platform::testing
