// The shipped game played level after level, past the end of the level list. Each level's
// stages are driven by their own progress operations (what the tools call); its end is taken
// through the screen as a player takes it: a click on the coin hand over the restored tomb, a
// click on the marker over the next grave once the grid shows, a click on the start area of
// the main screen under which the next level waits. After each level the stored level counter,
// coins and keys are checked against the banking rules, with keys lying in some levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/player_controller.h"
#include "graveyard/graveyard_manager.h"
#include "graveyard/hand_coin_data.h"
#include "level/shipped_game.h"
#include "level/stage_driver.h"
#include "level/tomb_plate_data.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/input.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/time.h"
#include "platform/ui/rect_transform.h"
#include "tools/next_tool_window.h"
#include "ui/game_gui.h"
#include "ui/gui_controller.h"

namespace Brightwick::Casual::Yewfield {
namespace {

using shipped_test::GameManager;
using shipped_test::kFrame;
using shipped_test::ShippedGame;
using shipped_test::StageOf;
using shipped_test::CompleteWhenReady;
using shipped_test::PlaceKeys;
using Platform::PlayerPrefs;

// The shipped game with a player's hands: clicks on screen points, and the screen point of a
// thing of the world or of the interface.
class LoopGame : public ShippedGame {
 public:
  template <class F>
  bool RunUntil(double seconds, F done) {
    for (int i = 0; i < seconds / kFrame && !done(); ++i) engine.Tick(kFrame);
    return done();
  }
  void Click(glm::vec2 at) {
    engine.input().Inject({0, Platform::PointerEventKind::Down, at});
    engine.Tick(kFrame);
    engine.input().Inject({0, Platform::PointerEventKind::Up, at});
    engine.Tick(kFrame);
  }
  SDK::GuiController& Gui() { return *GameManager::Instance()->Gui.Get(); }
  Platform::SceneObject* Canvas(const std::string& path) {
    Platform::Transform* t = Gui().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  glm::vec2 CentreOf(const std::string& path) {
    return Canvas(path)->GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
  }
  std::string State(const std::string& path) {
    Platform::SceneObject* o = Canvas(path);
    if (!o || !o->activeInHierarchy()) return "hidden";
    return o->GetComponent<Platform::Animator>()->CurrentStateName();
  }
  // Where a point of the world shows on the screen; false when it is behind the camera or off
  // the screen.
  bool OnScreen(glm::vec3 world, glm::vec2& at) {
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    at = glm::vec2(p);
    const glm::ivec2 screen = engine.screenSize();
    return p.z > 0 && p.x > 0 && p.y > 0 && p.x < screen.x && p.y < screen.y;
  }
  // The main screen at rest or shown, its start area ready for the tap.
  bool MainScreenUp() {
    const std::string state = State("MainScreen");
    return (state == "IdleWindow" || state == "ShowWindow") && Canvas("MainScreen/GameStartHelper")->activeInHierarchy();
  }
  bool AdOnScreen() { return Platform::Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown(); }
};

// The coins the prize machine's chests paid, by its log lines from entry `from` on.
int GoldOfTheLog(const Platform::LogCapture& log, size_t from) {
  int gold = 0;
  const std::vector<Platform::LogEntry> entries = log.Entries();
  for (size_t i = from; i < entries.size(); ++i)
    if (entries[i].message.rfind("GoldRewarding ", 0) == 0) gold += std::atoi(entries[i].message.c_str() + 14);
  return gold;
}

TEST(LevelLoop, LevelsPlayedPastTheEndOfTheListBankTheirRewardsAndTheGridResetsOnce) {
  LoopGame game;
  GameManager& manager = game.Boot(1, true);
  GraveyardManager* graveyard = GraveyardManager::Instance().Get();
  ASSERT_NE(graveyard, nullptr);
  GraveyardController* grid = graveyard->GraveyardController.Get();
  ASSERT_NE(grid, nullptr);
  auto levels = graveyard->LevelSettingsProfile.Get();
  ASSERT_NE(levels, nullptr);
  const int count = static_cast<int>(levels->Levels.size());
  ASSERT_EQ(manager.LevelsCount(), count);
  const int maxKeys = manager.ActiveConfig().MaxKeysCount;
  const int keysForPrizes = manager.ActiveConfig().MinimalKeysForShowWindow;
  // Keys lying in the level of a counter: one, then two (the prize machine after the third
  // level); one more than the cap (the prize machine again); one each in two levels (not enough).
  const std::map<int, int> keysLaid{{2, 1}, {3, 2}, {7, maxKeys + 1}, {12, 1}, {13, 1}};

  int coins = 0, keys = 0, resets = 0, prizeMachines = 0, interstitials = 0;
  std::vector<int> resetAfter;
  Platform::Ref<Platform::SceneObject> field;
  for (int counter = 1; counter <= count + 1; ++counter) {
    SCOPED_TRACE("level counter " + std::to_string(counter));
    const int index = (counter - 1) % count;
    const LevelSettingsProfileEntity& entry = levels->Levels[static_cast<size_t>(index)];
    const LevelSettingsProfileEntity& next = levels->Levels[static_cast<size_t>(counter % count)];
    ASSERT_EQ(manager.CurrentLevel, counter);
    ASSERT_EQ(manager.RealIndexCurrentLevel, index) << "the level list in order, again from the start";

    // The next level waits under the main screen (after the rate-app question, when asked).
    const bool rateApp = game.Gui().RateAppShowned;
    EXPECT_EQ(rateApp, manager.ActiveConfig().RateAppActive && counter == manager.ActiveConfig().RateAppAfterLevel + 1)
        << "the rate-app question once, before the level after the one it names";
    if (rateApp) {
      game.Click(game.CentreOf("RateAppWindow/Panel/Later"));
      game.Run(0.5);  // the window goes
    }
    ASSERT_TRUE(game.RunUntil(8, [&] { return !game.AdOnScreen() && game.MainScreenUp(); }))
        << "the main screen: " << game.State("MainScreen");
    game.Click(game.CentreOf("MainScreen/GameStartHelper"));
    ASSERT_FALSE(manager.GameOver) << "the start area's tap starts the level";
    LevelController& level = game.Level();
    ASSERT_EQ(level.LevelSettings()->CellId, index);

    const auto laid = keysLaid.find(counter);
    const int keysHere = laid == keysLaid.end() ? 0 : laid->second;
    PlaceKeys(game.engine, keysHere);

    // The stages one after another, each completed by its own operations.
    ToolsType current = entry.FirstTool;
    bool done = false;
    std::vector<ToolsType> played;
    for (int t = 1; t < static_cast<int>(ToolsType::Finish); ++t)
      if (ABaseStageData* stage = StageOf(level, static_cast<ToolsType>(t)))
        stage->OnActivateStage.AddListener([&, t] {
          current = static_cast<ToolsType>(t);
          done = false;
        });
    GameGUI* hints = GameGUI::Instance().Get();
    ASSERT_NE(hints, nullptr);
    auto finishingTapOffered = [&] { return hints->FullScreenClickable->gameObject().activeInHierarchy(); };
    ASSERT_TRUE(game.RunUntil(90, [&] {
      if (!done && CompleteWhenReady(level, current)) {
        done = true;
        played.push_back(current);
      }
      return finishingTapOffered();
    })) << "the finishing tap after " << played.size() << " stages";
    EXPECT_EQ(played.size(), entry.ToolsOnLevel.size()) << "every stage of the level, once";
    EXPECT_EQ(manager.CurrentKeysCollected, std::min(keysHere, maxKeys)) << "the keys the tool touched, capped";

    // The restored tomb has dropped into its cell; the coin hand waits over it.
    Platform::SceneObject* cell = grid->Cells.at(static_cast<size_t>(index)).Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(graveyard->GameMode, GameMode::SetupTomb);
    ASSERT_NE(level.TombPlateData(), nullptr);
    EXPECT_EQ(level.TombPlateData()->MainMeshRenderer->transform().parent(), &cell->transform());
    HandCoinData* hand = cell->GetComponentInChildren<HandCoinData>();
    ASSERT_NE(hand, nullptr) << "the coin hand over the restored tomb";
    Platform::Ref<Platform::SceneObject> handObject = &hand->gameObject();
    glm::vec2 at;
    ASSERT_TRUE(game.OnScreen(hand->transform().position(), at)) << "the hand is in view";
    game.Click(at);
    EXPECT_FALSE(finishingTapOffered()) << "one tap takes the hand";
    EXPECT_FALSE(hand->Collider.Get() && hand->Collider->enabled()) << "the hand took the tap";

    // The grid: the camera pans to the next grave, the marker comes a second after it shows.
    // Before it, on the levels that tease the next tool, the teaser (a tap closes it when full).
    bool teased = false;
    ASSERT_TRUE(game.RunUntil(12, [&] {
      NextToolWindow* teaser = NextToolWindow::InstanceExist() ? NextToolWindow::Instance().Get() : nullptr;
      if (teaser && teaser->Animator->IsInState("ShowWindow")) teased = true;
      if (teaser && teaser->ClickShape->activeInHierarchy())
        game.Click(teaser->ClickShape->GetComponent<Platform::UI::RectTransform>()->ScreenRect().center());
      return graveyard->GameMode == GameMode::Grid;
    }));
    EXPECT_EQ(teased, entry.NextTool != ToolsType::None && counter < 20) << "the next tool's teaser";
    const double gridShown = Platform::Time::time();
    EXPECT_EQ(graveyard->PreviousBuyCellObject(), nullptr);
    if (field != grid->Grid()) {
      if (field == nullptr && counter > 1) {
        ++resets;
        resetAfter.push_back(counter);
      }
      field = grid->Grid();
    }
    ASSERT_TRUE(game.RunUntil(2, [&] { return graveyard->PreviousBuyCellObject() != nullptr; }));
    EXPECT_NEAR(Platform::Time::time() - gridShown, 1.0, 2 * kFrame) << "the marker a second after the grid";
    Platform::SceneObject* marker = graveyard->PreviousBuyCellObject();
    const glm::vec3 nextCell = grid->Cells.at(static_cast<size_t>(next.CellId))->transform().position();
    EXPECT_LT(glm::length(marker->transform().position() - nextCell), 1e-3f) << "over the next grave";
    game.Run(2.2);  // the pan ends
    EXPECT_LT(glm::length(grid->ObjectForMove->position() - (nextCell + grid->_defaultCamPosition)), 1e-3f)
        << "the camera has panned to the next grave";
    ASSERT_TRUE(game.OnScreen(marker->transform().position(), at)) << "the marker is in view";
    const int coinsAfterHand = coins + LevelController::FINISH_COINS;
    EXPECT_EQ(manager.CoinsCount, coinsAfterHand) << "the hand's coins have flown in";

    // The marker's tap completes the level; the go-on step banks the reward behind the fade.
    const size_t logMark = game.log.Entries().size();
    game.Click(at);
    EXPECT_TRUE(manager.GameOver);
    EXPECT_EQ(manager.CurrentLevel, counter + 1) << "the marker's tap completes the level";
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 0), counter + 1);
    game.Click(at);
    EXPECT_EQ(manager.CurrentLevel, counter + 1) << "a second tap does nothing";
    ASSERT_TRUE(game.RunUntil(4, [&] { return manager.RealIndexCurrentLevel == counter % count; }))
        << "the next level is instantiated";
    EXPECT_EQ(graveyard->GameMode, GameMode::Level);
    coins = coinsAfterHand;
    keys = std::min(keys + std::min(keysHere, maxKeys), maxKeys);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, -1), coins) << "the level's coins are banked";
    EXPECT_EQ(manager.KeysCount, keys);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::KEYS_COUNT, -1), keys) << "the level's keys are banked";
    interstitials += game.AdOnScreen() ? 1 : 0;

    // Enough keys: the prize machine, one chest per key, then on.
    game.Run(1.0);
    const bool prizeMachine = keys >= keysForPrizes;
    EXPECT_EQ(game.State("PrizeMachineWindow") == "MainIdle", prizeMachine) << game.State("PrizeMachineWindow");
    if (prizeMachine && game.State("PrizeMachineWindow") == "MainIdle") {
      ++prizeMachines;
      EXPECT_FALSE(game.MainScreenUp()) << "the main screen waits for the prize machine";
      for (int chest = 0; chest < keys; ++chest) {
        game.Click(game.CentreOf("PrizeMachineWindow/Panel/MainGroup/Chests/Chest" + std::to_string(chest)));
        game.Run(1.5);
      }
      EXPECT_EQ(manager.KeysCount, 0) << "a key for each chest";
      game.Run(2.5);
      if (game.State("PrizeMachineWindow") == "AdsIdle")
        game.Click(game.CentreOf("PrizeMachineWindow/Panel/AdsGroup/Skip/Button"));
      else
        game.Click(game.CentreOf("PrizeMachineWindow/Panel/MainGroup/Caption/TapToContinue"));
      ASSERT_TRUE(game.RunUntil(3, [&] { return game.State("PrizeMachineWindow") == "Hidden"; }));
      coins += GoldOfTheLog(game.log, logMark);
      keys = 0;
      EXPECT_EQ(PlayerPrefs::GetInt(GameManager::COINS_COUNT, -1), coins) << "the chests' coins are banked";
      EXPECT_EQ(PlayerPrefs::GetInt(GameManager::KEYS_COUNT, -1), 0);
    }
    EXPECT_EQ(handObject, nullptr) << "the hand is gone 5 s after its tap";
    EXPECT_EQ(manager.CurrentCoinsCollected, 0);
    EXPECT_EQ(manager.CurrentKeysCollected, 0);
  }
  EXPECT_EQ(resets, 1) << "the grid is rebuilt once";
  EXPECT_EQ(resetAfter, std::vector<int>{count}) << "when the last grave of the list is finished";
  EXPECT_EQ(prizeMachines, 2);
  EXPECT_GT(interstitials, 0) << "between some levels an interstitial";
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CURRENT_LEVEL, 0), count + 2);
  EXPECT_EQ(game.log.Count(Platform::LogLevel::Error), 0)
      << testing::PrintToString(services_test::Lines(game.log, Platform::LogLevel::Error));
}

}  // namespace
}  // namespace Brightwick::Casual::Yewfield
