#pragma once
// AdsChestsWindowController: the ads-chests window. It opens with the ad button; the skip
// button follows 2 seconds later. After the ad the prize is shown (a coin amount in
// `_coinsCountText` or a skin's icon in `_skinRewardIcon`) with a tap-to-continue button.
// Window states follow the pop-up convention: "IdleWindow" (hidden), "ShowWindow",
// "HideWindow".
//
// Template fields: "_animator", "_tapToContinueButton", "_skipButton", "_adsButton" (objects),
// "_skinRewardIcon" (image), "_coinsCountText" (text), "_coinsReward", "_skinReward" (objects
// shown for the kind of prize won). Methods by name: "ShowAds_GUIAction", "Skip_GUIAction",
// "TapToContinue_GUIAction".

#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class AdsChestsWindowController : public Platform::Component {
 public:
  static constexpr float SKIP_BUTTON_DELAY = 2.0f;

  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::SceneObject> _tapToContinueButton;
  Platform::Ref<Platform::SceneObject> _skipButton;
  Platform::Ref<Platform::SceneObject> _adsButton;
  Platform::Ref<Platform::UI::Image> _skinRewardIcon;
  Platform::Ref<Platform::UI::Text> _coinsCountText;
  Platform::Ref<Platform::SceneObject> _coinsReward;  // shown when coins were won
  Platform::Ref<Platform::SceneObject> _skinReward;   // shown when a skin was won

  void Show();
  void ShowHide(bool show);
  void Close();
  void RewardGold(int amount);
  void RewardSkin(const std::string& icon);
  void ShowAdsButton(bool show);
  void ShowTapToContinue(bool show);
  void ShowSkipButton(bool show);

  void ShowAds_GUIAction();
  void Skip_GUIAction();
  void TapToContinue_GUIAction();

  // Waits `delay` seconds of game time, then shows the skip button.
  Platform::Task ShowSkipButtonRoutine(float delay);
};

}  // namespace Brightwick::Casual::SDK
