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
// Fields used only by the end-of-level windows (win, lose, hints) are declared for the scene's
// wiring; their flows live elsewhere.

#include <memory>
#include <string>
#include <vector>

#include "core/common_game_config.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources/assets.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/collecting_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/daily_reward_entity.h"
#include "ui/score_controller.h"
#include "ui/skins/customize_window_controller.h"
#include "ui/store_page_settings.h"

namespace Brightwick::Casual::SDK {

class DailyWindowController;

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
  ObjectRef AccHelper;                      // the accumulation bar's object
  ObjectRef BMAccHelper;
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

  // The window convention's two rules besides the shared one, and the switch convention.
  static void ShowHidePopUp(Platform::Animator* animator, bool show);
  static void ShowHidePanel(Platform::Animator* animator, bool show);
  static void UpdateSwitcher(Platform::Animator* animator, bool on);

  // The configuration given to InitializeGui; the fresh-asset values before that.
  const CommonGameConfig& Config() const;

 private:
  // The tap sound, through the scene's audio manager (none in a scene without one).
  void PlayTap();
};

}  // namespace Brightwick::Casual::SDK
