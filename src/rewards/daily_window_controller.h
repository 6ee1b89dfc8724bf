#pragma once
// DailyWindowController: the daily-rewards window. It lays the calendar out in its day cells
// and shows either the claim buttons (today's reward is due) or a countdown "NEW IN h:mm:ss"
// to the next one. The bookkeeping (day counter, last claim, paying out) is the game
// manager's; the countdown is recomputed from the stored claim time on every refresh, so time
// spent outside the game counts and a clock set back only delays the next reward.
//
// Template fields: "Days" (day cells), "ButtonsGroup" (claim and claim-multiplied),
// "OneButtonGroup" (a single claim, for the skin day), "CounterGroup" (objects), "Counter"
// (text), "NoVideoHint" (the no-video hint a press of the video claim pops in, "NotEnoughShow",
// while no rewarded video is ready; the plain claim always works). Methods by name: "GetReward" (bool: multiplied), "GetRewardPlain",
// "GetRewardMultiplied", "ReinitilizeWindow", "StartStopTimer".

#include <chrono>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/animation/animator.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"
#include "rewards/daily_day_controller.h"
#include "rewards/daily_reward_entity.h"

namespace Brightwick::Casual::SDK {

class DailyWindowController : public Platform::Component {
 public:
  static constexpr const char* COUNTDOWN_FORMAT = "NEW IN {0}";
  static constexpr const char* NOT_ENOUGH_SHOW_STATE = "NotEnoughShow";

  std::vector<Platform::Ref<DailyDayController>> Days;
  Platform::Ref<Platform::SceneObject> ButtonsGroup;
  Platform::Ref<Platform::SceneObject> OneButtonGroup;
  Platform::Ref<Platform::SceneObject> CounterGroup;
  Platform::Ref<Platform::UI::Text> Counter;
  Platform::Ref<Platform::Animator> NoVideoHint;
  std::vector<DailyRewardEntity> LocalRewards;
  bool TimerStarted = false;
  float TimeLeft = 0;  // seconds until the next reward

  void InitializeDailies(const std::vector<DailyRewardEntity>& rewards);
  void ReinitilizeWindow();
  void GetReward(bool multiplied);
  void OnAddCoinsShownSuccess();
  void StartStopTimer(bool start) { TimerStarted = start; }
  void Update() override;

  // "H:mm:ss" of the remaining time; days are dropped (25 h reads 1:00:00).
  static std::string ConverToDateTime(std::chrono::duration<double> timeSpan);

 private:
  friend struct DailyWindowControllerMethods;
  void GetRewardPlain() { GetReward(false); }
  void GetRewardMultiplied() { GetReward(true); }
  void ShowCountdown(float secondsLeft);
  double _secondsLeft = 0;  // TimeLeft at full precision (TimeLeft is its float view)
};

}  // namespace Brightwick::Casual::SDK
