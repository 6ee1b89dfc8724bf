#pragma once
// BlackScreenData: sits on the fade overlay beside its animator. The animator's states are
// "BlackScreen_Idle" (clear), "BlackScreen_Show" (fading to black) and "BlackScreen_Hide"
// (fading back); the events at the end of the show and hide animations call
// Shown_AnimAction and Hide_AnimAction here, which tell the full-screen controller.
//
// Template fields: "Animator" (reference). Methods by name: "Shown_AnimAction",
// "Hide_AnimAction".

#include "platform/animation/animator.h"
#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class BlackScreenData : public Platform::Component {
 public:
  Platform::Ref<Platform::Animator> Animator;  // the fade's animator

  // The screen is fully black: FullScreenController::InvokeOnShown.
  void Shown_AnimAction();
  // The screen is clear again: FullScreenController::InvokeOnHide.
  void Hide_AnimAction();
};

}  // namespace Brightwick::Casual::SDK
