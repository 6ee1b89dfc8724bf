// The first shipped level in a real 540x960 window, played to its end as a player ends it: the
// stages completed through their own operations, then clicks on the coin hand, on the marker
// over the next grave, and the next level waiting under the main screen.
// A second game ends the third level with the third key: the prize machine, then the main
// screen. YEWFIELD_KEEP_FRAMES=1 keeps the frames (loop_tomb_in_cell.png, loop_grid_marker.png,
// loop_next_level.png, loop3_*.png).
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
  // Plays the level on screen from the start tap to the marker's tap; `keys` lie in it. The
  // frames of the landing and of the grid are kept under the names given.
  void PlayToTheMarker(int keys, const char* landedShot, const char* gridShot) {
    GameManager& manager = *GameManager::Instance();
    GraveyardManager& graveyard = *GraveyardManager::Instance();
    auto* hints = Brightwick::Casual::Yewfield::GameGUI::Instance().Get();
    ASSERT_NE(hints, nullptr);
    Click(CentreOf("MainScreen/GameStartHelper"));
    ASSERT_FALSE(manager.GameOver);
    Brightwick::Casual::Yewfield::shipped_test::PlaceKeys(engine, keys);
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
    Picture landed = Shot(landedShot);
    Click(InView(hand->transform().position(), landed));
    EXPECT_FALSE(hints->FullScreenClickable->gameObject().activeInHierarchy());

    // Some levels tease the next tool; a tap closes the teaser once the tool is whole.
    ASSERT_TRUE(WaitUntil(12, [&] {
      auto* teaser = Brightwick::Casual::Yewfield::NextToolWindow::Instance().Get();
      if (teaser && teaser->ClickShape->activeInHierarchy()) Click(CentreOf(*teaser->ClickShape));
      return graveyard.GameMode == GameMode::Grid;
    }));
    ASSERT_TRUE(WaitUntil(2, [&] { return graveyard.PreviousBuyCellObject() != nullptr; }));
    Wait(150);  // the pan ends
    Picture marked = Shot(gridShot);
    SceneObject* marker = graveyard.PreviousBuyCellObject();
    const int counter = manager.CurrentLevel;
    Click(InView(marker->transform().position(), marked));
    EXPECT_EQ(manager.CurrentLevel, counter + 1) << "the marker's tap completes the level";
  }
  bool MainScreenBack() {
    return !Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown() &&
           Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow");
  }
};

TEST_F(LevelLoopRender, ALevelEndsThroughTheHandTheGridAndTheMarkerUnderTheMainScreen) {
  GameManager& manager = *GameManager::Instance();
  ASSERT_NO_FATAL_FAILURE(PlayToTheMarker(0, "loop_tomb_in_cell.png", "loop_grid_marker.png"));
  ASSERT_TRUE(WaitUntil(4, [&] { return manager.RealIndexCurrentLevel == 1; }));
  ASSERT_TRUE(WaitUntil(8, [&] { return MainScreenBack(); })) << "the main screen is back";
  Wait(30);
  Shot("loop_next_level.png");
  EXPECT_EQ(GraveyardManager::Instance()->GameMode, GameMode::Level);
  EXPECT_TRUE(manager.GameOver) << "the next level waits for the start tap";
}

// The third level ends with the third key: the prize machine opens over the next level, and
// the main screen comes back when it closes.
class LevelLoopPrizeRender : public LevelLoopRender {
 protected:
  void SetUp() override {
    prepareProfile = [] {
      PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 3);
      PlayerPrefs::SetInt(GameManager::KEYS_COUNT, 2);
    };
    LevelLoopRender::SetUp();
  }
};

TEST_F(LevelLoopPrizeRender, TheThirdKeyOpensThePrizeMachineBeforeTheMainScreen) {
  GameManager& manager = *GameManager::Instance();
  ASSERT_EQ(manager.CurrentLevel, 3);
  ASSERT_NO_FATAL_FAILURE(PlayToTheMarker(1, "loop3_tomb_in_cell.png", "loop3_grid_marker.png"));
  ASSERT_TRUE(WaitUntil(4, [&] { return manager.RealIndexCurrentLevel == 3; }));
  Wait(60);
  Shot("loop3_prize_machine.png");
  EXPECT_EQ(Find("PrizeMachineWindow").GetComponent<Animator>()->CurrentStateName(), "MainIdle");
  for (int chest = 0; chest < 3; ++chest) {
    Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Chests/Chest" + std::to_string(chest)));
    Wait(90);
  }
  Wait(150);
  Shot("loop3_prize_machine_opened.png");
  if (Find("PrizeMachineWindow").GetComponent<Animator>()->IsInState("AdsIdle"))
    Click(CentreOf("PrizeMachineWindow/Panel/AdsGroup/Skip/Button"));
  else
    Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Caption/TapToContinue"));
  Wait(60);
  Shot("loop3_after_prize_machine.png");
  if (gui->RateAppShowned) {
    Click(CentreOf("RateAppWindow/Panel/Later"));
    Wait(30);
  }
  ASSERT_TRUE(WaitUntil(8, [&] { return MainScreenBack(); })) << "the main screen is back";
  Wait(30);
  Shot("loop3_next_level.png");
  EXPECT_EQ(manager.KeysCount, 0);
}

}  // namespace
}  // namespace Platform::testing
