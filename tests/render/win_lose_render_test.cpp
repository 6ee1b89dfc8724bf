// The end-of-level windows in the shipped game scene, as a player sees them: the win window
// with the combined offer (the level's reward, the skin bar filling, CLAIM x3 and NO, THANKS),
// the lose window with the skip offer counting down and, once it has run out, TRY AGAIN; and
// the win window with only the plain continue. Each is driven by mouse taps from there.
// YEWFIELD_KEEP_FRAMES=1 keeps the pictures (win_window.png, lose_window.png,
// lose_window_restart.png, win_window_continue.png, failed_continue.png: a failed level whose
// multiplied-coins ad cannot be shown; next_grave.png: the main screen over the next grave
// after a level's end went on through the graveyard's fade).

#include "render/game_scene_render_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "core/game_manager.h"
#include "platform/sdk/local_ad_network.h"
#include "services/ads/brightwick_ads_manager.h"

namespace Platform::testing {
namespace {

using Brightwick::AppSDK::Services::Ads::BrightwickAdsManager;
using Brightwick::Casual::SDK::CommonGameConfig;
using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::SDK::WinAdsMechanicType;

class WinLoseRender : public GameSceneRender {
 protected:
  void SetUp() override {
    GameSceneRender::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    manager = GameManager::Instance().Get();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 600 && !BrightwickAdsManager::RewardedAdsIsAvailable(); ++i) Wait(1);
    ASSERT_TRUE(BrightwickAdsManager::RewardedAdsIsAvailable()) << "the scene's ad network loads a video";
  }

  // Share of a rect's pixels within a tolerance of a colour.
  double ShareOf(const Picture& shot, const std::string& path, const glm::vec4& colour) {
    UI::Rect r = RectOf(Find(path));
    glm::ivec2 min(r.min), max(r.max);
    int all = std::max(1, (max.x - min.x) * (max.y - min.y));
    return static_cast<double>(shot.Count(min, max, Bytes(colour), 14)) / all;
  }
  void PlayALevel(int coins) {
    Click(CentreOf("MainScreen/GameStartHelper"));
    Wait(5);
    manager->CurrentCoinsCollected = coins;
    manager->GameOver = true;
  }

  GameManager* manager = nullptr;
};

TEST_F(WinLoseRender, WinAndLoseWindowsReadAsAPlayerNeedsThem) {
  ASSERT_EQ(gui->Config().WinAdsMechanic, WinAdsMechanicType::BothMechanics) << "the shipped cohort's offer";
  const glm::vec4 cream{0.96f, 0.94f, 0.89f, 1}, orange{0.95f, 0.58f, 0.15f, 1}, green{0.22f, 0.56f, 0.33f, 1};

  // Won: the combined offer, the bar on its way from 40.
  manager->CurrentAccumulationProgress = 40;
  PlayALevel(24);
  gui->GameOver(false);
  Wait(120 + 80);
  Picture win = Shot("win_window.png");
  EXPECT_EQ(gui->RewardText->text, "REWARD: 24");
  EXPECT_GT(ShareOf(win, "WinWindow/Panel", cream), 0.4) << "the panel is up, not faded";
  EXPECT_GT(ShareOf(win, "WinWindow/Panel/Both/Offer/Claim", orange), 0.5) << "the ad button reads as one";
  EXPECT_TRUE(gui->BMAccumulationUnlockButton->interactable) << "the bar has let the claim go";
  Click(CentreOf("WinWindow/Panel/Both/Offer/NoThanks"));
  Wait(60);
  EXPECT_TRUE(Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow"));

  // Lost: the skip offer counts down, then TRY AGAIN.
  PlayALevel(0);
  gui->GameOver(true);
  Wait(90 + 60);
  Picture lose = Shot("lose_window.png");
  EXPECT_GT(ShareOf(lose, "LoseWindow/Panel/Offer/Use", orange), 0.5);
  EXPECT_EQ(Find("LoseWindow/Panel/Offer/Title").GetComponent<UI::Text>()->text, "SKIP THIS LEVEL?");
  Wait(5 * 60);
  Picture restart = Shot("lose_window_restart.png");
  EXPECT_GT(ShareOf(restart, "LoseWindow/Panel/Restart/Button", green), 0.5);
  int level = manager->CurrentLevel;
  Click(CentreOf("LoseWindow/Panel/Restart/Button"));
  Wait(60);
  EXPECT_EQ(manager->CurrentLevel, level);
  EXPECT_TRUE(Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow"));

  // No offer: the plain continue alone.
  auto none = std::make_shared<CommonGameConfig>(gui->Config());
  none->WinAdsMechanic = WinAdsMechanicType::None;
  gui->InitializeGui(none, 1);
  PlayALevel(7);
  gui->GameOver(false);
  Wait(120 + 30);
  Picture plain = Shot("win_window_continue.png");
  EXPECT_GT(ShareOf(plain, "WinWindow/Panel/Continue/Button", green), 0.5);
  int coins = manager->CoinsCount;
  Click(CentreOf("WinWindow/Panel/Continue/Button"));
  Wait(60);
  EXPECT_EQ(manager->CoinsCount, coins + 7);

  // Failed, and the network has no video left: the plain continue under a failed title.
  auto& network = Sdk::LocalAdNetwork::Of(engine);
  Sdk::LocalAdNetworkSettings empty = network.settings();
  empty.RewardedFillRate = 0;
  empty.RewardedCountdownSeconds = 1;
  network.SetSettings(empty);
  network.SetAutoClose(true);
  BrightwickAdsManager::ShowRewarded([] {});
  for (int i = 0; i < 600 && network.fullScreenAdShown(); ++i) Wait(1);
  ASSERT_FALSE(BrightwickAdsManager::RewardedAdsIsAvailable());
  PlayALevel(9);
  manager->GameOver = false;
  manager->LevelCompleted(true, false);
  Wait(60);  // black and back: the fade takes taps only once it is clear
  Picture failed = Shot("failed_continue.png");
  EXPECT_EQ(Find("WinWindow/Panel/Header/Title").GetComponent<UI::Text>()->text, "LEVEL FAILED");
  EXPECT_GT(ShareOf(failed, "WinWindow/Panel/Continue/Button", green), 0.5);
  coins = manager->CoinsCount;
  Click(CentreOf("WinWindow/Panel/Continue/Button"));
  Wait(60);
  EXPECT_EQ(manager->CoinsCount, coins + 9) << "the level's coins, once";
  EXPECT_TRUE(Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow"));
}

// The level's end in the shipped scene: the go-on step fades through the graveyard, banks the
// level's coins, loads the next grave and brings the main screen back.
TEST_F(WinLoseRender, LevelEndGoesOnToTheNextGraveUnderTheMainScreen) {
  int coins = manager->CoinsCount;
  Click(CentreOf("MainScreen/GameStartHelper"));
  Wait(5);
  manager->CurrentCoinsCollected = 12;
  SceneObject* before = manager->CurrentLevelGO.Get();
  manager->LevelCompleted(false, false);
  Wait(2);
  EXPECT_EQ(manager->CurrentCoinsCollected, 12) << "nothing is banked before the screen is black";
  Wait(120);
  EXPECT_EQ(manager->CurrentLevel, 2);
  EXPECT_EQ(manager->CoinsCount, coins + 12);
  EXPECT_NE(manager->CurrentLevelGO.Get(), before) << "the next grave is on screen";
  EXPECT_EQ(manager->RealIndexCurrentLevel, 1);
  EXPECT_TRUE(Find("MainScreen").GetComponent<Animator>()->IsInState("ShowWindow"));
  Shot("next_grave.png");
}

}  // namespace
}  // namespace Platform::testing
