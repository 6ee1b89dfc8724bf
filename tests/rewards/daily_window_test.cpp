// The daily window: the countdown text, the day cells and buttons through two passes of the
// shipped seven-day calendar (claimed by touch), the countdown running out, a multiplied claim
// (with the no-video hint while no video is loaded), and a device clock set back. The game manager's start-up opens the window only when a reward
// is due.

#include <chrono>

#include "platform/resources/assets.h"
#include "platform/resources/scene_loader.h"
#include "platform/ui/canvas_group.h"
#include "rewards/daily_calendar.h"
#include "rewards/rewards_world.h"
#include "services/brightwick_settings.h"
#include "services/services_test_support.h"

namespace rewards_test {
namespace {

using namespace std::chrono;
using Platform::PlayerPrefs;
using Platform::WallClock;

// Root of each object path the daily tests look up or click; a renamed node in the window's
// hierarchy breaks them here first.
constexpr const char* kPanel = "DailyWindow/Panel";

// Days count from 1 here, as the cells are named Day1 to Day7, while calendar->Days counts from 0,
// so cell `day` shows entry day - 1.
std::string Cell(int day) { return std::string(kPanel) + "/Days/Day" + std::to_string(day); }

TEST(DailyCountdown, RemainingTimeReadsHoursMinutesSecondsWithDaysDropped) {
  struct Row {
    double seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded: 86399.99 still reads 23:59:59. Whole days fall away, so 29
  // h 61 s is one day plus 5:01:01, and exactly 86400 s reads 0:00:00. Minutes and seconds are
  // padded to two digits, hours are not, and a negative time reads as zero.
  const Row rows[] = {
      {5 * 3600 + 3 * 60 + 9, "5:03:09"}, {42, "0:00:42"},        {86399.99, "23:59:59"}, {86400, "0:00:00"},
      {25 * 3600, "1:00:00"},             {29 * 3600 + 61, "5:01:01"}, {0.4, "0:00:00"},  {-3, "0:00:00"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(DailyWindowController::ConverToDateTime(duration<double>(row.seconds)), row.text) << row.seconds;
}

class DailyWindowTest : public ::testing::Test {
 protected:
  // The calendar goes to two places that must agree: the manager, which pays from it, and the
  // window, which fills its cells from it. Handing it to only one would let the cells promise
  // something other than what a claim pays.
  DailyWindowTest() {
    calendar = Platform::Assets::Load<DailyCalendar>("config/rewards/daily_calendar");
    world.manager->DailyRewards = calendar->Days;
    world.manager->DailyRewardActive = true;
    world.gui->InitializeDailies(calendar->Days);
  }
  // The virtual clock set so that now is `at`.
  void SetNow(WallClock::TimePoint at) {
    // The engine's elapsed time is taken off because the virtual clock adds it to the base it is
    // given. With the engine at 10 s and `at` 12:00:00, the base becomes 11:59:50 and the clock
    // reads 12:00:00 now.
    WallClock::UseVirtualClock(at - duration_cast<WallClock::TimePoint::duration>(
                                        duration<double>(world.engine.clock().unscaledTime)));
  }
  // The 30 frames let the show animation play before anything is clicked. They also move the clock
  // on by half a second at 60 frames a second, which tests that read the countdown afterwards have
  // to allow for.
  void Open() {
    world.gui->ShowHideDailies(true);
    world.Tick(30);
  }
  float Opacity(int day) { return world.Find(Cell(day)).GetComponent<Platform::UI::CanvasGroup>()->alpha; }

  RewardsWorld world;
  std::shared_ptr<const DailyCalendar> calendar;
};

// One pass of the loop is one calendar day: the clock is moved, the window opened, the cells
// checked, the reward claimed and the window closed. State carries over from day to day, so a
// failure on an early day usually brings later ones with it.
TEST_F(DailyWindowTest, TwoPassesThroughTheCalendarClaimedByTouch) {
  // Asserted rather than expected, since the code below indexes the days directly.
  ASSERT_EQ(calendar->Days.size(), 7u);
  ASSERT_TRUE(calendar->Days[2].isSkin) << "the shipped calendar's skin is on day 3";
  const int skin = calendar->Days[2].Value;
  const WallClock::TimePoint start = WallClock::Now();
  // Fifteen days are two full passes of seven plus the first day of a third, so the wrap from cell
  // 7 to cell 1 is seen twice.
  for (int currentDay = 1; currentDay <= 15; ++currentDay) {
    SCOPED_TRACE("day counter " + std::to_string(currentDay));
    // Counted from the fixed start rather than from the current time, so the frames each pass runs
    // do not add up to a drift.
    SetNow(start + hours(24) * (currentDay - 1) + minutes(1));
    Open();
    // The day counter never wraps, only the cell does: counter 7 gives cell 7, 8 gives (8 - 1) % 7
    // + 1 = 1, and 10 gives cell 3.
    const int position = (currentDay - 1) % 7 + 1;
    // The skin can be won once. On counter 3 it is the reward; on counter 10 the same cell is
    // reached with the skin already owned, and coins are paid in its place.
    const bool skinToday = position == 3 && currentDay <= 3;
    for (int day = 1; day <= 7; ++day) {
      SCOPED_TRACE("cell " + std::to_string(day));
      EXPECT_EQ(world.Shown(Cell(day) + "/ActiveBG"), day == position);
      EXPECT_EQ(world.Shown(Cell(day) + "/NotActiveBG"), day != position);
      // Only the cells before today's are dimmed. When the calendar wraps on counter 8, position
      // is 1 and all seven are back at full opacity.
      EXPECT_FLOAT_EQ(Opacity(day), day < position ? 0.7f : 1.0f);
      // Cell 3 shows the skin up to and including the day it is claimed. From counter 4 on it
      // shows coins, even within the first pass, because the look follows ownership of the skin.
      bool skinLook = day == 3 && currentDay <= 3;
      EXPECT_EQ(world.Shown(Cell(day) + "/Skin"), skinLook);
      EXPECT_EQ(world.Shown(Cell(day) + "/Coins"), !skinLook);
      const DailyRewardEntity& entry = calendar->Days[static_cast<size_t>(day - 1)];
      // The count is checked while the coins are hidden too: the skin's cell already carries its
      // alternative amount before the skin is won.
      EXPECT_EQ(world.TextAt(Cell(day) + "/Coins/Count"), std::to_string(entry.isSkin ? entry.AlternativeValue : entry.Value));
    }
    // A skin cannot be multiplied, so its day has a single claim button; coin days have the group
    // that also holds the multiplied claim.
    EXPECT_EQ(world.Shown(std::string(kPanel) + "/OneButtonGroup"), skinToday);
    EXPECT_EQ(world.Shown(std::string(kPanel) + "/ButtonsGroup"), !skinToday);
    EXPECT_FALSE(world.Shown(std::string(kPanel) + "/CounterGroup"));

    // Read before the click so that only today's payment is compared, not the sum of all the days.
    int coins = world.manager->CoinsCount;
    world.Click(std::string(kPanel) + (skinToday ? "/OneButtonGroup/Claim" : "/ButtonsGroup/Claim"));
    const DailyRewardEntity& today = calendar->Days[static_cast<size_t>(position - 1)];
    int expected = skinToday ? 0 : (today.isSkin ? today.AlternativeValue : today.Value);
    EXPECT_EQ(world.manager->CoinsCount - coins, expected);
    // Ownership begins with the claim on counter 3 and must hold through the rest of the loop, as
    // the coins paid on counter 10 depend on it.
    EXPECT_EQ(world.manager->IsSkinUnlocked(skin), currentDay >= 3);
    EXPECT_EQ(world.manager->CurrentDay, currentDay + 1);
    // The claim itself swaps the buttons for the countdown; the window is not reopened in between.
    EXPECT_TRUE(world.Shown(std::string(kPanel) + "/CounterGroup"));
    EXPECT_FALSE(world.Shown(std::string(kPanel) + "/ButtonsGroup"));
    EXPECT_FALSE(world.Shown(std::string(kPanel) + "/OneButtonGroup"));
    world.gui->ShowHideDailies(false);
    world.Tick(30);
  }
  EXPECT_EQ(world.manager->CurrentSkin, GameManager::DEFAULT_SKIN) << "a skin of the calendar is not equipped";
}

TEST_F(DailyWindowTest, AClaimCountsDownFrom23_59_59AndTheButtonsComeBackWhenItRunsOut) {
  Open();
  world.Click(std::string(kPanel) + "/ButtonsGroup/Claim");
  // A frame has to pass before the text is read: with exactly 24 hours left the dropped day would
  // make it 0:00:00, while a moment later it is 23:59:59.
  world.Tick();
  const std::string counter = std::string(kPanel) + "/CounterGroup/Counter";
  EXPECT_EQ(world.TextAt(counter), "NEW IN 23:59:59");
  // Floats near 86400 lie 1/128 s apart, so taking off 1/60 s a frame would really take off 2/128.
  // Over these 3660 frames that comes to about 57 s instead of 61, and the text below would be
  // seconds out.
  world.RunSeconds(61);  // at 60 frames a second, which a float count near a day would lose
  EXPECT_EQ(world.TextAt(counter), "NEW IN 23:58:58");

  // Two seconds before the next reward is due (the window is refreshed, as on every show).
  SetNow(world.manager->LastDailyReward + hours(24) - seconds(2));
  Open();
  // Two seconds were left, opening the window used half a second, and the remaining 1.5 is cut to
  // 1.
  EXPECT_EQ(world.TextAt(counter), "NEW IN 0:00:01");
  EXPECT_TRUE(world.Find("DailyWindow").GetComponent<DailyWindowController>()->TimerStarted);
  // Three seconds outlast the 1.5 still to go. Nothing calls the window in that time, so the
  // countdown must bring the buttons back on its own.
  world.RunSeconds(3);
  EXPECT_FALSE(world.Shown(std::string(kPanel) + "/CounterGroup"));
  EXPECT_TRUE(world.Shown(std::string(kPanel) + "/ButtonsGroup"));
  EXPECT_FALSE(world.Find("DailyWindow").GetComponent<DailyWindowController>()->TimerStarted);

  world.gui->ShowHideDailies(false);
  EXPECT_FALSE(world.Find("DailyWindow").GetComponent<DailyWindowController>()->TimerStarted) << "hiding stops the timer";
}

TEST_F(DailyWindowTest, AClockSetBackGivesNoRewardUntilTheClaimPlusOneDay) {
  Open();
  world.Click(std::string(kPanel) + "/ButtonsGroup/Claim");
  // Kept as a fixed point, along with the coins: the rows are measured from this first claim, and
  // the last row claims again and moves the manager's own time.
  const WallClock::TimePoint claim = world.manager->LastDailyReward;
  const int coins = world.manager->CoinsCount;
  struct Row {
    const char* name;
    seconds sinceClaim;
    bool due;
    const char* counter;  // the countdown shown, or "" when the buttons are
  };
  // The wait is the claim plus 24 hours minus now. Five hours back leaves 29 hours, shown as
  // 5:00:00; two days back leaves 72, shown as 0:00:00 though nothing is due. The reward is due
  // from exactly 24 hours on. That row must stay last, since its claim changes both the day and
  // the coins the others compare with.
  const Row rows[] = {
      {"five hours back", -hours(5), false, "NEW IN 5:00:00"},
      {"two days back: three days to wait, shown without the days", -hours(48), false, "NEW IN 0:00:00"},
      {"one second short of a day", hours(24) - seconds(1), false, "NEW IN 0:00:01"},
      {"a day after the claim", hours(24), true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetNow(claim + row.sinceClaim);
    world.gui->ShowHideDailies(true);  // the refresh reads the clock; the text is read before a frame runs
    EXPECT_EQ(world.manager->IsDailyRewardAvailable(), row.due);
    EXPECT_EQ(world.Shown(std::string(kPanel) + "/ButtonsGroup"), row.due);
    EXPECT_EQ(world.Shown(std::string(kPanel) + "/CounterGroup"), !row.due);
    if (!row.due) {
      EXPECT_EQ(world.TextAt(std::string(kPanel) + "/CounterGroup/Counter"), row.counter);
    }
    world.Tick(30);
    // While nothing is due the click lands on the countdown, which must pay nothing.
    world.Click(std::string(kPanel) + (row.due ? "/ButtonsGroup/Claim" : "/CounterGroup"));
    // The claim before the loop used up day 1, so the reward due is the second entry, index 1.
    EXPECT_EQ(world.manager->CoinsCount - coins, row.due ? calendar->Days[1].Value : 0);
  }
}

// The shipped calendar in the window, shown, and the multiplied claim pressed.
void PressClaimMultiplied(RewardsWorld& world, const DailyCalendar& calendar) {
  // Repeats the fixture's calendar set-up because the ad tests build their own worlds with
  // different ad settings. It leaves the window open, so callers can press the button again
  // without showing it anew.
  world.manager->DailyRewards = calendar.Days;
  world.gui->InitializeDailies(calendar.Days);
  world.gui->ShowHideDailies(true);
  world.Tick(30);
  world.Click(std::string(kPanel) + "/ButtonsGroup/ClaimMultiplied");
}

TEST_F(DailyWindowTest, TheCloseButtonStopsTheCountdownAndPutsTheMainScreenBack) {
  // Hidden first, so that finding the main screen shown at the end can only be the close button's
  // doing.
  world.gui->ShowHideMainScreen(false);
  Open();
  // The claim starts the countdown; without it there would be no running timer for the close
  // button to stop.
  world.Click(std::string(kPanel) + "/ButtonsGroup/Claim");
  ASSERT_TRUE(world.Find("DailyWindow").GetComponent<DailyWindowController>()->TimerStarted);
  world.Click(std::string(kPanel) + "/Close");
  world.Tick(30);
  EXPECT_TRUE(world.AnimatorAt("DailyWindow").IsInState("HideWindow"));
  EXPECT_TRUE(world.AnimatorAt("MainScreen").IsInState("ShowWindow"));
  EXPECT_FALSE(world.Find("DailyWindow").GetComponent<DailyWindowController>()->TimerStarted);
}

TEST(DailyWindowAds, AMultipliedClaimPaysThreeTimesOnlyWhenTheVideoCompletes) {
  // The multiplier is set here so that the factor 3 below does not depend on the configuration's
  // default. The second argument makes a video available.
  RewardsWorld world({[](CommonGameConfig& c) { c.CoinsForAdsMultiplier = 3; }, true});
  auto calendar = Platform::Assets::Load<DailyCalendar>("config/rewards/daily_calendar");
  PressClaimMultiplied(world, *calendar);
  EXPECT_EQ(world.manager->CoinsCount, 0) << "nothing before the video has run";
  EXPECT_TRUE(world.Shown(std::string(kPanel) + "/ButtonsGroup"));
  // Long enough for the video to run its countdown and close, which is when the coins are paid and
  // the day moves on.
  world.RunSeconds(10);
  EXPECT_EQ(world.manager->CoinsCount, 3 * calendar->Days[0].Value);
  EXPECT_EQ(world.manager->CurrentDay, 2);
  EXPECT_TRUE(world.Shown(std::string(kPanel) + "/CounterGroup"));
}

TEST(DailyWindowAds, WithoutAVideoTheMultipliedClaimPaysNothingAndTheDayStaysDue) {
  RewardsWorld world;
  auto calendar = Platform::Assets::Load<DailyCalendar>("config/rewards/daily_calendar");
  PressClaimMultiplied(world, *calendar);
  world.RunSeconds(10);
  EXPECT_EQ(world.manager->CoinsCount, 0);
  // The day must not be used up by a press that paid nothing, or the player would lose the reward.
  EXPECT_EQ(world.manager->CurrentDay, 1);
  EXPECT_TRUE(world.manager->IsDailyRewardAvailable());
  EXPECT_TRUE(world.Shown(std::string(kPanel) + "/ButtonsGroup"));
}

// Ads are configured but the video is still loading (as right after start-up): a press of the
// video claim pays nothing and pops the no-video hint in, so the player knows why; once the
// video has loaded the same button plays it and pays three times.
TEST(DailyWindowAds, AVideoClaimBeforeTheVideoHasLoadedSaysSoAndALaterOnePays) {
  RewardsWorld world({[](CommonGameConfig& c) {
    c.CurrentAdsProvider = AdsProvider::MoPub;
    c.CoinsForAdsMultiplier = 3;
  }});
  auto calendar = Platform::Assets::Load<DailyCalendar>("config/rewards/daily_calendar");
  const std::string hint = std::string(kPanel) + "/NoVideo";
  PressClaimMultiplied(world, *calendar);
  // Short on purpose: after 20 frames the hint has faded in past half but its state has not ended
  // yet.
  world.Tick(20);
  EXPECT_EQ(world.AnimatorAt(hint).CurrentStateName(), "NotEnoughShow") << "no video is loaded yet";
  EXPECT_GT(world.Find(hint).GetComponent<Platform::UI::CanvasGroup>()->alpha, 0.5f) << "the hint is on screen";
  // The long wait shows that the early press was dropped, not queued to pay later.
  world.RunSeconds(10);
  EXPECT_EQ(world.manager->CoinsCount, 0);
  EXPECT_TRUE(world.manager->IsDailyRewardAvailable());

  // The network's settings are in place before the ad manager exists, so its first load already
  // runs with them.
  Platform::Sdk::LocalAdNetwork::Of(world.engine).SetSettings(Brightwick::AppSDK::Services::Ads::testing::FastSettings());
  SceneObject& ads = SceneObject::Create("MopubAdsManager", world.engine.activeScene());
  auto& mopub = ads.AddComponent<Brightwick::AppSDK::Services::Ads::MopubAdsManager>();
  // The unit is filled in before the next frame runs, and the second that follows gives the video
  // time to load.
  mopub.RewardedAdUnitsAndroid = {Brightwick::AppSDK::Services::Ads::testing::kRewardedUnit};
  mopub.ShowBanner = false;
  world.RunSeconds(1);
  world.Click(std::string(kPanel) + "/ButtonsGroup/ClaimMultiplied");
  world.Tick(20);
  // Checked after the same 20 frames as the first press, at a point where the hint would be up if
  // it had been triggered again.
  EXPECT_NE(world.AnimatorAt(hint).CurrentStateName(), "NotEnoughShow") << "the video has loaded";
  world.RunSeconds(10);
  EXPECT_EQ(world.manager->CoinsCount, 3 * calendar->Days[0].Value);
  EXPECT_EQ(world.manager->CurrentDay, 2);
}

// The shipped game scene on a fresh store and on one whose last claim was an hour ago.
TEST(DailyStartUp, TheWindowOpensAtStartOnlyWhenARewardIsDue) {
  for (bool claimedAnHourAgo : {false, true}) {
    SCOPED_TRACE(claimedAnHourAgo ? "claimed an hour ago" : "fresh store");
    // The services are reset at both ends of a pass, so the second store does not start from what
    // the first one left and later tests do not inherit either.
    services_test::ResetServices();
    Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::ResetState();
    Platform::WallClock::UseVirtualClock();
    auto settings = Brightwick::AppSDK::Services::BrightwickSettings::Load();
    ASSERT_TRUE(settings && !settings->Cohorts.empty());
    // Start-up has chosen the control cohort.
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = settings->Cohorts.front();
    Platform::Engine engine;
    // The claim has to be in the preferences before the scene loads, because start-up decides from
    // it. An hour after a claim, 23 hours remain and the window must stay closed.
    if (claimedAnHourAgo)
      PlayerPrefs::SetString(GameManager::LAST_DAILY_REWARD,
                             GameManager::FormatDailyRewardTime(WallClock::VirtualStart() - hours(1)));
    engine.SetSceneBuilder(Platform::SceneBuilderFromResources());
    engine.LoadScene("main_scene");
    // Covers start-up and the window animations, so the states read below have been reached.
    engine.Run(40);
    GameManager& manager = *GameManager::Instance().Get();
    EXPECT_EQ(manager.DailyRewards.size(), 7u) << "the calendar is read from its asset";
    GuiController* gui = manager.Gui.Get();
    ASSERT_NE(gui, nullptr);
    // The window and the main screen change places: when a reward is due one is shown and the
    // other hidden, otherwise neither has moved.
    EXPECT_EQ(gui->DailiesAnimator->IsInState("ShowWindow"), !claimedAnHourAgo);
    EXPECT_EQ(gui->MainScreenAnimator->IsInState("HideWindow"), !claimedAnHourAgo);
    services_test::ResetServices();
  }
}

}  // namespace
}  // namespace rewards_test
