#pragma once
// PrizeMachineWindowController: the prize machine's window (a grid of closed chests, a row of
// key slots, the skin marker, the ad offer and the skip / tap-to-continue captions).
//
// Window states: "Hidden" -> "ShowMain" -> "MainIdle" <-> ("SwitchMainToAds" /
// "SwitchAdsToMain") <-> "AdsIdle" -> "HideMain" or "HideAds" -> "Hidden". The caption plays
// "SelectActive" (pick a chest), "KeysSpent" (no key left, the last prize still in view) or
// "Switch" (tap to continue); the skip button "CancelHidden" or
// "ShowCancel"; the no-video hint "NotEnoughShow".
//
// Template fields: "_animator", "_adsButton", "_cancelAnimation", "_selectBoxTextAnimator",
// "_skinReward", "_skinRewardIcon", "_progressBarElements", "_lockUiObject", "_prizeComponents",
// "NoAdsAvailable". Methods by name: "ShowAds_GUIAction", "Skip_GUIAction",
// "TapToContinue_GUIAction", "ShowSkipButton".

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "rewards/prize_component.h"

namespace Brightwick::Casual::SDK {

class PrizeMachineWindowController : public Platform::Component {
 public:
  static constexpr const char* HIDDEN_STATE = "Hidden";
  static constexpr const char* SHOW_MAIN_STATE = "ShowMain";
  static constexpr const char* HIDE_MAIN_STATE = "HideMain";
  static constexpr const char* HIDE_ADS_STATE = "HideAds";
  static constexpr const char* MAIN_IDLE_STATE = "MainIdle";
  static constexpr const char* ADS_IDLE_STATE = "AdsIdle";
  static constexpr const char* SWITCH_MAIN_TO_ADS_STATE = "SwitchMainToAds";
  static constexpr const char* SWITCH_ADS_TO_MAIN_STATE = "SwitchAdsToMain";
  static constexpr const char* SELECT_ACTIVE_STATE = "SelectActive";
  static constexpr const char* SWITCH_CAPTION_STATE = "Switch";
  static constexpr const char* KEYS_SPENT_CAPTION_STATE = "KeysSpent";
  static constexpr const char* CANCEL_HIDDEN_STATE = "CancelHidden";
  static constexpr const char* SHOW_CANCEL_STATE = "ShowCancel";
  static constexpr const char* NOT_ENOUGH_SHOW_STATE = "NotEnoughShow";

  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::SceneObject> _adsButton;
  Platform::Ref<Platform::Animator> _cancelAnimation;        // the skip button's clips
  Platform::Ref<Platform::Animator> _selectBoxTextAnimator;  // pick a chest / tap to continue
  Platform::Ref<Platform::SceneObject> _skinReward;          // shown when a skin is offered
  Platform::Ref<Platform::UI::Image> _skinRewardIcon;
  std::vector<Platform::Ref<Platform::SceneObject>> _progressBarElements;  // one per key slot
  Platform::Ref<Platform::SceneObject> _lockUiObject;        // input-blocking overlay
  std::vector<Platform::Ref<PrizeComponent>> _prizeComponents;
  Platform::Ref<Platform::Animator> NoAdsAvailable;
  int _currentProgressBarIndex = 0;

  void Show();
  void ShowHide(bool show);
  void SwitchMainToAds();
  void SwitchAdsToMain();
  void ShowTapToContinue();
  // The caption stops asking for a key: the last one is spent.
  void ShowKeysSpent();
  void DecreaseProgressBarValue();
  void DefaultSetupProgressBarValue();
  // An empty icon hides the skin marker.
  void SetupSkinRewardIcon(const std::string& icon);
  void ShowSkipButton();
  void LockUi(bool lock);
  int GetPrizeCount() const { return static_cast<int>(_prizeComponents.size()); }
  void Close();

  void ShowAds_GUIAction();
  void Skip_GUIAction();
  void TapToContinue_GUIAction();
};

}  // namespace Brightwick::Casual::SDK
