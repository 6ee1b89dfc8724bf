/*
 * Plays the prize machine window's animations and turns its button presses into calls on the game
 * manager. The main animator's current state serves as the record of which screen is up, so the
 * show, hide and switch methods query it before playing anything. The key bar keeps its own index,
 * which is refilled on opening and after a video. Both ways of leaving end in Close, which tells
 * the game manager that the visit is over.
 */
#include "rewards/prize_machine_window_controller.h"

#include "core/game_manager.h"
#include "platform/type_registry.h"
#include "rewards/prize_machine_controller.h"

namespace Brightwick::Casual::SDK {

namespace {

// A missing animator is in no state, so callers treat it as not yet being on the screen they ask
// about.
bool InState(const Platform::Ref<Platform::Animator>& animator, const char* state) {
  Platform::Animator* a = animator.Get();
  return a && a->IsInState(state);
}

}  // namespace

// Resets caption, key bar, cancel button, chests and lock before the show animation starts, so
// nothing from the last visit is seen.
void PrizeMachineWindowController::Show() {
  Play(_selectBoxTextAnimator, SELECT_ACTIVE_STATE);
  DefaultSetupProgressBarValue();
  Play(_cancelAnimation, CANCEL_HIDDEN_STATE);
  for (const Platform::Ref<PrizeComponent>& chest : _prizeComponents)
    if (PrizeComponent* c = chest.Get()) c->SetupAsDefault();
  LockUi(false);
  ShowHide(true);
}

void PrizeMachineWindowController::ShowHide(bool show) {
  Platform::Animator* animator = _animator.Get();
  if (!animator) {
    Platform::Log::Error("PrizeMachineWindowController: no _animator on " + gameObject().Path() + "; the window cannot show or hide");
    return;
  }
  bool hidden = animator->IsInState(HIDDEN_STATE);
  if (show) {
    // Plays just from the hidden state; a window already on screen does not restart its entrance.
    if (hidden) animator->Play(SHOW_MAIN_STATE);
    return;
  }
  if (hidden) return;
  // The exit must match the visible screen. Any state other than the idle key offer, transitions
  // included, leaves by the main animation.
  animator->Play(animator->IsInState(ADS_IDLE_STATE) ? HIDE_ADS_STATE : HIDE_MAIN_STATE);
}

void PrizeMachineWindowController::SwitchMainToAds() {
  if (!InState(_animator, ADS_IDLE_STATE)) Play(_animator, SWITCH_MAIN_TO_ADS_STATE);
}

// The bar is refilled because the video brings a new set of keys, and the cancel button goes back
// to hidden for the next offer.
void PrizeMachineWindowController::SwitchAdsToMain() {
  DefaultSetupProgressBarValue();
  Play(_selectBoxTextAnimator, SELECT_ACTIVE_STATE);  // the keys of the video: pick a chest again
  if (!InState(_animator, MAIN_IDLE_STATE)) Play(_animator, SWITCH_ADS_TO_MAIN_STATE);
  Play(_cancelAnimation, CANCEL_HIDDEN_STATE);
}

void PrizeMachineWindowController::ShowTapToContinue() { Play(_selectBoxTextAnimator, SWITCH_CAPTION_STATE); }

void PrizeMachineWindowController::ShowKeysSpent() { Play(_selectBoxTextAnimator, KEYS_SPENT_CAPTION_STATE); }

void PrizeMachineWindowController::DecreaseProgressBarValue() {
  // The index names the next element to hide. With three elements, three calls hide 0, 1 and 2; a
  // fourth finds index 3 and does nothing.
  if (_currentProgressBarIndex < 0 || _currentProgressBarIndex >= static_cast<int>(_progressBarElements.size())) return;
  SetShown(_progressBarElements[static_cast<size_t>(_currentProgressBarIndex)], false);
  _currentProgressBarIndex += 1;
}

void PrizeMachineWindowController::DefaultSetupProgressBarValue() {
  for (const Platform::Ref<Platform::SceneObject>& element : _progressBarElements) SetShown(element, true);
  _currentProgressBarIndex = 0;
}

// The sprite is set before the picture is shown, so an earlier visit's skin does not appear first.
void PrizeMachineWindowController::SetupSkinRewardIcon(const std::string& icon) {
  if (icon.empty()) {
    SetShown(_skinReward, false);
    return;
  }
  if (Platform::UI::Image* image = _skinRewardIcon.Get()) image->sprite = icon;
  SetShown(_skinReward, true);
}

void PrizeMachineWindowController::ShowSkipButton() { Play(_cancelAnimation, SHOW_CANCEL_STATE); }

void PrizeMachineWindowController::LockUi(bool lock) { SetShown(_lockUiObject, lock); }

void PrizeMachineWindowController::Close() {
  ShowHide(false);
  // Reached even when ShowHide found no animator and just logged, so the game is told of the
  // closing either way.
  if (GameManager::InstanceExist()) GameManager::Instance()->PrizeMachineWasClosed();
  Play(_cancelAnimation, CANCEL_HIDDEN_STATE);
}

void PrizeMachineWindowController::ShowAds_GUIAction() {
  StopAllTasks();
  bool available = PrizeMachineController::InstanceExist() && PrizeMachineController::Instance()->RewardedAdsIsAvailable();
  // The hint does not end the press: the game manager is asked for the video in both cases.
  if (!available) Play(NoAdsAvailable, NOT_ENOUGH_SHOW_STATE);
  if (GameManager::InstanceExist()) GameManager::Instance()->ShowKeysRewarded();
}

// Does the same as TapToContinue_GUIAction; the two are registered under separate names for
// separate controls.
void PrizeMachineWindowController::Skip_GUIAction() {
  StopAllTasks();
  Close();
}

void PrizeMachineWindowController::TapToContinue_GUIAction() {
  StopAllTasks();
  Close();
}

// The names registered below are what templates and buttons refer to, so renaming one breaks the
// data that uses it.
YEWFIELD_REGISTER_COMPONENT(PrizeMachineWindowController) {
  using W = PrizeMachineWindowController;
  type.Field("_animator", &W::_animator);
  type.Field("_adsButton", &W::_adsButton);
  type.Field("_cancelAnimation", &W::_cancelAnimation);
  type.Field("_selectBoxTextAnimator", &W::_selectBoxTextAnimator);
  type.Field("_skinReward", &W::_skinReward);
  type.Field("_skinRewardIcon", &W::_skinRewardIcon);
  type.Field("_progressBarElements", &W::_progressBarElements);
  type.Field("_lockUiObject", &W::_lockUiObject);
  type.Field("_prizeComponents", &W::_prizeComponents);
  type.Field("NoAdsAvailable", &W::NoAdsAvailable);
  type.Field("_currentProgressBarIndex", &W::_currentProgressBarIndex);
  type.Method("ShowAds_GUIAction", &W::ShowAds_GUIAction);
  type.Method("Skip_GUIAction", &W::Skip_GUIAction);
  type.Method("TapToContinue_GUIAction", &W::TapToContinue_GUIAction);
  type.Method("ShowSkipButton", &W::ShowSkipButton);
}

}  // namespace Brightwick::Casual::SDK
