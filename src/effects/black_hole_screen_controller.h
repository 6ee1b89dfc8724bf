#pragma once
// BlackHoleScreenController: plays a separate black-screen animation ("BlackScreenPlay") on
// its animator, apart from the fade of the full-screen controller.
//
// Template fields: "ScreenAnimator" (reference). Methods by name: "PlayBlackScreen".

#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class BlackHoleScreenController : public Platform::Component {
 public:
  static inline const std::string PLAY_STATE = "BlackScreenPlay";

  Platform::Ref<Platform::Animator> ScreenAnimator;

  void PlayBlackScreen();
};

}  // namespace Brightwick::Casual::SDK
