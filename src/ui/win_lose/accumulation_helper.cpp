/*
 * Runs a percentage fill in two stages that share AccumulationStarted. StartAccumulation stores
 * the ends and starts a delay task; when the delay is over, the task raises the flag, and from
 * then on Update moves CurrentProgress and redraws each frame. Reaching the end lowers the flag
 * again, and a second delayed task follows only if the end is 100 or more.
 */
#include "ui/win_lose/accumulation_helper.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "ui/gui_controller.h"

namespace Brightwick::Casual::SDK {

namespace {

// The interface of the scene's game manager, or null after one error naming the call.
GuiController* Gui(const char* call) {
  GameManager* manager = CurrentGameManager();
  GuiController* gui = manager ? manager->Gui.Get() : nullptr;
  if (!gui) Platform::Log::Error(std::string("AccumulationHelper: no interface to call ") + call + " on");
  return gui;
}

// The nearest whole percent, halves to even (the default rounding mode).
std::string PercentText(float percent) {
  return std::to_string(static_cast<int>(std::nearbyint(percent))) + "%";
}

}  // namespace

void AccumulationHelper::Start() { InitializePercent(); }

// Draws 0 when no game manager exists. CurrentProgress and the flag stay untouched, so a running
// fill draws over this on its next step.
void AccumulationHelper::InitializePercent() {
  int stored = GameManager::InstanceExist() ? GameManager::Instance()->CurrentAccumulationProgress : 0;
  if (Percents.Alive()) Percents->text = std::to_string(stored) + "%";
  if (FillImage.Alive()) FillImage->fillAmount = static_cast<float>(stored) / 100.0f;
}

void AccumulationHelper::StartAccumulation(int startProgress, int endProgress, int skinIndex) {
  LocalSkinIndex = skinIndex;
  LocalStartProgress = static_cast<float>(startProgress);
  LocalEndProgress = static_cast<float>(endProgress);
  NeedUnlockSkin = endProgress >= 100;
  // The flag drops first so that Update holds still during the new delay; stopping the tasks also
  // cancels a goal call still pending from an earlier fill.
  AccumulationStarted = false;
  StopAllTasks();
  StartTask(StartAccumulationRoutine());
}

Platform::Task AccumulationHelper::StartAccumulationRoutine() {
  co_await Platform::WaitSeconds(START_DELAY);
  AccumulationStarted = true;
  CurrentProgress = LocalStartProgress;
  if (!NeedUnlockSkin)
    if (GuiController* gui = Gui("UnlockAccumulationScreen")) gui->UnlockAccumulationScreen();
}

void AccumulationHelper::Update() {
  if (!AccumulationStarted) return;
  // The last step may pass the end slightly, which also makes the difference small enough to stop.
  // From 20 to 45 at speed 9 the fill takes about 2.8 s.
  if (LocalEndProgress - CurrentProgress > END_TOLERANCE) {
    CurrentProgress += FillSpeed * Platform::Time::deltaTime();
    ShowProgress(CurrentProgress);
    return;
  }
  CurrentProgress = LocalEndProgress;
  // Lowered before the goal task starts, so later frames return early and the task is started once
  // per fill.
  AccumulationStarted = false;
  if (!NeedUnlockSkin) return;
  // The last drawn value can lie beside the end: with an end of 100, 99.96 already stops the fill
  // and would leave the bar at 0.9996.
  if (Percents.Alive()) Percents->text = "100%";
  if (FillImage.Alive()) FillImage->fillAmount = 1.0f;
  StartTask(GoalReachedRoutine());
}

Platform::Task AccumulationHelper::GoalReachedRoutine() {
  co_await Platform::WaitSeconds(GOAL_CALL_DELAY);
  if (GuiController* gui = Gui("AccumulationGoalReached")) gui->AccumulationGoalReached();
}

void AccumulationHelper::ShowProgress(float percent) {
  if (Percents.Alive()) Percents->text = PercentText(percent);
  if (FillImage.Alive()) FillImage->fillAmount = percent / 100.0f;
}

YEWFIELD_REGISTER_COMPONENT(AccumulationHelper) {
  type.Field("Percents", &AccumulationHelper::Percents);
  type.Field("FillImage", &AccumulationHelper::FillImage);
  // A negative speed would move away from the end and never finish, hence the lower bound.
  type.Field("FillSpeed", &AccumulationHelper::FillSpeed, Platform::FieldBounds::AtLeast(0));
  type.Field("LocalStartProgress", &AccumulationHelper::LocalStartProgress);
  type.Field("LocalEndProgress", &AccumulationHelper::LocalEndProgress);
  type.Field("AccumulationStarted", &AccumulationHelper::AccumulationStarted);
  type.Field("NeedUnlockSkin", &AccumulationHelper::NeedUnlockSkin);
  type.Field("LocalSkinIndex", &AccumulationHelper::LocalSkinIndex);
  type.Field("CurrentProgress", &AccumulationHelper::CurrentProgress);
  type.Method("InitializePercent", &AccumulationHelper::InitializePercent);
}

}  // namespace Brightwick::Casual::SDK
