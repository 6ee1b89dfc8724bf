/*
 * Runs the graveyard manager through its modes and checks which view, camera and blend style each
 * one leaves behind, then the marker that completes a level when tapped and the coin hands. A
 * change of view locks the manager, fades to black, switches behind the black screen and fades
 * back, with callbacks at the black screen and after it. The tests therefore advance frames and
 * look at fixed moments, and most of the checks on modes depend on InitializeGrid having been
 * called first. Objects that may be destroyed on the way are held in Ref, which then compares
 * equal to null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graveyard/buy_cell_data.h"
#include "graveyard/graveyard_world.h"
#include "graveyard/hand_coin_data.h"
#include "platform/physics/collider.h"
#include "platform/resources/instantiate.h"
#include "platform/transform.h"

namespace graveyard_test {
namespace {

using Brightwick::Casual::Yewfield::BuyCellData;
using Brightwick::Casual::Yewfield::HandCoinData;
using Platform::BlendStyle;
using Platform::LogLevel;
using Platform::PointerEventKind;

// One entry for each cell of the 1 by 3 grid used here. Entries 0 and 2 have TombChanging and so
// can show an old tombstone; entry 1 cannot.
const std::vector<Grave> kThree = {{{"TombChanging", "Vacuum", "Grinder"}, "Tomb1"},
                                   {{"Grinder", "Cleaner"}, "Tomb2"},
                                   {{"TombChanging", "GrassCutter", "Grinder"}, "Tomb3"}};

// The modes the manager went through, each change once.
struct ModeLog {
  std::vector<GameMode> modes;
  void See(GameMode m) {
    // Only the last entry is compared, so Lock is listed again each time the manager returns to
    // it.
    if (modes.empty() || modes.back() != m) modes.push_back(m);
  }
};

// Runs frames for `seconds`, or until the mode is `until` when one is given.
void RunWatching(GraveyardWorld& g, ModeLog& log, double seconds, std::optional<GameMode> until = std::nullopt) {
  // The number of frames is rounded down. The mode is read once a frame, so one that came and went
  // within a single Tick would not be listed.
  for (int i = 0; i < static_cast<int>(seconds / game_test::kFrame); ++i) {
    g.Tick();
    log.See(g.graveyard->GameMode);
    // Stops on the first frame in the wanted mode. When the time runs out first, it returns
    // without a failure, so the caller has to check the mode itself.
    if (until && g.graveyard->GameMode == *until) return;
  }
}

TEST(GraveyardModes, AFinishedLevelGoesThroughSetUpAndGridBehindTheFadeAndBack) {
  GraveyardWorld g(kThree, true, 1, 3);
  g.Start(2);
  ModeLog modes;
  modes.See(g.graveyard->GameMode);
  g.graveyard->InitializeGrid();

  // The tomb set-up of the level just finished.
  g.graveyard->SetupTomb(g.Entry(1));
  // Read before a frame runs, so that a mode set inside the call itself is not lost from the list.
  modes.See(g.graveyard->GameMode);
  Platform::CameraBrain& brain = *g.world.manager->CameraBrain.Get();
  RunWatching(g, modes, 2, GameMode::SetupTomb);
  ASSERT_EQ(g.graveyard->GameMode, GameMode::SetupTomb);
  // The switch happened behind the black screen: a cut, not a flight from the level's camera.
  EXPECT_EQ(brain.ActiveVirtualCamera(), g.setupCam->GetComponent<Platform::VirtualCamera>());
  // This is the first frame in the new mode; a second later a blend could already have ended and
  // the check would prove nothing.
  EXPECT_FALSE(brain.IsBlending());
  RunWatching(g, modes, 1);
  EXPECT_EQ(g.graveyard->_currentCellId, 1);
  EXPECT_FALSE(g.world.proxy->activeSelf()) << "the level view is hidden";
  EXPECT_FALSE(g.toolSet->activeSelf());
  EXPECT_TRUE(g.proxy->activeSelf());
  EXPECT_TRUE(g.setupCam->activeSelf());
  // The immediate move has placed the set-up camera over cell 1, the cell of the finished level,
  // at its own offset and not the rig's.
  EXPECT_EQ(g.setupCam->transform().position(), g.grid->Cells[1]->transform().position() + g.grid->_defaultTombCamPosition);
  EXPECT_EQ(brain.DefaultBlend.Style, BlendStyle::EaseInOut) << "the level's style is back";

  // The grid, a second later; the pre-callback runs once the screen is black, the post once it
  // clears.
  std::vector<std::string> calls;
  // The last argument delays the whole change by 1 s. The callbacks write down the mode they find,
  // and the first one also the fade state, so their moment can be checked afterwards.
  g.graveyard->ActivateGridView(
      GameMode::Grid,
      [&] {
        calls.push_back("pre " + std::string(Platform::EnumName(g.graveyard->GameMode)) + " " + g.FadeState());
        // Sets a cut for the change from the set-up camera to the grid rig; the check at the end
        // of the test expects EaseInOut to be in place again.
        g.world.manager->CameraBrain->DefaultBlend.Style = BlendStyle::Cut;
      },
      [&] { calls.push_back("post " + std::string(Platform::EnumName(g.graveyard->GameMode))); }, 1);
  // After 0.9 s of the 1 s delay neither the lock nor the fade may have begun.
  RunWatching(g, modes, 0.9);
  EXPECT_EQ(g.graveyard->GameMode, GameMode::SetupTomb) << "the delay runs first";
  RunWatching(g, modes, 2.5);
  ASSERT_EQ(g.graveyard->GameMode, GameMode::Grid);
  // The first callback still runs in Lock, under the black screen, while the second already finds
  // the new mode.
  EXPECT_EQ(calls, (std::vector<std::string>{"pre Lock BlackScreen_Show", "post Grid"}));
  EXPECT_FALSE(g.setupCam->activeSelf());
  EXPECT_TRUE(g.rig->activeSelf());
  EXPECT_TRUE(g.joystick->activeSelf());
  EXPECT_TRUE(g.proxy->activeSelf());
  EXPECT_FALSE(g.world.proxy->activeSelf());
  EXPECT_TRUE(g.grid->_isEnabled);

  // The go-on: back to the level view.
  g.graveyard->GoToNextLevel(false);
  modes.See(g.graveyard->GameMode);
  RunWatching(g, modes, 2.5, GameMode::Level);
  EXPECT_EQ(brain.ActiveVirtualCamera(), g.levelCam->GetComponent<Platform::VirtualCamera>());
  EXPECT_FALSE(brain.IsBlending()) << "back to the level's camera by a cut";
  RunWatching(g, modes, 1);
  // Lock stands between any two views, so input meant for one view cannot fall into the change to
  // the next.
  EXPECT_EQ(modes.modes, (std::vector<GameMode>{GameMode::Level, GameMode::Lock, GameMode::SetupTomb, GameMode::Lock,
                                                 GameMode::Grid, GameMode::Lock, GameMode::Level}));
  EXPECT_TRUE(g.world.proxy->activeSelf());
  EXPECT_TRUE(g.toolSet->activeSelf());
  EXPECT_FALSE(g.proxy->activeSelf());
  EXPECT_FALSE(g.rig->activeSelf());
  EXPECT_FALSE(g.joystick->activeSelf());
  EXPECT_FALSE(g.grid->_isEnabled);
  EXPECT_EQ(brain.DefaultBlend.Style, BlendStyle::EaseInOut);
  EXPECT_EQ(g.FadeState(), "BlackScreen_Idle") << "the screen is clear again";
}

TEST(GraveyardModes, LevelOrLockOnlyLockAndFadeToBlack) {
  for (GameMode mode : {GameMode::Level, GameMode::Lock}) {
    SCOPED_TRACE(Platform::EnumName(mode));
    GraveyardWorld g(kThree, true, 1, 3);
    g.Start();
    // Both callbacks set the same flag, so it stays false only if neither runs.
    bool called = false;
    g.graveyard->ActivateGridView(mode, [&] { called = true; }, [&] { called = true; });
    // Twice the 2 s in which the change to Grid completes in a later test, so a late return of the
    // screen would be noticed.
    g.RunSeconds(4);
    EXPECT_EQ(g.graveyard->GameMode, GameMode::Lock);
    EXPECT_NE(g.FadeState(), "BlackScreen_Idle") << "nothing brings the screen back";
    EXPECT_NE(g.FadeState(), "BlackScreen_Hide");
    EXPECT_FALSE(called);
    EXPECT_TRUE(g.world.proxy->activeSelf()) << "no view changes";
  }
}

TEST(GraveyardModes, CommonLevelCameraModeReturnsToTheLevelAtOnce) {
  GraveyardWorld g(kThree, true, 1, 3);
  g.Start(2);
  g.graveyard->InitializeGrid();
  // Null callbacks are accepted; the change of view runs without them.
  g.graveyard->ActivateGridView(GameMode::Grid, nullptr, nullptr);
  g.RunSeconds(3);
  ASSERT_EQ(g.graveyard->GameMode, GameMode::Grid);
  g.graveyard->ActivateCommonLevelCamMode();
  // No frame has run since the call, so the return to the level has neither a fade nor a Lock
  // phase.
  EXPECT_EQ(g.graveyard->GameMode, GameMode::Level);
  EXPECT_TRUE(g.world.proxy->activeSelf());
  EXPECT_TRUE(g.toolSet->activeSelf());
  EXPECT_FALSE(g.proxy->activeSelf());
  EXPECT_FALSE(g.joystick->activeSelf());
  EXPECT_FALSE(g.grid->_isEnabled);
}

TEST(GraveyardModes, TheGridStartsOverAfterTheLastEntryOfTheList) {
  GraveyardWorld g(kThree, true, 1, 3);
  // Level 3 is index 2, so cells 0 and 1 start out restored, which makes the later reset visible.
  g.Start(3);  // the last entry is on screen
  g.graveyard->InitializeGrid();
  ASSERT_EQ(g.SlotContents(0), "Restored Tomb 1");
  ASSERT_EQ(g.SlotContents(1), "Restored Tomb 2");
  // A Ref and not a plain pointer, as the old field is destroyed below and the check needs to see
  // that.
  Platform::Ref<SceneObject> oldGrid = g.grid->Grid();
  Platform::Ref<SceneObject> leaves;
  g.graveyard->SetupTomb(g.Entry(2));
  g.RunSeconds(2);
  // The level after the last is the first again (the counter advances only at the marker's
  // tap); the pre-callback dresses its cell in the old field, which the reset then takes away.
  g.graveyard->ActivateGridView(
      GameMode::Grid,
      [&] {
        // Entry 0 has Vacuum, so this puts leaves on cell 0 of the old field and starts a 3 s pan
        // to it. The reset comes after this callback and has to take the leaves away.
        g.graveyard->MoveGridCamsToNextLevelCell(g.Entry(0), 3);
        leaves = g.grid->AdditionCellElements[0];
      },
      [&] { g.graveyard->SpawnBuyCellDelayed(g.Entry(0)); });
  g.RunSeconds(2);
  ASSERT_EQ(g.graveyard->GameMode, GameMode::Grid);
  EXPECT_EQ(oldGrid, nullptr) << "the old field is gone";
  EXPECT_EQ(leaves, nullptr) << "with the decoration the pre-callback added";
  ASSERT_NE(g.grid->Grid(), nullptr);
  EXPECT_EQ(g.grid->Grid()->parent(), g.proxy);
  // Derived again with the next level's index (0): nothing restored, old tombstones where the
  // level changes one.
  EXPECT_EQ(g.SlotContents(0), "Old Tomb 1");
  EXPECT_EQ(g.SlotContents(1), "");
  EXPECT_EQ(g.SlotContents(2), "Old Tomb 3");
  EXPECT_EQ(g.grid->AdditionCellElements[0].Get(), nullptr);
  // The pan goes on to the first cell and its marker comes.
  g.RunSeconds(2);
  // The pan was requested on the old field, but the rig must end over cell 0 of the new one, so
  // the reset may not stop it or send it elsewhere.
  EXPECT_LT(glm::length(g.rig->transform().position() - (g.grid->Cells[0]->transform().position() + g.grid->_defaultCamPosition)),
            1e-3f);
  ASSERT_NE(g.graveyard->PreviousBuyCellObject(), nullptr);
  EXPECT_EQ(g.graveyard->PreviousBuyCellObject()->transform().position(), g.grid->Cells[0]->transform().position());
}

// Sets up a fresh world per test in which level 1 is on screen and cell 1 is the next, with the
// main camera aimed at that cell so that a tap on the screen can hit its marker.
class BuyCellTap : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Start(1);
    g.graveyard->InitializeGrid();
    // The main camera where the grid rig would be over cell 1, looking at it.
    const glm::vec3 cell = g.grid->Cells[1]->transform().position();
    // The camera is placed by hand at the rig's offset, since no pan or change of mode runs here.
    g.camera->transform().SetPosition(cell + glm::vec3(0, 9, -8));
    g.camera->transform().LookAt(cell);
    g.world.manager->StartGame();
  }
  void Tap(glm::vec2 at) {
    // Press and release go into separate frames, so that each is handled by a Tick of its own.
    g.world.engine.input().Inject({0, PointerEventKind::Down, at});
    g.Tick();
    g.world.engine.input().Inject({0, PointerEventKind::Up, at});
    g.Tick();
  }
  GraveyardWorld g{kThree, true, 1, 3};
};

TEST_F(BuyCellTap, TheMarkerComesASecondLaterAndOnlyItsFirstTapCompletesTheLevel) {
  g.graveyard->SpawnBuyCellDelayed(g.Entry(1));
  // 0.9 s and 0.2 s lie on either side of the 1 s delay: no marker at 0.9 s, a marker at 1.1 s.
  g.RunSeconds(0.9);
  EXPECT_EQ(g.graveyard->PreviousBuyCellObject(), nullptr);
  g.RunSeconds(0.2);
  SceneObject* marker = g.graveyard->PreviousBuyCellObject();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->parent(), &g.graveyard->gameObject());
  EXPECT_EQ(marker->transform().position(), g.grid->Cells[1]->transform().position());
  BuyCellData* data = marker->GetComponent<BuyCellData>();
  ASSERT_NE(data, nullptr);
  // Aims half a unit above the marker's origin, at its body and not at the ground point, and turns
  // that into screen coordinates for Tap.
  const glm::vec2 onMarker = glm::vec2(g.camera->WorldToScreenPoint(marker->transform().position() + glm::vec3(0, 0.5f, 0)));

  // The rows run in order on the same marker, so the counter goes 1, 2, 2: the miss must not use
  // the marker up, and the second hit must not count again.
  const struct {
    const char* what;
    glm::vec2 at;
    int counter;  // the level counter after the tap
    bool over;    // GameOver after the tap
  } taps[] = {
      {"a tap beside the marker", {5, 5}, 1, false},
      {"the first tap on it", onMarker, 2, true},
      {"a second tap on it", onMarker, 2, true},
  };
  for (const auto& t : taps) {
    Tap(t.at);
    EXPECT_EQ(g.world.manager->CurrentLevel, t.counter) << t.what;
    EXPECT_EQ(g.world.manager->GameOver, t.over) << t.what;
  }
  EXPECT_TRUE(data->_wasInvoked);
  EXPECT_FALSE(data->Collider->enabled());
  // A second accepted tap would leave a second burst here, so the exact list also shows that the
  // tap worked once.
  EXPECT_EQ(GraveyardWorld::ChildNames(&g.grid->gameObject()), (std::vector<std::string>{"G coins"}))
      << "one coin burst, under the grid's object";
  EXPECT_NE(g.graveyard->PreviousBuyCellObject(), nullptr) << "the marker stays until the next level";
}

TEST(HandCoin, TheShippedHandWaitsForTheTapAndGoesFiveSecondsAfterIt) {
  GraveyardWorld g(kThree, true, 1, 3);
  g.Start();
  for (const char* path : {"props/coin_hand", "props/coin_hand_stack", "props/coin_hand_grave", "props/coin_hand_grave_stack"}) {
    SCOPED_TRACE(path);
    // The hand destroys itself in this test, so it is held in a Ref that turns null when it goes.
    Platform::Ref<SceneObject> hand = Platform::Instantiate(path);
    ASSERT_NE(hand, nullptr);
    HandCoinData* data = hand->GetComponent<HandCoinData>();
    ASSERT_NE(data, nullptr);
    int clicks = 0;
    data->OnClick.AddListener([&] { ++clicks; });
    // Ten seconds is twice the time the hand lives after a tap, so a countdown that began at its
    // creation would have removed it by now.
    g.RunSeconds(10);
    ASSERT_NE(hand, nullptr) << "the hand waits for the tap";
    // Calls the handler by name, so the test needs neither a camera nor an injected tap.
    hand->SendMessage("ClickToObject");
    EXPECT_FALSE(data->Collider->enabled());
    const struct {
      double at;  // seconds after the tap
      bool there;
    } steps[] = {{2.0, true}, {4.9, true}, {5.1, false}};
    double t = 0;
    for (const auto& s : steps) {
      g.RunSeconds(s.at - t);
      t = s.at;
      // The second tap comes 2 s after the first. If it restarted the 5 s countdown, the hand
      // would last until 7 s and still be there at the 5.1 s check.
      if (s.at == 2.0) hand->SendMessage("ClickToObject");  // a second tap changes nothing
      EXPECT_EQ(hand != nullptr, s.there) << s.at << " s after the tap";
    }
    // Two messages were sent but the listener ran once, so the second tap neither fires the event
    // nor prolongs the hand's life.
    EXPECT_EQ(clicks, 1);
  }
}

}  // namespace
}  // namespace graveyard_test

namespace graveyard_test {
namespace {

TEST(GraveyardModes, GoingOnHandsTheMultipliedFlagToTheInterfaceOnceTheScreenIsBlack) {
  const struct {
    bool multiplied;
    bool nextLevelNow;  // the plain way on instantiates the next level; the multiplied one waits for its ad
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplied ? "multiplied" : "plain");
    GraveyardWorld g(kThree, true, 1, 3);
    // The interface is added before Start, so it is in place when the level begins and can react
    // to the state change below.
    g.world.AddGui();
    g.Start(2);
    std::vector<Brightwick::Casual::SDK::GameManager::GameState> states;
    g.world.manager->OnGameStateChanged.AddListener([&](auto s) { states.push_back(s); });
    // Kept to compare with the level object after the change; a replaced level no longer matches
    // it.
    Platform::Ref<SceneObject> level = g.world.manager->CurrentLevelGO;
    g.graveyard->GoToNextLevel(c.multiplied);
    EXPECT_TRUE(states.empty()) << "nothing before the screen is black";
    g.RunSeconds(2);
    // Exactly one change, to Next, whichever way was taken. The flag shows only in whether a new
    // level object exists.
    EXPECT_EQ(states, (std::vector<Brightwick::Casual::SDK::GameManager::GameState>{
                          Brightwick::Casual::SDK::GameManager::GameState::Next}));
    // Plain: the object differs from the one kept above. Multiplied: the old level is still there,
    // although the mode is back to Level in both cases.
    EXPECT_EQ(g.world.manager->CurrentLevelGO.Get() != level.Get(), c.nextLevelNow);
    EXPECT_EQ(g.graveyard->GameMode, GameMode::Level);
  }
}

}  // namespace
}  // namespace graveyard_test
