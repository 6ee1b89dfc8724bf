/*
 * Draws one calendar cell from a day's settings, the running day counter and the calendar length.
 * The short InitializeDay fetches the last two from the game manager and hands over to the long
 * one, which sets all visuals and can be called again at any time.
 */
#include "rewards/daily_day_controller.h"

#include "core/game_manager.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void DailyDayController::Start() { Fader(); }

Platform::UI::CanvasGroup* DailyDayController::Fader() {
  if (!Canvas.Alive()) Canvas = GetComponent<Platform::UI::CanvasGroup>();
  return Canvas.Get();
}

void DailyDayController::InitializeDay(const DailyRewardEntity& daySettings) {
  GameManager* manager = CurrentGameManager();
  int currentDay = manager ? manager->CurrentDay : 1;
  int total = manager ? manager->GetTotalDailyRewards() : 0;
  InitializeDay(daySettings, currentDay, total);
}

void DailyDayController::InitializeDay(const DailyRewardEntity& daySettings, int currentDay, int totalDays) {
  // Compares with the raw counter, not the wrapped position: in a 7-day calendar, cell 3 on day 10
  // fails 3 >= 10 and shows coins.
  bool skinLook = daySettings.isSkin && DayNumber >= currentDay;
  SetShown(CarGroup, skinLook);
  SetShown(CoinsGroup, !skinLook);
  // Wraps the counter to 1..totalDays: day 9 of 7 gives 2. Adding totalDays keeps a counter below
  // 1 in range, and a zero length skips the modulo.
  int position = totalDays > 0 ? ((currentDay - 1) % totalDays + totalDays) % totalDays + 1 : currentDay;
  bool today = DayNumber == position;
  SetShown(ActiveDayBG, today);
  SetShown(NotActiveDayBG, !today);
  if (Platform::UI::CanvasGroup* fader = Fader()) fader->alpha = (!today && DayNumber < position) ? CLAIMED_DAY_OPACITY : 1.0f;
  if (Platform::UI::Text* text = CoinsReward.Get())
    text->text = std::to_string(daySettings.isSkin ? daySettings.AlternativeValue : daySettings.Value);
}

YEWFIELD_REGISTER_COMPONENT(DailyDayController) {
  using D = DailyDayController;
  type.Field("DayNumber", &D::DayNumber);
  type.Field("ActiveDayBG", &D::ActiveDayBG);
  type.Field("NotActiveDayBG", &D::NotActiveDayBG);
  type.Field("CoinsReward", &D::CoinsReward);
  type.Field("CoinsGroup", &D::CoinsGroup);
  type.Field("CarGroup", &D::CarGroup);
  type.Field("Canvas", &D::Canvas);
}

}  // namespace Brightwick::Casual::SDK
