#pragma once
// DailyDayController: one day cell of the daily calendar. InitializeDay shows the skin look
// while the skin day is still ahead in the first pass through the calendar (or is today), the
// coins look otherwise; today's cell gets the active background, a cell already claimed in this
// pass is faded to 0.7, a cell still ahead stays at full opacity.
//
// Template fields: "DayNumber" (1-based position), "ActiveDayBG", "NotActiveDayBG",
// "CoinsGroup", "CarGroup" (objects), "CoinsReward" (text). The group fader is the CanvasGroup
// on the cell's own object.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "rewards/daily_reward_entity.h"

namespace Brightwick::Casual::SDK {

class DailyDayController : public Platform::Component {
 public:
  static constexpr float CLAIMED_DAY_OPACITY = 0.7f;

  int DayNumber = 1;
  Platform::Ref<Platform::SceneObject> ActiveDayBG;
  Platform::Ref<Platform::SceneObject> NotActiveDayBG;
  Platform::Ref<Platform::UI::Text> CoinsReward;
  Platform::Ref<Platform::SceneObject> CoinsGroup;
  Platform::Ref<Platform::SceneObject> CarGroup;  // the skin day's look
  Platform::Ref<Platform::UI::CanvasGroup> Canvas;

  void Start() override;
  // Reads the calendar position from the game manager.
  void InitializeDay(const DailyRewardEntity& daySettings);
  // The same with the day counter and calendar length given.
  void InitializeDay(const DailyRewardEntity& daySettings, int currentDay, int totalDays);

 private:
  Platform::UI::CanvasGroup* Fader();
};

}  // namespace Brightwick::Casual::SDK
