/*
 * Drives the main interface: start-up, score and currency displays, settings switches, and the
 * windows that open over the main screen. InitializeGui stores the shared configuration first,
 * since Config() feeds the later currency decisions. Button handlers change state in the game
 * manager and then redraw from it, so the manager stays the source of the numbers and mute flags
 * shown. Opening a window usually slides the main screen and score away and closing it brings them
 * back, with RateAppShowned holding the main screen down while the rating window is up. Optional
 * parts are checked before use, and many missing ones are skipped or logged.
 */
#include "ui/gui_controller.h"

#include "core/game_manager.h"
#include "effects/audio_manager.h"
#include "platform/camera/camera.h"
#include "platform/device/device.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "rewards/daily_window_controller.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/consent/brightwick_gdpr.h"
#include "ui/animator_extension.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {

using AppSDK::Services::BrightwickGDPR;
using AppSDK::Services::Ads::AdsProvider;
using AppSDK::Services::Ads::BrightwickAdsManager;

// Logs on every call that finds no manager; callers then skip the part that needs it and may carry
// on with the rest.
GameManager* GuiController::ManagerFor(const char* operation) {
  if (GameManager* manager = CurrentGameManager()) return manager;
  Platform::Log::Error(std::string("GuiController.") + operation + ": no game manager in the scene");
  return nullptr;
}

// ---- the window convention -------------------------------------------------------------

void GuiController::ShowHidePopUp(Platform::Animator* animator, bool show) {
  // A pop-up counts "IdleWindow" as hidden: from there a show plays and a hide does nothing.
  // ShowHidePanel reads the same state the opposite way, so using the wrong helper makes a resting
  // window ignore its first request.
  if (!animator) return;
  if (show) {
    if (!animator->IsInState(SHOW_WINDOW_STATE)) animator->Play(SHOW_WINDOW_STATE);
  } else if (!animator->IsInState(HIDE_WINDOW_STATE) && !animator->IsInState(IDLE_WINDOW_STATE)) {
    animator->Play(HIDE_WINDOW_STATE);
  }
}

// For a panel "IdleWindow" means it is already on screen: a show from there plays nothing, while a
// hide plays "HideWindow". The main screen, score and currency displays use this rule.
void GuiController::ShowHidePanel(Platform::Animator* animator, bool show) {
  if (!animator) return;
  if (show) {
    if (!animator->IsInState(SHOW_WINDOW_STATE) && !animator->IsInState(IDLE_WINDOW_STATE))
      animator->Play(SHOW_WINDOW_STATE);
  } else if (!animator->IsInState(HIDE_WINDOW_STATE)) {
    animator->Play(HIDE_WINDOW_STATE);
  }
}

// Each setting has a moving state and a rest state. Turning on plays only when the switch is in
// neither of the two "on" states, so a refresh with an unchanged value does not replay the
// animation, while a switch still moving the other way is turned round.
void GuiController::UpdateSwitcher(Platform::Animator* animator, bool on) {
  if (!animator) return;
  const char* target = on ? SWITCHER_TURN_ON_STATE : SWITCHER_TURN_OFF_STATE;
  const char* rest = on ? SWITCHER_IDLE_ON_STATE : SWITCHER_IDLE_OFF_STATE;
  if (!animator->IsInState(target) && !animator->IsInState(rest)) animator->Play(target);
}

// Default settings stand in until a configuration is stored. The fallback is static because a
// reference to it is returned and must outlive the call.
const CommonGameConfig& GuiController::Config() const {
  static const CommonGameConfig fresh;
  return _commonGameConfig ? *_commonGameConfig : fresh;
}

// ---- start-up and HUD -------------------------------------------------------------------

void GuiController::InitializeGui(const CommonGameConfig& activeConfig, int progressionPoints) {
  // Copies the caller's configuration into shared ownership, so the caller's object need not
  // outlive this call.
  InitializeGui(std::make_shared<const CommonGameConfig>(activeConfig), progressionPoints);
}

void GuiController::InitializeGui(std::shared_ptr<const CommonGameConfig> activeConfig, int progressionPoints) {
  _commonGameConfig = std::move(activeConfig);
  // Read through Config() rather than the pointer, so a null configuration behaves as the
  // defaults. The reference is into the object _commonGameConfig holds, so that member must not be
  // replaced while it is in use.
  const CommonGameConfig& config = Config();
  UpdateVibrationButtonState();
  UpdateMusicButtonState();
  UpdateSoundsButtonState();

  if (_ScoreController.Alive()) {
    _ScoreController->SetConfiguration(_commonGameConfig);
    _ScoreController->InitializeScore(progressionPoints);
    _ScoreController->SetupProgressView();
  }

  // Only shows what the chosen currency needs and hides nothing: objects of an unused currency
  // keep the state they already have.
  switch (config.GameCurrency) {
    case CurrencyTypeEnum::CoinsAndKeys:
      SetShown(CoinsObject, true);
      SetShown(KeysObject, true);
      // False leaves the skins window's unlock button alone; its pages are initialised only
      // further down.
      UpdateCoins(false);
      UpdateKeys();
      break;
    case CurrencyTypeEnum::Keys:
      SetShown(KeysObject, true);
      // The coin text is filled although coins are not shown in this case, so it holds a current
      // number when ShowCoinsForced brings the coins up later.
      UpdateCoins(false);
      UpdateKeys();
      break;
    case CurrencyTypeEnum::Coins:
      SetShown(CoinsObject, true);
      UpdateCoins(false);
      break;
    case CurrencyTypeEnum::NoCurrency:
      break;
  }

  if (CustomizeUiController.Alive()) CustomizeUiController->InitializeSkinsPages();

  SetShown(SkinsButton, config.GameHasSkins);

  // Two exclusive layouts: with the settings button, the configuration picks the switches; without
  // it, only the separate vibration group is set. The switches of the layout not chosen are left
  // untouched.
  if (config.ShowSettingsButton) {
    SetShown(SettingsButton, true);
    SetShown(VibrationSettingsSwitcher, config.VibrationSettings);
    SetShown(SoundsSettingsSwitcher, config.SoundsSettings);
    SetShown(MusicSettingsSwitcher, config.MusicSettings);
  } else {
    SetShown(SettingsButton, false);
    SetShown(VibrationSwitcherGroup, config.ShowVibrationSwitcher);
  }

  if (config.CurrentAdsProvider != AdsProvider::NoAds) SetShown(BannersBG, true);

  PrepareWinLoseWindows();

  // The answer may come after this controller has been destroyed, so the callback holds a checked
  // reference instead of a bare this.
  Platform::Ref<GuiController> self(this);
  BrightwickGDPR::RequestGdprApplicability([self](bool applies) {
    if (self.Alive()) SetShown(self->WithdrawConsentButton, applies);
  });
  BrightwickGDPR::CheckGDPR();
}

void GuiController::ShowHideMainScreen(bool show) {
  // While RateAppShowned is set, a request to show is turned into a hide, so another window that
  // closes cannot bring the main screen up behind the rating window. The start helper keeps its
  // current state for that time.
  ShowHidePanel(MainScreenAnimator.Get(), show && !RateAppShowned);
  if (!RateAppShowned) SetShown(GameStartHelper, show);
  // The consent check and cross promotion follow the argument alone, not the rating flag.
  if (show) {
    BrightwickGDPR::CheckGDPR();
    BrightwickAdsManager::ShowCrossPromo();
  } else {
    BrightwickAdsManager::HideCrossPromo();
  }
}

void GuiController::ShowHideScore(bool show) { ShowHidePanel(ScoreAnimator.Get(), show); }

void GuiController::ShowHideCurrency(bool show) { ShowHidePanel(CurrencyAnimator.Get(), show); }

void GuiController::StartGame() {
  // Cleared before the manager is called, so whatever its StartGame sets off already finds the
  // flag false. Without a manager the error is logged and the main screen still slides away.
  _levelChoiceMade = false;
  if (auto* gm = ManagerFor("StartGame")) gm->StartGame();
  ShowHideMainScreen(false);
  if (_ScoreController.Alive()) _ScoreController->ShowHideAdditionalInfo(false);
}

void GuiController::ResetScoreController(int waypointsCount) {
  // Restarts the score for a new count with the configuration given at start-up; that is not
  // passed again.
  if (_ScoreController.Alive()) _ScoreController->InitializeScore(waypointsCount);
}

void GuiController::UpdateScore() {
  if (_ScoreController.Alive()) _ScoreController->UpdateScore();
}

void GuiController::UpdateProgress() {
  if (_ScoreController.Alive()) _ScoreController->UpdateProgress();
}

void GuiController::UpdateCoins(bool updateCustomizeBuyButton) {
  auto* gm = ManagerFor("UpdateCoins");
  if (!gm) return;
  // The total joins the manager's count with the coins of the current run: 120 and 15 read "135".
  // Callers must refresh after either number changes, as nothing here watches them.
  if (CoinsCount.Alive()) CoinsCount->text = std::to_string(gm->CoinsCount + gm->CurrentCoinsCollected);
  if (updateCustomizeBuyButton && CustomizeUiController.Alive()) CustomizeUiController->UpdateUnlockButtonState(-1);
}

void GuiController::UpdateKeys() {
  auto* gm = ManagerFor("UpdateKeys");
  if (!gm) return;
  int keys = gm->KeysCount + gm->CurrentKeysCollected;
  // Each of the three slots has a filled and an empty icon, and exactly one of them is switched
  // on. With 2 keys, slots 0 and 1 show filled and slot 2 empty; more than 3 keys simply fill all
  // three.
  for (int i = 0; i < 3; ++i) {
    // The size test comes first, so a list shorter than three is never indexed past its end.
    bool filled = i < static_cast<int>(KeysActive.size()) && KeysActive[i].Alive();
    bool empty = i < static_cast<int>(KeysInActive.size()) && KeysInActive[i].Alive();
    if (!filled || !empty) {
      // Names the list at fault; when both icons are missing it names KeysActive. The slots before
      // this one have already been updated, the later ones stay as they were.
      Platform::Log::Error("GuiController.UpdateKeys: key slot " + std::to_string(i) + " has no " +
                           (filled ? "KeysInActive" : "KeysActive") + " icon on " + gameObject().Path());
      return;
    }
    KeysActive[i]->SetActive(i < keys);
    KeysInActive[i]->SetActive(i >= keys);
  }
}

void GuiController::ShowCoinsForced(bool show, bool hideKeys) {
  // Showing puts coins up whatever the game's currency is; hiding returns to what the
  // configuration asks for. With currency Keys, (true, true) gives coins on and keys off, and a
  // later (false, true) gives coins off and keys on: hideKeys counts only while showing.
  CurrencyTypeEnum currency = Config().GameCurrency;
  bool hasKeys = currency == CurrencyTypeEnum::Keys || currency == CurrencyTypeEnum::CoinsAndKeys;
  if (show) {
    SetShown(CoinsObject, true);
    if (hasKeys) SetShown(KeysObject, !hideKeys);
    return;
  }
  bool hasCoins = currency == CurrencyTypeEnum::Coins || currency == CurrencyTypeEnum::CoinsAndKeys;
  SetShown(CoinsObject, hasCoins);
  SetShown(KeysObject, hasKeys);
}

void GuiController::PlayCoinsEffect(Platform::Transform& pos) {
  if (!CoinsEffectController.Alive()) {
    Platform::Log::Error("GuiController: no CoinsEffectController on " + gameObject().Path());
    return;
  }
  // A point of the interface starts where it is drawn; a point of the world where the main
  // camera shows it.
  if (auto* rect = pos.gameObject().GetComponent<Platform::UI::RectTransform>()) {
    CoinsEffectController->Play(rect->ScreenPivot());
  } else if (auto* camera = Platform::Camera::main()) {
    glm::vec3 p = camera->WorldToScreenPoint(pos.position());
    // Only the screen position goes on to the effect; the depth in p.z is dropped.
    CoinsEffectController->Play({p.x, p.y});
  } else {
    Platform::Log::Error("GuiController.PlayCoinsEffect: no main camera shows " + pos.gameObject().Path() +
                         "; the coins start from the effect's own start point");
    // The effect still plays without a known start, so the coins are seen to arrive even though
    // they leave from the default point.
    CoinsEffectController->CollectItem();
  }
}

// The variant without a position, for callers that have no source point; it is also the one
// registered by name below.
void GuiController::PlayCoinsEffect() {
  if (!CoinsEffectController.Alive()) {
    Platform::Log::Error("GuiController: no CoinsEffectController on " + gameObject().Path());
    return;
  }
  CoinsEffectController->CollectItem();
}

// Without an effect both delays are 0, so a caller that times the coin count by them does not wait
// for coins that never fly.
float GuiController::SummaryDelayForIncreaseCoins() const {
  return CoinsEffectController.Alive() ? CoinsEffectController->ArrivalSpan() : 0.0f;
}

float GuiController::DelayBeforeIncreaseCoins() const {
  return CoinsEffectController.Alive() ? CoinsEffectController->FirstArrivalDelay() : 0.0f;
}

void GuiController::ShowHideBannersBg(bool show) { SetShown(BannersBG, show); }

void GuiController::ShowHideLoader(bool show) { SetShown(Loader, show); }

// ---- windows ----------------------------------------------------------------------------

void GuiController::OpenSettings(bool show) {
  // The settings window and the three displays behind it always move in opposite directions.
  // ShowHideSettings is also registered separately, for changing the window without touching those
  // displays; the tap sound comes from there, so it is played once either way.
  ShowHideSettings(show);
  ShowHideMainScreen(!show);
  ShowHideScore(!show);
  ShowHideCurrency(!show);
}

void GuiController::ShowHideSettings(bool show) {
  PlayTap();
  ShowHidePopUp(SettingsAnimator.Get(), show);
}

void GuiController::SwitchVibration() {
  // The manager switches first and the button is redrawn last, from the manager's flag; redrawing
  // earlier would show the old state. The sound and music switches keep the same order.
  if (auto* gm = ManagerFor("SwitchVibration")) gm->SwitchVibration();
  PlayTap();
  UpdateVibrationButtonState();
}

void GuiController::SwitchSounds() {
  if (auto* gm = ManagerFor("SwitchSounds")) gm->SwitchSounds();
  // The tap is requested once the manager has handled the switch, not before it.
  PlayTap();
  UpdateSoundsButtonState();
}

void GuiController::SwitchMusic() {
  if (auto* gm = ManagerFor("SwitchMusic")) gm->SwitchMusic();
  PlayTap();
  UpdateMusicButtonState();
}

void GuiController::UpdateVibrationButtonState() {
  auto* gm = ManagerFor("UpdateVibrationButtonState");
  if (!gm) return;
  // The manager stores "muted", the interface shows "on", hence the inversion. Vibration is drawn
  // twice, by the animated switch and by an on/off pair of objects, and both must be set from the
  // same value to agree.
  bool on = !gm->VibrationMuted;
  UpdateSwitcher(VibrationAnimator.Get(), on);
  SetShown(VibrationOn, on);
  SetShown(VibrationOff, !on);
}

void GuiController::UpdateMusicButtonState() {
  if (auto* gm = ManagerFor("UpdateMusicButtonState")) UpdateSwitcher(MusicAnimator.Get(), !gm->MusicMuted);
}

void GuiController::UpdateSoundsButtonState() {
  if (auto* gm = ManagerFor("UpdateSoundsButtonState")) UpdateSwitcher(SoundAnimator.Get(), !gm->SoundsMuted);
}

void GuiController::PlayTap() {
  // A scene without an audio manager is just silent here; no error is logged.
  if (AudioManager::InstanceExist()) AudioManager::Instance()->PlaySound(AudioClipsEnum::Tap);
}

void GuiController::ShowHideSkins(bool show) {
  PlayTap();
  // The window and the skins controller can each be missing, so every step below checks the one it
  // uses. A missing window is logged, yet the rest of the screen change still runs, so closing
  // still brings the main screen back.
  bool window = CustomizeUiController.Alive();
  bool skins = SkinsController::InstanceExist();
  if (window) CustomizeUiController->UpdateUnlockButtonState(-1);
  if (!window) Platform::Log::Error("GuiController.ShowHideSkins: no CustomizeUiController on " + gameObject().Path());
  // The preview camera follows the window: it is switched before the preview object is prepared on
  // opening, and before that object is removed on closing.
  if (skins) SkinsController::Instance()->ShowHidePreviewCamera(show);
  if (window) CustomizeUiController->ShowHideDetails(show);
  if (show) {
    if (window) CustomizeUiController->UpdateAllButtons();
    // Also needs the game manager, which knows the current skin; without it the window opens with
    // no preview prepared.
    if (skins && GameManager::InstanceExist()) SkinsController::Instance()->PreparePreview(GameManager::Instance()->CurrentSkin);
    if (window) CustomizeUiController->OpenStartPage();
  } else if (skins) {
    SkinsController::Instance()->RemovePreviewObj();
  }
  ShowHidePopUp(SkinsAnimator.Get(), show);
  ShowHideMainScreen(!show);
  ShowHideScore(!show);
  // Used in place of ShowHideCurrency: the coins must stay in view in the skins window even in a
  // game that has none in its normal display, while the keys give way. Closing restores the
  // configured set.
  ShowCoinsForced(show, true);
}

void GuiController::InitializeDailies(const std::vector<DailyRewardEntity>& rewards) {
  if (DailyWindowController* window = DailiesWindow.Get()) window->InitializeDailies(rewards);
  else Platform::Log::Error("GuiController.InitializeDailies: no DailiesWindow on " + gameObject().Path() + "; the calendar is not shown");
}

// Showing lays the calendar out again (the day may have changed since); hiding stops the
// countdown, which only runs while the window is up.
void GuiController::ShowHideDailies(bool show) {
  // Without the window, hiding the main screen would leave the player nothing to tap.
  if (!DailiesAnimator.Alive()) {
    // Returns before anything has changed, for hiding as well as showing.
    Platform::Log::Error("GuiController.ShowHideDailies: no DailiesAnimator on " + gameObject().Path() +
                         "; the screen stays as it is");
    return;
  }
  // Unlike the animator, the window's controller may be missing: the pop-up then still opens and
  // closes, without its calendar being refreshed.
  if (DailyWindowController* window = DailiesWindow.Get()) {
    if (show) window->ReinitilizeWindow();
    else window->StartStopTimer(false);
  }
  // The currency display is not moved, so it stays as it is while the calendar is open; the
  // settings and rating windows do slide it away.
  ShowHidePopUp(DailiesAnimator.Get(), show);
  ShowHideMainScreen(!show);
  ShowHideScore(!show);
}

void GuiController::ShowHideRateApp(bool show) {
  // Must come before ShowHideMainScreen, which reads it. On closing, a flag still true would turn
  // the request to show the main screen into another hide and the player would be left without it.
  RateAppShowned = show;
  ShowHidePopUp(RateAppAnimator.Get(), show);
  ShowHideMainScreen(!show);
  ShowHideScore(!show);
  ShowHideCurrency(!show);
}

void GuiController::RateAppOpenStore() {
  auto settings = StorePage.Get();
  // A missing settings object and an empty identifier are handled alike: logged, with no page
  // opened. The rating window closes in either case, so the player is not held there.
  if (!settings || settings->ApplicationIdentifier.empty()) {
    Platform::Log::Error("GuiController: the store page settings (" + StorePage.path() +
                         ") name no ApplicationIdentifier; the store page cannot be opened");
  } else {
    // The two parts are joined with nothing between them, so the link must already end with
    // whatever has to stand before the identifier.
    Platform::Application::OpenURL(settings->GOOGLE_PLAY_LINK + settings->ApplicationIdentifier);
  }
  ShowHideRateApp(false);
}

void GuiController::ShowHideError(bool show) {
  // Opening and closing are not mirror images: opening raises only the pop-up and leaves the
  // displays behind it alone, while closing asks for both the main screen and the score whatever
  // their state was before.
  if (show) {
    ShowHidePopUp(ErrorAnimator.Get(), true);
    return;
  }
  ShowHideMainScreen(true);
  ShowHideScore(true);
  ShowHidePopUp(ErrorAnimator.Get(), false);
}

void GuiController::WithdrawConsentClick_GUIAction() { BrightwickGDPR::WithdrawConsent(); }

// Binds fields and methods to the names used from outside the code. A string changed here no
// longer matches the data saved under the old name, even where the spelling looks odd, so member
// and string should be changed with care.
YEWFIELD_REGISTER_COMPONENT(GuiController) {
  type.Field("_ScoreController", &GuiController::_ScoreController);
  type.Field("CoinsCount", &GuiController::CoinsCount);
  type.Field("WinWindow", &GuiController::WinWindow);
  type.Field("MultiplyCoinsGroup", &GuiController::MultiplyCoinsGroup);
  type.Field("AccumulationGroup", &GuiController::AccumulationGroup);
  type.Field("BothMechanicsGroup", &GuiController::BothMechanicsGroup);
  type.Field("ContinueGroupWin", &GuiController::ContinueGroupWin);
  type.Field("AccumulationSkinImage", &GuiController::AccumulationSkinImage);
  type.Field("BMAccumulationSkinImage", &GuiController::BMAccumulationSkinImage);
  type.Field("AccHelper", &GuiController::AccHelper);
  type.Field("BMAccHelper", &GuiController::BMAccHelper);
  type.Field("AccumulationUnlockButton", &GuiController::AccumulationUnlockButton);
  type.Field("BMAccumulationUnlockButton", &GuiController::BMAccumulationUnlockButton);
  type.Field("RewardText", &GuiController::RewardText);
  type.Field("BMRewardText", &GuiController::BMRewardText);
  type.Field("BMPrizeProgressGroup", &GuiController::BMPrizeProgressGroup);
  type.Field("BMPrizeLabelGroup", &GuiController::BMPrizeLabelGroup);
  // Zero is the lower bound, since a wait cannot be negative; the lose window's delay has the same
  // bound.
  type.Field("DelayForWinWindow", &GuiController::DelayForWinWindow, Platform::FieldBounds::AtLeast(0));
  type.Field("LoseWindow", &GuiController::LoseWindow);
  type.Field("SkipOrRevieveCountdown", &GuiController::SkipOrRevieveCountdown);
  type.Field("SkipOrRevieveGroup", &GuiController::SkipOrRevieveGroup);
  type.Field("ContinueGroupLose", &GuiController::ContinueGroupLose);
  type.Field("DelayForLoseWindow", &GuiController::DelayForLoseWindow, Platform::FieldBounds::AtLeast(0));
  type.Field("SoundAnimator", &GuiController::SoundAnimator);
  type.Field("MusicAnimator", &GuiController::MusicAnimator);
  type.Field("VibrationAnimator", &GuiController::VibrationAnimator);
  type.Field("CustomizeUiController", &GuiController::CustomizeUiController);
  type.Field("SkinsAnimator", &GuiController::SkinsAnimator);
  type.Field("CurrencyAnimator", &GuiController::CurrencyAnimator);
  type.Field("CoinsObject", &GuiController::CoinsObject);
  type.Field("KeysObject", &GuiController::KeysObject);
  type.Field("KeysActive", &GuiController::KeysActive);
  type.Field("KeysInActive", &GuiController::KeysInActive);
  type.Field("SettingsButton", &GuiController::SettingsButton);
  type.Field("VibrationSettingsSwitcher", &GuiController::VibrationSettingsSwitcher);
  type.Field("SoundsSettingsSwitcher", &GuiController::SoundsSettingsSwitcher);
  type.Field("MusicSettingsSwitcher", &GuiController::MusicSettingsSwitcher);
  type.Field("VibrationSwitcherGroup", &GuiController::VibrationSwitcherGroup);
  type.Field("VibrationOn", &GuiController::VibrationOn);
  type.Field("VibrationOff", &GuiController::VibrationOff);
  type.Field("MainScreenAnimator", &GuiController::MainScreenAnimator);
  type.Field("ScoreAnimator", &GuiController::ScoreAnimator);
  type.Field("SettingsAnimator", &GuiController::SettingsAnimator);
  type.Field("ErrorAnimator", &GuiController::ErrorAnimator);
  type.Field("RateAppAnimator", &GuiController::RateAppAnimator);
  type.Field("Loader", &GuiController::Loader);
  type.Field("GameStartHelper", &GuiController::GameStartHelper);
  type.Field("SkinsButton", &GuiController::SkinsButton);
  type.Field("CoinsEffectController", &GuiController::CoinsEffectController);
  type.Field("BannersBG", &GuiController::BannersBG);
  type.Field("WithdrawConsentButton", &GuiController::WithdrawConsentButton);
  type.Field("NoAdsFreeGold", &GuiController::NoAdsFreeGold);
  type.Field("NoAdsRevive", &GuiController::NoAdsRevive);
  type.Field("NoAdsGetX3MultiplyView", &GuiController::NoAdsGetX3MultiplyView);
  type.Field("NoAdsGetSkinAccumView", &GuiController::NoAdsGetSkinAccumView);
  type.Field("NoAdsGetX3BothView", &GuiController::NoAdsGetX3BothView);
  type.Field("NoAdsGetSkinBothView", &GuiController::NoAdsGetSkinBothView);
  type.Field("DailiesWindow", &GuiController::DailiesWindow);
  type.Field("DailiesAnimator", &GuiController::DailiesAnimator);
  type.Field("StorePage", &GuiController::StorePage);

  // From here on, operations that can be called by name, such as from a button.
  type.Method("ShowHideMainScreen", &GuiController::ShowHideMainScreen);
  type.Method("ShowHideScore", &GuiController::ShowHideScore);
  type.Method("ShowHideCurrency", &GuiController::ShowHideCurrency);
  type.Method("StartGame", &GuiController::StartGame);
  type.Method("ResetScoreController", &GuiController::ResetScoreController);
  type.Method("UpdateScore", &GuiController::UpdateScore);
  type.Method("UpdateProgress", &GuiController::UpdateProgress);
  type.Method("UpdateCoins", &GuiController::UpdateCoins);
  type.Method("UpdateKeys", &GuiController::UpdateKeys);
  // PlayCoinsEffect is overloaded, so the cast picks the version without arguments; the one that
  // takes a Transform is not registered in this block.
  type.Method("PlayCoinsEffect", static_cast<void (GuiController::*)()>(&GuiController::PlayCoinsEffect));
  type.Method("ShowHideBannersBg", &GuiController::ShowHideBannersBg);
  type.Method("ShowHideLoader", &GuiController::ShowHideLoader);
  type.Method("OpenSettings", &GuiController::OpenSettings);
  type.Method("ShowHideSettings", &GuiController::ShowHideSettings);
  type.Method("SwitchVibration", &GuiController::SwitchVibration);
  type.Method("SwitchSounds", &GuiController::SwitchSounds);
  type.Method("SwitchMusic", &GuiController::SwitchMusic);
  type.Method("UpdateVibrationButtonState", &GuiController::UpdateVibrationButtonState);
  type.Method("UpdateMusicButtonState", &GuiController::UpdateMusicButtonState);
  type.Method("UpdateSoundsButtonState", &GuiController::UpdateSoundsButtonState);
  type.Method("ShowHideSkins", &GuiController::ShowHideSkins);
  type.Method("ShowHideDailies", &GuiController::ShowHideDailies);
  type.Method("ShowHideRateApp", &GuiController::ShowHideRateApp);
  type.Method("RateAppOpenStore", &GuiController::RateAppOpenStore);
  type.Method("ShowHideError", &GuiController::ShowHideError);
  type.Method("WithdrawConsentClick_GUIAction", &GuiController::WithdrawConsentClick_GUIAction);
  // The win and lose windows add their own operations to the same type through this call, so a new
  // one for them belongs there.
  RegisterWinLoseOperations(type);
}

}  // namespace Brightwick::Casual::SDK
