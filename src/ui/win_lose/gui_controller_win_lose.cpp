// GuiController, end of a level: the go-on step to the next level with the banking of the
// level's coins and keys, the win window with its rewarded-ad offers (multiplied coins, the
// skin-accumulation bar, or both), the lose window with its skip-or-revive offer and countdown,
// the restart, the free-coins offer and the hand-off to the prize machine before the main
// screen returns.
//
// Sections:
//   1. helpers (rewarded availability, hints, the one-choice guard)
//   2. set-up: PrepareWinLoseWindows
//   3. the go-on step: NextLevel, NextLevelChecking, the prize machine, ActionsAfterComplete
//   4. the win window and the accumulation offer
//   5. the lose window, restart
//   6. free coins
//   7. registration by name
//
// Every rewarded request asks the ads manager whether a video is available, plays the
// "NotEnoughShow" hint when it is not, asks for the ad anyway, and grants its reward only in
// the success action, which also reports the ad to analytics with its placement. An ad that is
// not shown grants nothing and changes nothing.
//
// The player always has a way on. NextLevel(true) that comes from a level that ended without
// the win window (a failed level: the game manager's level completion hands its failure flag
// to NextLevel) also opens the win window, titled as failed, with its plain continue group:
// when the multiplied-coins ad is not shown, CONTINUE is there. On the win window every offer
// keeps its own NO, THANKS beside the ad button. In the groups with a bar, the unlock button is the one the bar holds back while it
// fills: the accumulation group's CONTINUE and the combined group's CLAIM x3 (at 100 the
// combined group's NO, THANKS leads to the prize; the accumulation group shows it at once). One choice per end-of-level screen: once the next level is on its way, a
// second tap (the windows fade out over a few frames and still take presses) is ignored until
// the player starts the next level.

#include <string>

#include "core/game_manager.h"
#include "effects/full_screen_controller.h"
#include "graveyard/graveyard_manager.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "rewards/ads_chests_controller.h"
#include "rewards/prize_machine_controller.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/localization/brightwick_localization.h"
#include "services/analytics/brightwick_analytics.h"
#include "ui/gui_controller.h"
#include "ui/skins/skins_controller.h"
#include "ui/win_lose/skip_or_revive_texts.h"
#include "ui/win_lose/win_window_title.h"

namespace Brightwick::Casual::SDK {

using AppSDK::Services::BrightwickAnalytics;
using AppSDK::Services::Ads::AdsPlacement;
using AppSDK::Services::Ads::AdsProvider;
using AppSDK::Services::Ads::AdsType;
using AppSDK::Services::Ads::BrightwickAdsManager;

namespace {

// 1. Helpers ---------------------------------------------------------------------------------


void SetShown(const Platform::Ref<Platform::Animator>& animator, bool shown) {
  if (animator.Alive()) animator->gameObject().SetActive(shown);
}

void SetInteractable(const Platform::Ref<Platform::UI::Button>& button, bool interactable) {
  if (button.Alive()) button->interactable = interactable;
}


// Plays `state` unless the animator is in it already.
void PlayUnlessIn(const Platform::Ref<Platform::Animator>& animator, const char* state) {
  if (animator.Alive() && !animator->IsInState(state)) animator->Play(state);
}




void ReportRewarded(AdsPlacement placement) {
  BrightwickAnalytics::AdShow(AdsType::Rewarded, placement, "undefined");
}

}  // namespace

void GuiController::ShowWinWindowTitle(bool won) {
  if (!WinWindow.Alive()) return;
  if (auto* title = WinWindow->gameObject().GetComponentInChildren<WinWindowTitle>(true)) title->Show(won);
}

bool GuiController::RewardedAvailable() { return BrightwickAdsManager::RewardedAdsIsAvailable(); }

void GuiController::ShowRewardedThen(void (GuiController::*success)()) {
  Platform::Ref<GuiController> self(this);
  BrightwickAdsManager::ShowRewarded([self, success] {
    if (GuiController* gui = self.Get()) (gui->*success)();
  });
}

void GuiController::PlayNoVideoHint(const AnimatorRef& hint) {
  if (hint.Alive()) hint->Play(NOT_ENOUGH_SHOW_STATE, -1, 0.0f);
}

// 2. Set-up ------------------------------------------------------------------------------------

void GuiController::PrepareWinLoseWindows() {
  const CommonGameConfig& config = Config();
  if (SkipOrRevieveGroup.Alive())
    if (auto* texts = SkipOrRevieveGroup->gameObject().GetComponentInChildren<SkipOrReviveTexts>(true))
      texts->Apply(config.LoseAdsMechanic);
  if (config.CurrentAdsProvider == AdsProvider::NoAds) {
    SetShown(AccumulationGroup, false);
    SetShown(MultiplyCoinsGroup, false);
    SetShown(BothMechanicsGroup, false);
    SetShown(SkipOrRevieveGroup, false);
    return;
  }
  switch (config.WinAdsMechanic) {
    case WinAdsMechanicType::None:
      SetShown(AccumulationGroup, false);
      SetShown(MultiplyCoinsGroup, false);
      SetShown(BothMechanicsGroup, false);
      break;
    case WinAdsMechanicType::CoinsMultiply:
      SetShown(AccumulationGroup, false);
      SetShown(BothMechanicsGroup, false);
      break;
    case WinAdsMechanicType::Accumulation:
      SetShown(MultiplyCoinsGroup, false);
      SetShown(BothMechanicsGroup, false);
      break;
    case WinAdsMechanicType::BothMechanics:
      SetShown(AccumulationGroup, false);
      SetShown(MultiplyCoinsGroup, false);
      break;
  }
  if (config.LoseAdsMechanic == LoseAdsMechanicType::None) SetShown(SkipOrRevieveGroup, false);
}

// 3. The go-on step ----------------------------------------------------------------------------

void GuiController::NextLevel(bool coinsMultiplied) {
  if (_levelChoiceMade) return;
  _levelChoiceMade = true;
  // The graveyard fades to black, restores the level view and then calls NextLevelChecking.
  // The fade starts only from rest: a tap while it is still clearing from the level's end
  // waits for it, or the fade (and the way on with it) would never come.
  if (Yewfield::GraveyardManager::InstanceExist()) {
    if (FadeIsFree()) Yewfield::GraveyardManager::Instance()->GoToNextLevel(coinsMultiplied);
    else StartTask(GoToNextLevelWhenFadeIsFree(coinsMultiplied));
    return;
  }
  StartTask(NextLevelCheckingNextFrame(coinsMultiplied));
}

bool GuiController::FadeIsFree() {
  FullScreenController* fade = FullScreenController::InstanceExist() ? FullScreenController::Instance().Get() : nullptr;
  BlackScreenData* data = fade ? fade->BlackScreenData.Get() : nullptr;
  Platform::Animator* animator = data ? data->Animator.Get() : nullptr;
  return !animator || animator->IsInState(FullScreenController::IDLE_STATE);
}

Platform::Task GuiController::GoToNextLevelWhenFadeIsFree(bool coinsMultiplied) {
  co_await Platform::WaitUntil([] { return FadeIsFree(); });
  if (Yewfield::GraveyardManager::InstanceExist()) Yewfield::GraveyardManager::Instance()->GoToNextLevel(coinsMultiplied);
  else NextLevelChecking(coinsMultiplied);
}

Platform::Task GuiController::NextLevelCheckingNextFrame(bool coinsMultiplied) {
  co_await Platform::NextFrame();
  NextLevelChecking(coinsMultiplied);
}

void GuiController::NextLevelChecking(bool coinsMultiplied) {
  GameManager* gm = ManagerFor("NextLevelChecking");
  if (!gm) return;
  gm->LevelNext();
  PlayTap();
  const CommonGameConfig& config = Config();
  if (coinsMultiplied) {
    // The ad's outcome decides; until it comes the player may still choose the plain way on.
    _levelChoiceMade = false;
    bool available = RewardedAvailable();
    if (!available) {
      if (config.WinAdsMechanic == WinAdsMechanicType::BothMechanics) PlayNoVideoHint(NoAdsGetX3BothView);
      else if (config.WinAdsMechanic == WinAdsMechanicType::CoinsMultiply) PlayNoVideoHint(NoAdsGetX3MultiplyView);
    }
    // A failed level arrives here without the win window: it gets the plain continue.
    if (!WinWindow.Alive() || !WinWindow->IsInState(SHOW_WINDOW_STATE)) ShowPlainContinue();
    ShowRewardedThen(&GuiController::OnNextLevelMultipliedSuccess);
    return;
  }
  gm->SaveCollectedCoins(false);
  gm->SaveCollectedKeys();
  if (AccumulationGoalReady) {
    // The prize decision is the way on now.
    _levelChoiceMade = false;
    PlayUnlessIn(BothMechanicsGroup, SHOW_PRIZE_STATE);
    ShowHidePopUp(ContinueGroupWin.Get(), false);
    return;
  }
  int progression = gm->NextLevel(false, false, false);
  if (_ScoreController.Alive()) _ScoreController->ResetData(progression);
  ShowPrizeMachineOrDone();
}

void GuiController::OnNextLevelMultipliedSuccess() {
  GameManager* gm = ManagerFor("OnNextLevelMultipliedSuccess");
  if (!gm) return;
  _levelChoiceMade = true;
  gm->SaveCollectedCoins(true);
  gm->SaveCollectedKeys();
  if (AccumulationGoalReady) {
    _levelChoiceMade = false;
    PlayUnlessIn(BothMechanicsGroup, SHOW_PRIZE_STATE);
    ShowHidePopUp(ContinueGroupWin.Get(), false);
  } else {
    int progression = gm->NextLevel(false, false, true);
    if (_ScoreController.Alive()) _ScoreController->ResetData(progression);
    ShowPrizeMachineOrDone();
  }
  ReportRewarded(AdsPlacement::add_coins);
}

void GuiController::ShowPrizeMachineOrDone() {
  GameManager* gm = ManagerFor("ShowPrizeMachineOrDone");
  if (gm && gm->CanShowPrizeMachine()) ShowPrizeMachine();
  else ActionsAfterComplete();
}

void GuiController::ShowPrizeMachine() {
  // The chests pay coins that fly to the counter: its panel shows, also when a window that
  // hides it (the rate-app request of this level change) has come up first.
  ShowHideCurrency(true);
  ShowCoinsForced(true, true);
  if (PrizeMachineController::InstanceExist()) {
    // Its closing comes back through the game manager: PrizeMachineWasClosed.
    PrizeMachineController::Instance()->ShowPrizeMachine();
    return;
  }
  // Without a prize machine nothing would ever close it: the after-level screens finish now.
  Platform::Log::Error("GuiController.ShowPrizeMachine: no prize machine in the scene; the main screen comes back");
  ShowCoinsForced(false, false);
  ActionsAfterComplete();
}

void GuiController::ActionsAfterComplete() {
  _levelChoiceMade = false;
  ShowHideScore(true);
  HideWinWindow();
  ShowHideMainScreen(true);
  if (_ScoreController.Alive()) _ScoreController->ShowBestScore();
}

void GuiController::PrizeMachineWasClosed() {
  if (RateAppShowned) ShowHideCurrency(false);  // the rate-app window under it keeps its screen
  ActionsAfterComplete();
}

// 4. The win window ----------------------------------------------------------------------------

void GuiController::GameOver(bool failed) {
  _levelChoiceMade = false;
  if (failed) {
    StartTask(DelayedLoseShow());
    return;
  }
  GameManager* gm = CurrentGameManager();
  if (gm && AdsChestsController::InstanceExist() && gm->CanShowAdsChests()) {
    // The chests take the win window's place; their closing goes on to ShowPrizeMachineOrDone.
    AdsChestsController::Instance()->ShowWindow();
    return;
  }
  LevelDone();
}

void GuiController::LevelDone() {
  if (_ScoreController.Alive()) {
    _ScoreController->SetMaxProgress();
    _ScoreController->ShowLevelPassed();
  }
  StartTask(DelayedWinShow());
}

Platform::Task GuiController::DelayedWinShow() {
  co_await Platform::WaitSeconds(DelayForWinWindow);
  ShowCollectedCoins();
  ShowLevelNumbers(true);
  ShowWinWindowTitle(true);
  ShowHidePopUp(WinWindow.Get(), true);
  const CommonGameConfig& config = Config();
  if (config.CurrentAdsProvider == AdsProvider::NoAds) {
    ShowHidePopUp(ContinueGroupWin.Get(), true);
    co_return;
  }
  switch (config.WinAdsMechanic) {
    case WinAdsMechanicType::None:
      ShowHidePopUp(ContinueGroupWin.Get(), true);
      break;
    case WinAdsMechanicType::CoinsMultiply:
      ShowCoinsMultiplyMechanic();
      break;
    case WinAdsMechanicType::Accumulation:
      if (AccHelper.Alive()) AccHelper->InitializePercent();
      ShowAccumulationMechanic();
      break;
    case WinAdsMechanicType::BothMechanics:
      if (BMAccHelper.Alive()) BMAccHelper->InitializePercent();
      ShowBothWinMechanic();
      break;
  }
}

void GuiController::ShowLevelNumbers(bool passed) {
  ShowHideScore(false);
  if (!_ScoreController.Alive()) return;
  if (passed) _ScoreController->ShowLevelPassed();
  else _ScoreController->ShowPercentCompleted();
  _ScoreController->ShowBestScore();
  _ScoreController->ShowHideAdditionalInfo(true);
}

void GuiController::ShowCollectedCoins() {
  int coins = GameManager::InstanceExist() ? GameManager::Instance()->CurrentCoinsCollected : 0;
  std::string text = AppSDK::Services::FormatOne(REWARD_TEXT_FORMAT, coins);
  if (RewardText.Alive()) RewardText->text = text;
  if (BMRewardText.Alive()) BMRewardText->text = text;
}

void GuiController::ShowCoinsMultiplyMechanic() {
  ShowHidePopUp((RewardedAvailable() ? MultiplyCoinsGroup : ContinueGroupWin).Get(), true);
}

void GuiController::ShowAccumulationMechanic() {
  if (RewardedAvailable()) GenerateAccumulation();
  else ShowHidePopUp(ContinueGroupWin.Get(), true);
}

void GuiController::ShowBothWinMechanic() {
  if (RewardedAvailable()) GenerateAccumulation();
  else ShowHidePopUp(ContinueGroupWin.Get(), true);
}

void GuiController::GenerateAccumulation() {
  GameManager* gm = ManagerFor("GenerateAccumulation");
  if (!gm) return;
  bool both = Config().WinAdsMechanic == WinAdsMechanicType::BothMechanics;
  SkinsController* skins = SkinsController::InstanceExist() ? SkinsController::Instance().Get() : nullptr;
  skinForAccumulation = skins ? skins->GetRandomSkinForAccumulation() : -1;
  if (skinForAccumulation == -1) {
    if (both) {
      SetShown(BMPrizeProgressGroup, false);
      SetShown(BMPrizeLabelGroup, false);
      Play(BothMechanicsGroup, SHOW_PROGRESS_STATE);
      // The group offers the multiply part only, usable at once (no bar holds it back).
      SetInteractable(BMAccumulationUnlockButton, true);
    } else {
      ShowHidePopUp(ContinueGroupWin.Get(), true);
    }
    return;
  }
  int start = gm->CurrentAccumulationProgress;
  int end = gm->AccumulatePoints();
  std::string icon = skins->GetIconForSkin(skinForAccumulation);
  if (both) {
    SetShown(BMPrizeProgressGroup, true);
    SetShown(BMPrizeLabelGroup, true);
    if (BMAccumulationSkinImage.Alive()) BMAccumulationSkinImage->sprite = icon;
    if (BMAccHelper.Alive()) BMAccHelper->StartAccumulation(start, end, skinForAccumulation);
    Play(BothMechanicsGroup, SHOW_PROGRESS_STATE);
  } else {
    if (AccumulationSkinImage.Alive()) AccumulationSkinImage->sprite = icon;
    if (AccHelper.Alive()) AccHelper->StartAccumulation(start, end, skinForAccumulation);
    Play(AccumulationGroup, SHOW_PROGRESS_STATE);
  }
}

void GuiController::UnlockAccumulationScreen() {
  SetInteractable(AccumulationUnlockButton, true);
  SetInteractable(BMAccumulationUnlockButton, true);
}

void GuiController::AccumulationGoalReached() {
  WinAdsMechanicType mechanic = Config().WinAdsMechanic;
  if (mechanic == WinAdsMechanicType::BothMechanics) {
    AccumulationGoalReady = true;
    SetInteractable(BMAccumulationUnlockButton, false);
  } else if (mechanic == WinAdsMechanicType::Accumulation) {
    SetInteractable(AccumulationUnlockButton, false);
    PlayUnlessIn(AccumulationGroup, SHOW_PRIZE_STATE);
  }
}

void GuiController::GetAccumulatedSkin() {
  if (_levelChoiceMade) return;
  if (!RewardedAvailable()) {
    if (Config().WinAdsMechanic == WinAdsMechanicType::BothMechanics) PlayNoVideoHint(NoAdsGetSkinBothView);
    else PlayNoVideoHint(NoAdsGetSkinAccumView);
  }
  ShowRewardedThen(&GuiController::OnGetAccumulatedSkinSuccess);
}

void GuiController::OnGetAccumulatedSkinSuccess() {
  GameManager* gm = ManagerFor("OnGetAccumulatedSkinSuccess");
  if (!gm) return;
  _levelChoiceMade = true;
  gm->UnlockAccumulatedSkin(skinForAccumulation);
  AccumulationGoalReady = false;
  // With the accumulation offer alone the level's coins and keys are still unbanked here.
  gm->SaveCollectedCoins(false);
  gm->SaveCollectedKeys();
  int progression = gm->NextLevel(false, false, true);
  if (_ScoreController.Alive()) _ScoreController->ResetData(progression);
  ShowPrizeMachineOrDone();
  ReportRewarded(AdsPlacement::skin);
}

void GuiController::LoseAccumulatedSkin() {
  if (_levelChoiceMade) return;
  GameManager* gm = ManagerFor("LoseAccumulatedSkin");
  if (!gm) return;
  _levelChoiceMade = true;
  PlayTap();
  gm->ResetAccumulationProgress();
  AccumulationGoalReady = false;
  gm->SaveCollectedCoins(false);
  gm->SaveCollectedKeys();
  int progression = gm->NextLevel(false, false, false);
  if (_ScoreController.Alive()) _ScoreController->ResetData(progression);
  ShowPrizeMachineOrDone();
}

void GuiController::HideWinWindow() {
  ShowHidePopUp(WinWindow.Get(), false);
  ShowHidePopUp(ContinueGroupWin.Get(), false);
  const CommonGameConfig& config = Config();
  if (config.CurrentAdsProvider == AdsProvider::NoAds) return;
  if (config.WinAdsMechanic == WinAdsMechanicType::CoinsMultiply) {
    ShowHidePopUp(MultiplyCoinsGroup.Get(), false);
    return;
  }
  bool both = config.WinAdsMechanic == WinAdsMechanicType::BothMechanics;
  if (!both && config.WinAdsMechanic != WinAdsMechanicType::Accumulation) return;
  const AnimatorRef& group = both ? BothMechanicsGroup : AccumulationGroup;
  if (group.Alive() && !group->IsInState(HIDE_PRIZE_STATE) && !group->IsInState(HIDE_PROGRESS_STATE) &&
      !group->IsInState(IDLE_WINDOW_STATE)) {
    if (group->IsInState(SHOW_PROGRESS_STATE)) group->Play(HIDE_PROGRESS_STATE);
    else if (group->IsInState(SHOW_PRIZE_STATE)) group->Play(HIDE_PRIZE_STATE);
  }
  SetInteractable(both ? BMAccumulationUnlockButton : AccumulationUnlockButton, false);
}

void GuiController::ShowPlainContinue() {
  bool winWindowUp = WinWindow.Alive() && WinWindow->IsInState(SHOW_WINDOW_STATE);
  if (!winWindowUp) {
    // The level ended without the win window: it comes up with the level's numbers.
    ShowWinWindowTitle(false);
    ShowCollectedCoins();
    ShowLevelNumbers(false);
    ShowHidePopUp(WinWindow.Get(), true);
  }
  ShowHidePopUp(ContinueGroupWin.Get(), true);
}

// 5. The lose window ---------------------------------------------------------------------------

Platform::Task GuiController::DelayedLoseShow() {
  co_await Platform::WaitSeconds(DelayForLoseWindow);
  ShowLevelNumbers(false);
  ShowHidePopUp(LoseWindow.Get(), true);
  if (Config().LoseAdsMechanic != LoseAdsMechanicType::None && RewardedAvailable()) {
    ShowHidePopUp(SkipOrRevieveGroup.Get(), true);
    Play(SkipOrRevieveCountdown, REVIVE_COUNTDOWN_STATE);
  } else {
    ShowHidePopUp(ContinueGroupLose.Get(), true);
    Play(SkipOrRevieveCountdown, IDLE_REVIVE_COUNTDOWN_STATE);
  }
}

void GuiController::SkipOrReviveCountdownFailed() {
  ShowHidePopUp(SkipOrRevieveGroup.Get(), false);
  ShowHidePopUp(ContinueGroupLose.Get(), true);
}

void GuiController::UseSkipOrRevive() {
  if (_levelChoiceMade) return;
  PlayTap();
  if (!RewardedAvailable()) PlayNoVideoHint(NoAdsRevive);
  ShowRewardedThen(&GuiController::OnSkipOrRevive);
}

void GuiController::OnSkipOrRevive() {
  GameManager* gm = ManagerFor("OnSkipOrRevive");
  if (!gm) return;
  gm->LevelCompleted(false, true);
  if (Config().LoseAdsMechanic == LoseAdsMechanicType::Skip) {
    int progression = gm->NextLevel(false, false, true);
    if (_ScoreController.Alive()) _ScoreController->ResetData(progression);
    ShowHideMainScreen(true);
  } else {
    // Revived: the level on screen goes on being played.
    gm->GameOver = false;
  }
  _levelChoiceMade = false;
  HideLoseWindow();
  ShowHideScore(true);
  Play(SkipOrRevieveCountdown, IDLE_REVIVE_COUNTDOWN_STATE);
  if (_ScoreController.Alive()) _ScoreController->ShowBestScore();
  ReportRewarded(AdsPlacement::skip_or_revive);
}

void GuiController::RestartGame() {
  if (_levelChoiceMade) return;
  GameManager* gm = ManagerFor("RestartGame");
  if (!gm) return;
  _levelChoiceMade = true;
  gm->LevelRestart();
  PlayTap();
  int progression = gm->NextLevel(true, false, false);
  if (_ScoreController.Alive()) _ScoreController->ResetData(progression);
  HideLoseWindow();
  ShowHideMainScreen(true);
  ShowHideScore(true);
  Play(SkipOrRevieveCountdown, IDLE_REVIVE_COUNTDOWN_STATE);
  _levelChoiceMade = false;
}

void GuiController::HideLoseWindow() {
  ShowHidePopUp(LoseWindow.Get(), false);
  ShowHidePopUp(SkipOrRevieveGroup.Get(), false);
  ShowHidePopUp(ContinueGroupLose.Get(), false);
}

// 6. Free coins --------------------------------------------------------------------------------

void GuiController::GetFreeCoins(Platform::Transform& pos) {
  PlayTap();
  coinsSpawnPos = &pos;
  if (!RewardedAvailable()) PlayNoVideoHint(NoAdsFreeGold);
  ShowRewardedThen(&GuiController::OnFreeCoinsSuccess);
}

void GuiController::GetFreeCoinsAt(std::string path) {
  Platform::Transform* at = transform().Find(path);
  if (!at) {
    Platform::Log::Error("GuiController.GetFreeCoins on " + gameObject().Path() + ": no object \"" + path +
                         "\" to start the coins from; they start from the effect's own start point");
    at = &transform();
  }
  GetFreeCoins(*at);
}

void GuiController::OnFreeCoinsSuccess() {
  GameManager* gm = ManagerFor("OnFreeCoinsSuccess");
  if (!gm) return;
  gm->GetFreeCoins();
  UpdateCoins(false);
  if (Platform::Transform* from = coinsSpawnPos.Get()) PlayCoinsEffect(*from);
  else PlayCoinsEffect();
  if (CustomizeUiController.Alive()) CustomizeUiController->UpdateUnlockButtonState(-1);
  ReportRewarded(AdsPlacement::coins);
}

// 7. Registration ------------------------------------------------------------------------------

void RegisterWinLoseOperations(Platform::TypeBuilder<GuiController>& type) {
  type.Method("PrepareWinLoseWindows", &GuiController::PrepareWinLoseWindows);
  type.Method("NextLevel", &GuiController::NextLevel);
  type.Method("ShowPrizeMachineOrDone", &GuiController::ShowPrizeMachineOrDone);
  type.Method("ActionsAfterComplete", &GuiController::ActionsAfterComplete);
  type.Method("PrizeMachineWasClosed", &GuiController::PrizeMachineWasClosed);
  type.Method("GameOver", &GuiController::GameOver);
  type.Method("GameOverWin", &GuiController::GameOverWin);
  type.Method("GameOverLose", &GuiController::GameOverLose);
  type.Method("UnlockAccumulationScreen", &GuiController::UnlockAccumulationScreen);
  type.Method("AccumulationGoalReached", &GuiController::AccumulationGoalReached);
  type.Method("GetAccumulatedSkin", &GuiController::GetAccumulatedSkin);
  type.Method("LoseAccumulatedSkin", &GuiController::LoseAccumulatedSkin);
  type.Method("HideWinWindow", &GuiController::HideWinWindow);
  type.Method("SkipOrReviveCountdownFailed", &GuiController::SkipOrReviveCountdownFailed);
  type.Method("UseSkipOrRevive", &GuiController::UseSkipOrRevive);
  type.Method("RestartGame", &GuiController::RestartGame);
  type.Method("HideLoseWindow", &GuiController::HideLoseWindow);
  type.Method("GetFreeCoins", &GuiController::GetFreeCoinsAt);
}

}  // namespace Brightwick::Casual::SDK
