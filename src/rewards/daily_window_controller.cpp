/*
 * Fills the day cells from a local copy of the rewards and switches between claim buttons and
 * countdown. ReinitilizeWindow is the centre: it rereads the game manager's state and sets the
 * cells, the button groups and the timer together. Claims and an expired countdown lead back to
 * it, so the window follows the manager's state instead of keeping its own record of claims.
 * Update does nothing until a refresh has started the timer.
 */
#include "rewards/daily_window_controller.h"

#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "platform/wall_clock.h"
#include "services/ads/brightwick_ads_manager.h"

namespace Brightwick::Casual::SDK {

namespace {

// The format must contain "{0}": without it find returns npos and replace throws. The 3 is the
// placeholder's length.
std::string Countdown(float secondsLeft) {
  std::string text = DailyWindowController::COUNTDOWN_FORMAT;
  std::string time = DailyWindowController::ConverToDateTime(std::chrono::duration<double>(secondsLeft));
  return text.replace(text.find("{0}"), 3, time);
}

}  // namespace

void DailyWindowController::InitializeDailies(const std::vector<DailyRewardEntity>& rewards) {
  LocalRewards = rewards;
  ReinitilizeWindow();
}

void DailyWindowController::ReinitilizeWindow() {
  GameManager* manager = CurrentGameManager();
  int currentDay = manager ? manager->CurrentDay : 1;
  int total = static_cast<int>(LocalRewards.size());
  for (size_t i = 0; i < LocalRewards.size(); ++i) {
    // A missing or destroyed cell costs just that day; the loop goes on so the remaining days
    // still appear.
    DailyDayController* day = i < Days.size() ? Days[i].Get() : nullptr;
    if (!day) {
      Platform::Log::Error("DailyWindowController: no day cell " + std::to_string(i) + " in Days on " + gameObject().Path() +
                           " for a calendar of " + std::to_string(total) + " days; that day is not shown");
      continue;
    }
    day->InitializeDay(LocalRewards[i], currentDay, total);
  }
  // Without a manager the window also takes this branch, with zero time left. The timer still
  // starts, so Update refreshes again on each frame until a manager answers.
  if (!manager || !manager->IsDailyRewardAvailable()) {
    SetShown(ButtonsGroup, false);
    SetShown(OneButtonGroup, false);
    SetShown(CounterGroup, true);
    double left = 0;
    if (manager) {
      // The due time is 24 hours after the stored claim. A claim made 5 hours ago leaves 19 hours,
      // or 68400 seconds.
      auto due = manager->LastDailyReward + std::chrono::hours(24);
      left = std::chrono::duration<double>(due - Platform::WallClock::Now()).count();
    }
    _secondsLeft = left;
    TimeLeft = static_cast<float>(_secondsLeft);
    ShowCountdown(TimeLeft);
    StartStopTimer(true);
    return;
  }
  SetShown(CounterGroup, false);
  StartStopTimer(false);
  bool skinToday = false;
  if (total > 0) {
    // Zero-based place in the calendar: with 7 days, counter 3 and counter 10 both give index 2.
    // Just the first satisfies index + 1 >= currentDay, so a skin day on a later pass gets the
    // ordinary claim buttons.
    int index = ((currentDay - 1) % total + total) % total;
    skinToday = LocalRewards[static_cast<size_t>(index)].isSkin && index + 1 >= currentDay;
  }
  SetShown(OneButtonGroup, skinToday);
  SetShown(ButtonsGroup, !skinToday);
}

void DailyWindowController::GetReward(bool multiplied) {
  GameManager* manager = CurrentGameManager();
  if (manager && manager->IsDailyRewardAvailable()) {
    if (multiplied) {
      // No video ready (still loading right after start-up): the player is told, or the press
      // would seem to do nothing.
      if (!AppSDK::Services::Ads::BrightwickAdsManager::RewardedAdsIsAvailable())
        if (Platform::Animator* hint = NoVideoHint.Get()) hint->Play(NOT_ENOUGH_SHOW_STATE, -1, 0.0f);
      // The video can outlast this window, so the callback holds a Ref and looks the window up
      // again instead of keeping a raw pointer.
      Platform::Ref<DailyWindowController> self(this);
      AppSDK::Services::Ads::BrightwickAdsManager::ShowRewarded([self] {
        if (DailyWindowController* window = self.Get()) window->OnAddCoinsShownSuccess();
      });
      // No refresh here: nothing has been claimed yet, and OnAddCoinsShownSuccess refreshes once
      // the video has paid.
      return;
    }
    manager->GetDailyReward(false);
  }
  ReinitilizeWindow();
}

void DailyWindowController::OnAddCoinsShownSuccess() {
  if (GameManager* manager = CurrentGameManager()) manager->GetDailyReward(true);
  ReinitilizeWindow();
}

// The frame that brings TimeLeft to zero or below still draws the countdown; the next one
// refreshes the window, which either offers the claim or starts the timer again.
void DailyWindowController::Update() {
  if (!TimerStarted) return;
  if (TimeLeft > 0) {
    // Counted in double: a float near 86400 s holds steps of 1/128 s only, and a frame's 1/60 s
    // taken from it would make the countdown run 6% slow.
    if (TimeLeft != static_cast<float>(_secondsLeft)) _secondsLeft = TimeLeft;  // set from outside
    _secondsLeft -= Platform::Time::unscaledDeltaTime();
    TimeLeft = static_cast<float>(_secondsLeft);
    ShowCountdown(TimeLeft);
    return;
  }
  ReinitilizeWindow();
}

void DailyWindowController::ShowCountdown(float secondsLeft) {
  if (Platform::UI::Text* text = Counter.Get()) text->text = Countdown(secondsLeft);
}

std::string DailyWindowController::ConverToDateTime(std::chrono::duration<double> timeSpan) {
  double seconds = timeSpan.count();
  // Converting NaN, infinity or a huge negative value to an integer would be undefined or
  // meaningless, so such spans read 0:00:00. This also covers a countdown that has just passed
  // zero.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // The time of day of the remaining span: whole days are dropped.
  long long whole = static_cast<long long>(std::floor(seconds)) % 86400;
  // 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds, printed as 1:02:05.
  int h = static_cast<int>(whole / 3600), m = static_cast<int>(whole / 60 % 60), s = static_cast<int>(whole % 60);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", h, m, s);
  return buffer;
}

// The header names this struct as a friend, which lets it register the two private claim methods
// that take no argument.
struct DailyWindowControllerMethods {
  using D = DailyWindowController;
  static void Register(Platform::TypeBuilder<D>& type) {
    type.Method("GetRewardPlain", &D::GetRewardPlain);
    type.Method("GetRewardMultiplied", &D::GetRewardMultiplied);
  }
};

YEWFIELD_REGISTER_COMPONENT(DailyWindowController) {
  using D = DailyWindowController;
  type.Field("Days", &D::Days);
  type.Field("ButtonsGroup", &D::ButtonsGroup);
  type.Field("OneButtonGroup", &D::OneButtonGroup);
  type.Field("CounterGroup", &D::CounterGroup);
  type.Field("Counter", &D::Counter);
  type.Field("NoVideoHint", &D::NoVideoHint);
  type.Field("LocalRewards", &D::LocalRewards);
  type.Field("TimerStarted", &D::TimerStarted);
  type.Field("TimeLeft", &D::TimeLeft);
  type.Method("GetReward", &D::GetReward);
  type.Method("ReinitilizeWindow", &D::ReinitilizeWindow);
  type.Method("StartStopTimer", &D::StartStopTimer);
  DailyWindowControllerMethods::Register(type);
}

}  // namespace Brightwick::Casual::SDK
