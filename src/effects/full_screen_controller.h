#pragma once
// FullScreenController: fades the whole screen to black and back, a scene singleton. The
// fade is an animator (BlackScreenData) whose show and hide animations end in events; the
// controller then raises FullScreenOnShown or FullScreenOnHide and removes all of that
// event's run-time listeners right after, so every listener is one-shot.
//
// The scene-change pattern: add the work to FullScreenOnShown, Show(); it runs once the
// screen is black. To continue once the screen is clear: add the continuation to
// FullScreenOnHide, then call Hide(); when Hide answers false the fade-back was not started,
// the hide listeners were all dropped, and the caller runs its continuation itself.
//
//   Show()   from "BlackScreen_Idle" only: plays "BlackScreen_Show"; otherwise nothing.
//   Hide()   unless "BlackScreen_Idle" or "BlackScreen_Hide": plays "BlackScreen_Hide", true;
//            otherwise removes every FullScreenOnHide listener, false.
//   Blink()  plays "WhiteBlink_Show" on BlinkAnimator at BlinkSpeed.
// Show and Hide set the fade animator's speed to FullScreenSpeed first. Without a fade
// animator Show does nothing and Hide answers false (after dropping the hide listeners).
//
// Template fields: "FullScreenSpeed", "BlinkSpeed", "BlackScreenData", "BlinkAnimator"
// (references), "FullScreenOnShown", "FullScreenOnHide" (events). Methods by name: "Show",
// "Hide", "Blink".

#include <string>

#include "core/generic_mb_singletone.h"
#include "effects/black_screen_data.h"
#include "platform/animation/animator.h"
#include "platform/event.h"

namespace Brightwick::Casual::SDK {

class FullScreenController : public GenericMBSingletone<FullScreenController> {
 public:
  static inline const std::string IDLE_STATE = "BlackScreen_Idle";
  static inline const std::string SHOW_STATE = "BlackScreen_Show";
  static inline const std::string HIDE_STATE = "BlackScreen_Hide";
  static inline const std::string BLINK_STATE = "WhiteBlink_Show";

  float FullScreenSpeed = 1;  // playback speed of the fade animations
  float BlinkSpeed = 1;       // playback speed of the white flash
  Platform::Ref<::Brightwick::Casual::SDK::BlackScreenData> BlackScreenData;  // the fade's animator holder
  Platform::Event<> FullScreenOnShown;  // one-shot: the screen is fully black
  Platform::Event<> FullScreenOnHide;   // one-shot: the screen is clear again
  Platform::Ref<Platform::Animator> BlinkAnimator;  // the white flash

  void Show();
  bool Hide();
  void Blink();
  // Raise the event, then remove all its run-time listeners (called by BlackScreenData).
  void InvokeOnShown();
  void InvokeOnHide();

 private:
  // The fade's animator, or null.
  Platform::Animator* FadeAnimator() const;
  void HideByName() { Hide(); }
  friend struct FullScreenControllerMethods;
};

}  // namespace Brightwick::Casual::SDK
