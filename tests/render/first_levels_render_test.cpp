// The first six shipped levels played one after the other in a real 540x960 window, from the
// main screen's tap to the marker over the next grave: each stage completed through its own
// operations once it has come up, a key picked up in each level so the prize machine comes
// after the third (and again after the sixth). On the way: never two hints over each other, no
// next button left up at the level's end, the finishing tap, the marker completing the level,
// the coin counter over the prize machine, the main screen back. With YEWFIELD_KEEP_FRAMES=1
// every screen is kept as first_levels_<level>_<n>_<screen>.png to look at.
#include "game_scene_render_fixture.h"

#include <string>

#include "graveyard/graveyard_manager.h"
#include "graveyard/hand_coin_data.h"
#include "level/stage_driver.h"
#include "platform/camera/camera.h"
#include "platform/field_codec.h"
#include "platform/sdk/local_ad_network.h"
#include "tools/next_tool_window.h"
#include "ui/game_gui.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::GameGUI;
using Brightwick::Casual::Yewfield::GameMode;
using Brightwick::Casual::Yewfield::GraveyardManager;
using Brightwick::Casual::Yewfield::HandCoinData;
using Brightwick::Casual::Yewfield::ToolsType;
namespace shipped = Brightwick::Casual::Yewfield::shipped_test;

class FirstLevelsRender : public GameSceneRender {
 protected:
  void Keep(int level, const std::string& screen) {
    Shot(("first_levels_" + std::to_string(level) + "_" + screen + ".png").c_str());
  }
  glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(Camera::main()->WorldToScreenPoint(world)); }
  bool MainScreenBack() {
    return !Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown() &&
           Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow");
  }
};

TEST_F(FirstLevelsRender, EachOfTheFirstSixLevelsShowsItsStagesAndEndsOnTheGrid) {
  GameManager& manager = *GameManager::Instance();
  GraveyardManager& graveyard = *GraveyardManager::Instance();
  GameGUI& hints = *GameGUI::Instance().Get();
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_EQ(manager.CurrentLevel, n);
    Keep(n, "0_main_screen");
    Click(CentreOf("MainScreen/GameStartHelper"));
    ASSERT_FALSE(manager.GameOver);
    shipped::PlaceKeys(engine, 1);
    auto& level = *manager.CurrentLevelController.Get();
    ToolsType current = level.LevelSettings()->FirstTool;
    double since = 0;
    bool done = false, kept = false;
    int stageNumber = 0;
    for (int t = 1; t < static_cast<int>(ToolsType::Finish); ++t)
      if (auto* stage = shipped::StageOf(level, static_cast<ToolsType>(t)))
        stage->OnActivateStage.AddListener([&, t] {
          current = static_cast<ToolsType>(t);
          done = kept = false;
          since = 0;
        });
    ASSERT_TRUE(WaitUntil(90, [&] {
      since += 1.0 / 60.0;
      // A second after it came up the stage is looked at, then completed.
      if (!kept && since > 1.2) {
        kept = true;
        Keep(n, std::to_string(++stageNumber) + "_" + std::string(EnumName(current)));
        EXPECT_FALSE(hints.MoveTutorObject->activeInHierarchy() && hints.HoldToTutorObject->activeInHierarchy())
            << EnumName(current) << ": two hints written over each other";
      }
      if (kept && !done) done = shipped::CompleteWhenReady(level, current);
      return hints.FullScreenClickable->gameObject().activeInHierarchy();
    })) << "the finishing tap is offered";
    Wait(30);
    Keep(n, "7_tomb_in_cell");
    EXPECT_FALSE(hints.NextBtnTween->IsInState(GameGUI::SHOW_STATE)) << "no stage's next button is left up";
    const int cellId = level.LevelSettings()->CellId;
    SceneObject* cell = graveyard.GraveyardController->Cells.at(static_cast<size_t>(cellId)).Get();
    HandCoinData* hand = cell->GetComponentInChildren<HandCoinData>();
    ASSERT_NE(hand, nullptr);
    Click(OnScreen(hand->transform().position()));
    bool teased = false;
    ASSERT_TRUE(WaitUntil(14, [&] {
      auto* teaser = Brightwick::Casual::Yewfield::NextToolWindow::Instance().Get();
      if (teaser && teaser->ClickShape->activeInHierarchy()) {
        if (!teased) {
          Wait(40);  // "UNLOCKED" pops in
          Keep(n, "8_next_tool");
        }
        teased = true;
        Click(CentreOf(*teaser->ClickShape));
      }
      return graveyard.GameMode == GameMode::Grid;
    }));
    ASSERT_TRUE(WaitUntil(2, [&] { return graveyard.PreviousBuyCellObject() != nullptr; }));
    Wait(150);
    Keep(n, "9_grid_marker");
    Click(OnScreen(graveyard.PreviousBuyCellObject()->transform().position()));
    ASSERT_EQ(manager.CurrentLevel, n + 1) << "the marker's tap completes the level";
    ASSERT_TRUE(WaitUntil(30, [&] {
      // An interstitial may come up at the level change: it closes itself after its countdown.
      if (Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown()) {
        Keep(n, "10_interstitial");
        return false;
      }
      if (Find("PrizeMachineWindow").GetComponent<Animator>()->IsInState("MainIdle")) {
        // A level change followed by the machine holds its interstitial until the machine closes.
        Wait(120);
        if (!WaitUntil(30, [&] { return !Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown(); })) return false;
        Keep(n, "10_prize_machine");
        EXPECT_NE(Find("CurrencyPanel").GetComponent<Animator>()->CurrentStateName(), "HideWindow")
            << "the coin counter is up for the chests' coins";
        for (int chest = 0; chest < 3; ++chest) {
          Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Chests/Chest" + std::to_string(chest * 4)));
          Wait(40);
          Keep(n, "11_prize_chest_" + std::to_string(chest));
          Wait(50);
        }
        Animator& window = *Find("PrizeMachineWindow").GetComponent<Animator>();
        Animator& caption = *Find("PrizeMachineWindow/Panel/MainGroup/Caption").GetComponent<Animator>();
        EXPECT_TRUE(WaitUntil(5, [&] { return window.IsInState("AdsIdle") || caption.IsInState("Switch"); }));
        Keep(n, "12_prize_spent");
        if (window.IsInState("AdsIdle")) {
          Wait(30);  // the skip button comes a moment after the offer
          Click(CentreOf("PrizeMachineWindow/Panel/AdsGroup/Skip/Button"));
        } else {
          Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Caption/TapToContinue"));
        }
        EXPECT_TRUE(WaitUntil(2, [&] { return window.IsInState("Hidden"); })) << window.CurrentStateName();
        Wait(30);
      }
      if (gui->RateAppShowned && Find("RateAppWindow").GetComponent<Animator>()->IsInState("ShowWindow")) {
        Keep(n, "13_rate_app");
        Click(CentreOf("RateAppWindow/Panel/Later"));
        Wait(30);
      }
      return MainScreenBack();
    })) << "the main screen is back";
    Wait(30);
  }
}

}  // namespace
}  // namespace Platform::testing
