#pragma once
// GuiController: the screen-space interface of the game scene. It drives the main (start)
// screen, the score and currency panels, the settings window with its three switches, the
// skins window, the rate-app and error windows, the busy indicator and the banner backdrop.
//
// Windows are never switched on or off directly: each has an animator with the states
// "ShowWindow", "HideWindow" and "IdleWindow", and a show or hide plays at most one of them,
// by one of three rules on the window's current state:
//   shared (AnimatorExtension::ShowHide)  show from Hide/Idle;          hide from Show
//   pop-up (settings, error, skins, rate-app, dailies)
//                                         show from anything but Show;  hide from anything but Hide/Idle
//   panel (main screen, score, currency)  show from anything but Show/Idle; hide from anything but Hide
// "IdleWindow" is the rest state: hidden for pop-ups, visible for the panels.
//
// Switches (sounds, music, vibration) follow the switch convention: a switch that is on has the
// target state "SwitcherTurnOn" and rest state "SwitcherTurnOnIdle", off "SwitcherTurnOff" and
// "SwitcherTurnOffIdle"; updating plays the target unless the switch is in it or its rest.
//
// The game manager finds this component in the scene, keeps it as its Gui and calls
// InitializeGui once the profile is loaded and the first level is instantiated. Buttons in the
// scene call the operations by name.
//
// The end-of-level windows (win, lose, their rewarded-ad offers and hints) and the go-on step
// after a level are declared in their own block below and defined in
// ui/win_lose/gui_controller_win_lose.cpp, which documents their flows.

#include <memory>
#include <string>
#include <vector>

#include "core/common_game_config.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources/assets.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/collecting_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/daily_reward_entity.h"
#include "ui/score_controller.h"
#include "ui/skins/customize_window_controller.h"
#include "ui/store_page_settings.h"
#include "ui/win_lose/accumulation_helper.h"

namespace Platform {
template <class T>
class TypeBuilder;
}

namespace Brightwick::Casual::SDK {

class DailyWindowController;
class GameManager;

class GuiController : public Platform::Component {
 public:
  static constexpr const char* SHOW_WINDOW_STATE = "ShowWindow";
  static constexpr const char* IDLE_WINDOW_STATE = "IdleWindow";
  static constexpr const char* HIDE_WINDOW_STATE = "HideWindow";
  static constexpr const char* SWITCHER_TURN_ON_STATE = "SwitcherTurnOn";
  static constexpr const char* SWITCHER_IDLE_ON_STATE = "SwitcherTurnOnIdle";
  static constexpr const char* SWITCHER_TURN_OFF_STATE = "SwitcherTurnOff";
  static constexpr const char* SWITCHER_IDLE_OFF_STATE = "SwitcherTurnOffIdle";
  static constexpr const char* REWARD_TEXT_FORMAT = "REWARD: {0}";
  // The store page: GOOGLE_PLAY_LINK (its value is a setting of StorePage) + the application id.
  static constexpr const char* STORE_PAGE_SETTINGS_PATH = "config/ui/store_page";

  using AnimatorRef = Platform::Ref<Platform::Animator>;
  using ObjectRef = Platform::Ref<Platform::SceneObject>;

  Platform::Ref<ScoreController> _ScoreController;
  Platform::Ref<Platform::UI::Text> CoinsCount;
  AnimatorRef WinWindow;                    // end-of-level windows
  AnimatorRef MultiplyCoinsGroup;
  AnimatorRef AccumulationGroup;
  AnimatorRef BothMechanicsGroup;
  AnimatorRef ContinueGroupWin;
  Platform::Ref<Platform::UI::Image> AccumulationSkinImage;
  Platform::Ref<Platform::UI::Image> BMAccumulationSkinImage;
  Platform::Ref<AccumulationHelper> AccHelper;    // bar of the accumulation group
  Platform::Ref<AccumulationHelper> BMAccHelper;  // bar of the combined group
  Platform::Ref<Platform::UI::Button> AccumulationUnlockButton;
  Platform::Ref<Platform::UI::Button> BMAccumulationUnlockButton;
  Platform::Ref<Platform::UI::Text> RewardText;
  Platform::Ref<Platform::UI::Text> BMRewardText;
  ObjectRef BMPrizeProgressGroup;
  ObjectRef BMPrizeLabelGroup;
  float DelayForWinWindow = 2;
  AnimatorRef LoseWindow;
  AnimatorRef SkipOrRevieveCountdown;
  AnimatorRef SkipOrRevieveGroup;
  AnimatorRef ContinueGroupLose;
  float DelayForLoseWindow = 1.5f;
  AnimatorRef SoundAnimator;                // sounds switch
  AnimatorRef MusicAnimator;                // music switch
  AnimatorRef VibrationAnimator;            // vibration switch
  Platform::Ref<CustomizeWindowController> CustomizeUiController;  // the skins window's content
  AnimatorRef SkinsAnimator;                // skins window
  AnimatorRef CurrencyAnimator;             // currency panel
  ObjectRef CoinsObject;
  ObjectRef KeysObject;
  std::vector<ObjectRef> KeysActive;        // three filled key icons
  std::vector<ObjectRef> KeysInActive;      // three empty key icons
  ObjectRef SettingsButton;
  ObjectRef VibrationSettingsSwitcher;      // inside the settings window
  ObjectRef SoundsSettingsSwitcher;
  ObjectRef MusicSettingsSwitcher;
  ObjectRef VibrationSwitcherGroup;         // stand-alone, when there is no settings button
  ObjectRef VibrationOn;
  ObjectRef VibrationOff;
  AnimatorRef MainScreenAnimator;
  AnimatorRef ScoreAnimator;
  AnimatorRef SettingsAnimator;
  AnimatorRef ErrorAnimator;
  AnimatorRef RateAppAnimator;
  ObjectRef Loader;                         // busy indicator
  ObjectRef GameStartHelper;                // full-screen tap-to-start area
  ObjectRef SkinsButton;
  Platform::Ref<Platform::UI::CollectingEffect> CoinsEffectController;
  ObjectRef BannersBG;
  ObjectRef WithdrawConsentButton;
  AnimatorRef NoAdsFreeGold;                // no-video hints of the end-of-level windows
  AnimatorRef NoAdsRevive;
  AnimatorRef NoAdsGetX3MultiplyView;
  AnimatorRef NoAdsGetSkinAccumView;
  AnimatorRef NoAdsGetX3BothView;
  AnimatorRef NoAdsGetSkinBothView;
  Platform::Ref<DailyWindowController> DailiesWindow;  // the daily-rewards window's content
  AnimatorRef DailiesAnimator;
  bool RateAppShowned = false;              // state: the rate-app window is up
  int skinForAccumulation = -1;             // state
  Platform::Ref<Platform::Transform> coinsSpawnPos;  // state
  std::shared_ptr<const CommonGameConfig> _commonGameConfig;  // state: given to InitializeGui
  bool AccumulationGoalReady = false;       // state
  Platform::AssetRef<StorePageSettings> StorePage{STORE_PAGE_SETTINGS_PATH};

  // Start-up and HUD.
  void InitializeGui(std::shared_ptr<const CommonGameConfig> activeConfig, int progressionPoints);
  void InitializeGui(const CommonGameConfig& activeConfig, int progressionPoints);
  void ShowHideMainScreen(bool show);
  void ShowHideScore(bool show);
  void ShowHideCurrency(bool show);
  void StartGame();
  void ResetScoreController(int waypointsCount);
  void UpdateScore();
  void UpdateProgress();
  void UpdateCoins(bool updateCustomizeBuyButton);
  void UpdateKeys();
  void ShowCoinsForced(bool show, bool hideKeys);
  void PlayCoinsEffect(Platform::Transform& pos);
  void PlayCoinsEffect();
  // The collecting effect's two delays: seconds from the start of the effect to the first coin
  // reaching the counter, and seconds over which the rest arrive.
  float SummaryDelayForIncreaseCoins() const;
  float DelayBeforeIncreaseCoins() const;
  void ShowHideBannersBg(bool show);
  void ShowHideLoader(bool show);

  // Windows.
  void OpenSettings(bool show);
  void ShowHideSettings(bool show);
  void SwitchVibration();
  void SwitchSounds();
  void SwitchMusic();
  void UpdateVibrationButtonState();
  void UpdateMusicButtonState();
  void UpdateSoundsButtonState();
  void ShowHideSkins(bool show);
  // The calendar for the daily window, which lays itself out again.
  void InitializeDailies(const std::vector<DailyRewardEntity>& rewards);
  void ShowHideDailies(bool show);
  void ShowHideRateApp(bool show);
  void RateAppOpenStore();
  void ShowHideError(bool show);
  void WithdrawConsentClick_GUIAction();

  // End-of-level windows and the go-on step (ui/win_lose/gui_controller_win_lose.cpp).
  static constexpr const char* SHOW_PROGRESS_STATE = "ShowProgress";
  static constexpr const char* HIDE_PROGRESS_STATE = "HideProgress";
  static constexpr const char* SHOW_PRIZE_STATE = "ShowPrize";
  static constexpr const char* HIDE_PRIZE_STATE = "HidePrize";
  static constexpr const char* NOT_ENOUGH_SHOW_STATE = "NotEnoughShow";
  static constexpr const char* REVIVE_COUNTDOWN_STATE = "ReviveCountdown";
  static constexpr const char* IDLE_REVIVE_COUNTDOWN_STATE = "IdleReviveCountdown";

  void PrepareWinLoseWindows();
  // The way on from a finished level: the graveyard fades to black and restores the level
  // view, then NextLevelChecking. true asks for the multiplied coins first.
  void NextLevel(bool coinsMultiplied);
  void NextLevelChecking(bool coinsMultiplied);
  void OnNextLevelMultipliedSuccess();
  void ShowPrizeMachineOrDone();
  void ShowPrizeMachine();
  void ActionsAfterComplete();
  // The prize machine closed (through the game manager): the after-level screens finish.
  void PrizeMachineWasClosed();
  // Opens the end-of-level windows: the lose window (failed) or the ads chests / win window.
  void GameOver(bool failed);
  void LevelDone();
  void ShowCollectedCoins();
  void ShowCoinsMultiplyMechanic();
  void ShowAccumulationMechanic();
  void ShowBothWinMechanic();
  void GenerateAccumulation();
  void UnlockAccumulationScreen();  // from the bar: a fill below 100 began
  void AccumulationGoalReached();   // from the bar: 0.5 s after it reached 100
  void GetAccumulatedSkin();        // take the prize (rewarded ad)
  void OnGetAccumulatedSkinSuccess();
  void LoseAccumulatedSkin();       // refuse the prize
  void HideWinWindow();
  void SkipOrReviveCountdownFailed();  // from the countdown: the offer ran out
  void UseSkipOrRevive();           // accept the offer (rewarded ad)
  void OnSkipOrRevive();
  void RestartGame();               // play the failed level again
  void HideLoseWindow();
  // Free coins for a rewarded ad; the coin effect starts at `pos`.
  void GetFreeCoins(Platform::Transform& pos);
  void OnFreeCoinsSuccess();

  // The window convention's two rules besides the shared one, and the switch convention.
  static void ShowHidePopUp(Platform::Animator* animator, bool show);
  static void ShowHidePanel(Platform::Animator* animator, bool show);
  static void UpdateSwitcher(Platform::Animator* animator, bool on);

  // The configuration given to InitializeGui; the fresh-asset values before that.
  const CommonGameConfig& Config() const;

 private:
  // The tap sound, through the scene's audio manager (none in a scene without one).
  void PlayTap();
  // The game manager, or null after one error naming the operation that needed it.
  static GameManager* ManagerFor(const char* operation);

  // End-of-level windows (ui/win_lose/gui_controller_win_lose.cpp).
  friend void RegisterWinLoseOperations(Platform::TypeBuilder<GuiController>& type);
  Platform::Task DelayedWinShow();
  Platform::Task DelayedLoseShow();
  // The go-on step in a scene without a graveyard: NextLevelChecking a frame later, so the
  // level's end (which calls NextLevel before it advances the counter) is complete first.
  Platform::Task NextLevelCheckingNextFrame(bool coinsMultiplied);
  // The go-on step once the full-screen fade is at rest (it starts only from there).
  Platform::Task GoToNextLevelWhenFadeIsFree(bool coinsMultiplied);
  static bool FadeIsFree();
  // A failed level whose multiplied-coins ad is not shown: the win window's plain continue.
  void ShowPlainContinue();
  // The win window's header: won, or failed (the plain continue of a failed level).
  void ShowWinWindowTitle(bool won);
  // GetFreeCoins by name: `path` is the object, under this one, where the coins start.
  void GetFreeCoinsAt(std::string path);
  void GameOverWin() { GameOver(false); }
  void GameOverLose() { GameOver(true); }
  // Asks for a rewarded ad; `success` runs only when it was watched (never after this
  // controller is gone).
  void ShowRewardedThen(void (GuiController::*success)());
  // Score panel away, the extra-info group up with "COMPLETED" (passed) or the percentage.
  void ShowLevelNumbers(bool passed);
  // The rewarded-ad availability that the flows ask before every request.
  static bool RewardedAvailable();
  // "NotEnoughShow" from its start on a hint, when no rewarded video is available.
  static void PlayNoVideoHint(const AnimatorRef& hint);
  // The way on from the end-of-level screen on show is taken (the next level is on its way):
  // further choices are ignored until the main screen or the level is back.
  bool _levelChoiceMade = false;
};

// Registers the end-of-level operations by name; called from GuiController's registration.
void RegisterWinLoseOperations(Platform::TypeBuilder<GuiController>& type);

}  // namespace Brightwick::Casual::SDK
