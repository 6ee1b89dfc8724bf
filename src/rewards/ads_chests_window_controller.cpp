/*
 * Drives the chest window by switching objects on and off and by playing its open and close
 * states. Show puts up the offer and starts the delayed skip button; the ad button hands over to
 * the game manager, and the outcome comes back through RewardGold, RewardSkin or Close. Skip and
 * tap to continue also end in Close, which tells the game manager that the chests are done. The
 * skip button's delay is the one task started here, and hiding that button cancels it.
 */
#include "rewards/ads_chests_window_controller.h"

#include "core/game_manager.h"
#include "platform/type_registry.h"
#include "rewards/ads_chests_controller.h"
#include "ui/gui_controller.h"

namespace Brightwick::Casual::SDK {

void AdsChestsWindowController::ShowPrize(const Platform::Ref<Platform::SceneObject>& shown,
                                          const Platform::Ref<Platform::SceneObject>& hidden) {
  // Swaps the offer for the prize and switches the other kind of prize off, so coins and a skin
  // are not shown together.
  SetShown(_offerGroup, false);
  SetShown(_prizeGroup, true);
  SetShown(hidden, false);
  SetShown(shown, true);
}

void AdsChestsWindowController::Show() {
  SetShown(_offerGroup, true);
  SetShown(_prizeGroup, false);
  // Both kinds start hidden because a previous opening may have left one on; ShowPrize later turns
  // on the one that was won.
  SetShown(_coinsReward, false);
  SetShown(_skinReward, false);
  ShowTapToContinue(false);
  ShowHide(true);
  ShowAdsButton(true);
  ShowSkipButton(true);
}

void AdsChestsWindowController::ShowHide(bool show) {
  Platform::Animator* animator = _animator.Get();
  if (!animator) {
    Platform::Log::Error("AdsChestsWindowController: no _animator on " + gameObject().Path() + "; the window cannot show or hide");
    return;
  }
  // A hidden window rests in "HideWindow" once it has been closed (the state holds its pose),
  // so showing plays from there too: the chests come again on a later level.
  if (show) {
    if (animator->IsInState(GuiController::IDLE_WINDOW_STATE) || animator->IsInState(GuiController::HIDE_WINDOW_STATE))
      animator->Play(GuiController::SHOW_WINDOW_STATE);
    // Any other state counts as already open, so a second call does not restart the opening.
    return;
  }
  // Already hidden, so the closing is not played a second time.
  if (animator->IsInState(GuiController::IDLE_WINDOW_STATE) || animator->IsInState(GuiController::HIDE_WINDOW_STATE)) return;
  animator->Play(GuiController::HIDE_WINDOW_STATE);
}

void AdsChestsWindowController::Close() {
  ShowHide(false);
  // Also cancels a delay still running, so the skip button cannot appear after the window has
  // closed.
  ShowSkipButton(false);
  ShowTapToContinue(false);
  // Reported whatever state the animator is in, so a missing animator does not hold up the
  // level-complete flow.
  if (GameManager::InstanceExist()) GameManager::Instance()->AdsChestsWasClosed();
}

void AdsChestsWindowController::RewardGold(int amount) {
  if (Platform::UI::Text* text = _coinsCountText.Get()) text->text = std::to_string(amount);
  ShowPrize(_coinsReward, _skinReward);
}

void AdsChestsWindowController::RewardSkin(const std::string& icon) {
  if (Platform::UI::Image* image = _skinRewardIcon.Get()) image->sprite = icon;
  ShowPrize(_skinReward, _coinsReward);
}

void AdsChestsWindowController::ShowAdsButton(bool show) { SetShown(_adsButton, show); }

void AdsChestsWindowController::ShowTapToContinue(bool show) { SetShown(_tapToContinueButton, show); }

void AdsChestsWindowController::ShowSkipButton(bool show) {
  if (show) {
    SetShown(_skipButton, false);
    StartTask(ShowSkipButtonRoutine(SKIP_BUTTON_DELAY));
    return;
  }
  // Hiding alone would let a running delay bring the button back. If the ad button is tapped 1
  // second after opening, the 2-second wait ends here and the skip button stays away.
  StopAllTasks();
  SetShown(_skipButton, false);
}

// The delay is taken by value, so it stays valid in the coroutine after the caller has returned.
Platform::Task AdsChestsWindowController::ShowSkipButtonRoutine(float delay) {
  co_await Platform::WaitSeconds(delay);
  SetShown(_skipButton, true);
}

void AdsChestsWindowController::ShowAds_GUIAction() {
  // Both buttons go before the ad is requested, so the player can neither ask for a second ad nor
  // skip during the first.
  ShowAdsButton(false);
  ShowSkipButton(false);
  GameManager* manager = CurrentGameManager();
  // The ads layer reports no failure: with no video to show, the window would keep neither
  // button, so it closes without a prize and the level-complete flow goes on.
  if (!manager || !manager->AdsIsAvailable()) {
    Platform::Log::Warning("AdsChestsWindowController: no rewarded video can be shown; the chests close without a prize");
    // Either branch is meant to end in Close: the controller closes the window it holds, and
    // without a controller this window closes itself.
    if (AdsChestsController::InstanceExist()) AdsChestsController::Instance()->OnRewardedFailure();
    else Close();
    return;
  }
  manager->ShowAdsChestsRewarded();
}

void AdsChestsWindowController::Skip_GUIAction() {
  StopAllTasks();
  Close();
}

void AdsChestsWindowController::TapToContinue_GUIAction() {
  StopAllTasks();
  Close();
}

YEWFIELD_REGISTER_COMPONENT(AdsChestsWindowController) {
  using W = AdsChestsWindowController;
  type.Field("_animator", &W::_animator);
  type.Field("_tapToContinueButton", &W::_tapToContinueButton);
  type.Field("_skipButton", &W::_skipButton);
  type.Field("_adsButton", &W::_adsButton);
  type.Field("_skinRewardIcon", &W::_skinRewardIcon);
  type.Field("_coinsCountText", &W::_coinsCountText);
  type.Field("_coinsReward", &W::_coinsReward);
  type.Field("_skinReward", &W::_skinReward);
  type.Field("_prizeGroup", &W::_prizeGroup);
  type.Field("_offerGroup", &W::_offerGroup);
  type.Method("ShowAds_GUIAction", &W::ShowAds_GUIAction);
  type.Method("Skip_GUIAction", &W::Skip_GUIAction);
  type.Method("TapToContinue_GUIAction", &W::TapToContinue_GUIAction);
}

}  // namespace Brightwick::Casual::SDK
