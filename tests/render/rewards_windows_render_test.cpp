// The reward windows of the shipped game scene in a real 540x960 window: the daily calendar as
// a fresh profile sees it at start and after its first claim, the prize machine with three keys
// before and after a chest is opened, and the ads chests before and after the video.
// YEWFIELD_KEEP_FRAMES=1 keeps the frames to look at.
#include "platform/sdk/local_ad_network.h"
#include "services/ads/brightwick_ads_manager.h"
#include "game_scene_render_fixture.h"

#include "core/game_manager.h"
#include "rewards/ads_chests_controller.h"
#include "rewards/prize_machine_controller.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::AdsChestsController;
using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::SDK::PrizeMachineController;

const glm::ivec3 kCream = Bytes({0.96f, 0.94f, 0.89f, 1});
const glm::ivec3 kHeader = Bytes({0.19f, 0.33f, 0.24f, 1});

class RewardsWindowsRender : public GameSceneRender {
 protected:
  int CountIn(const Picture& p, const std::string& path, glm::ivec3 colour, int tolerance = 10) {
    UI::Rect r = RectOf(Find(path));
    return p.Count(glm::ivec2(r.min), glm::ivec2(r.max), colour, tolerance);
  }
  GameManager& Manager() { return *GameManager::Instance().Get(); }
};

// A fresh profile: the daily reward is due at start.
class DailyWindowRender : public RewardsWindowsRender {
 protected:
  DailyWindowRender() {
    dailyRewardDue = true;
    // A slow network: the first rewarded video is still loading while the calendar is up.
    prepareProfile = [this] {
      Sdk::LocalAdNetworkSettings slow;
      slow.LoadLatencySeconds = 60;
      Sdk::LocalAdNetwork::Of(engine).SetSettings(slow);
    };
  }
};

TEST_F(DailyWindowRender, DailyCalendarAtStartThenItsCountdown) {
  Wait(30);
  Picture start = Render();
  EXPECT_GT(CountIn(start, "DailyWindow/Panel/Header", kHeader), 20000) << "a fresh profile opens on the calendar";
  EXPECT_GT(CountIn(start, "DailyWindow/Panel/Days/Day1/ActiveBG", Bytes({0.93f, 0.74f, 0.27f, 1})), 300)
      << "today's cell is marked";

  // No video has loaded yet: the video claim says so instead of doing nothing.
  ASSERT_FALSE(Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::RewardedAdsIsAvailable());
  Click(CentreOf("DailyWindow/Panel/ButtonsGroup/ClaimMultiplied"));
  Wait(30);
  Picture noVideo = Shot("daily_no_video.png");
  EXPECT_GT(CountIn(noVideo, "DailyWindow/Panel/NoVideo", Bytes({0.75f, 0.2f, 0.16f, 1}), 20), 12000)
      << "the no-video hint is drawn";
  EXPECT_EQ(Manager().CurrentDay, 1) << "nothing was paid";

  Click(CentreOf("DailyWindow/Panel/ButtonsGroup/Claim"));
  Wait(30);
  Picture claimed = Render();
  EXPECT_EQ(Manager().CurrentDay, 2);
  EXPECT_TRUE(Find("DailyWindow/Panel/CounterGroup").activeInHierarchy()) << "the countdown replaces the buttons";
  EXPECT_GT(CountIn(claimed, "DailyWindow/Panel/CounterGroup/Counter", Bytes({0.17f, 0.18f, 0.2f, 1}), 40), 400)
      << "the countdown text is drawn";
}

TEST_F(RewardsWindowsRender, PrizeMachineWithThreeKeysThenAnOpenedChest) {
  GameManager& manager = Manager();
  manager.KeysCount = 3;
  gui->ShowHideMainScreen(false);  // as after a level: the main screen and the score panel have gone
  gui->ShowHideScore(false);
  gui->ShowCoinsForced(true, true);
  ASSERT_TRUE(PrizeMachineController::InstanceExist()) << "the main scene holds the prize machine";
  PrizeMachineController::Instance()->ShowPrizeMachine();
  Wait(40);
  Picture closed = Shot("prize_machine_closed.png");
  EXPECT_GT(CountIn(closed, "PrizeMachineWindow/Panel/Header", kHeader), 20000);
  EXPECT_GT(CountIn(closed, "PrizeMachineWindow/Panel/MainGroup/Chests/Chest4",
                    Bytes({0.47f, 0.29f, 0.16f, 1})), 2000)
      << "the chests are drawn closed";

  Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Chests/Chest4"));
  Wait(60);
  Picture opened = Shot("prize_machine_opened.png");
  EXPECT_EQ(manager.KeysCount, 2);
  EXPECT_GT(CountIn(opened, "PrizeMachineWindow/Panel/MainGroup/Chests/Chest4",
                    Bytes({0.99f, 0.9f, 0.62f, 1})), 2000)
      << "the opened chest shows its inside";

  // The two other keys: then the window offers keys for a video, or the way on.
  Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Chests/Chest0"));
  Wait(60);
  Click(CentreOf("PrizeMachineWindow/Panel/MainGroup/Chests/Chest8"));
  Wait(40);
  Picture last = Shot("prize_machine_last_key_prize.png");
  EXPECT_GT(CountIn(last, "PrizeMachineWindow/Panel/MainGroup/Chests/Chest8", Bytes({0.99f, 0.9f, 0.62f, 1})), 2000)
      << "the last key's prize is in view before the window moves on";
  Wait(110);
  Picture spent = Shot("prize_machine_keys_spent.png");
  EXPECT_EQ(manager.KeysCount, 0);
  bool offer = Find("PrizeMachineWindow/Panel/AdsGroup").activeInHierarchy();
  bool onward = Find("PrizeMachineWindow/Panel/MainGroup/Caption/TapToContinue").activeInHierarchy();
  EXPECT_NE(offer, onward) << "either the key offer or tap to continue";
  (void)spent;
}

TEST_F(RewardsWindowsRender, AdsChestsOfferThenTheirPrize) {
  ASSERT_TRUE(AdsChestsController::InstanceExist()) << "the main scene holds the ads chests";
  AdsChestsController& chests = *AdsChestsController::Instance().Get();
  chests.ShowWindow();
  Wait(150);  // the skip button comes after 2 s
  Picture offer = Render();
  EXPECT_GT(CountIn(offer, "AdsChestsWindow/Panel/Header", kHeader), 20000);
  EXPECT_TRUE(Find("AdsChestsWindow/Panel/Skip").activeInHierarchy());

  chests.OnRewardedSuccess();  // as the game manager calls it when the video has run
  Wait(30);
  Picture prize = Render();
  EXPECT_TRUE(Find("AdsChestsWindow/Panel/TapToContinue").activeInHierarchy());
  bool coins = Find("AdsChestsWindow/Panel/Prize/Coins").activeInHierarchy();
  bool skin = Find("AdsChestsWindow/Panel/Prize/Skin").activeInHierarchy();
  EXPECT_NE(coins, skin) << "one prize is shown";
  (void)prize;
}

}  // namespace
}  // namespace Platform::testing
