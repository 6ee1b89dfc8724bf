#pragma once
// The shared show/hide rule of the window convention. A window's animator has the states
// "ShowWindow", "HideWindow" and "IdleWindow"; a window rests in "IdleWindow" when the scene
// starts. ShowHide plays at most one state:
//   show: "ShowWindow" when the current state is "HideWindow" or "IdleWindow";
//   hide: "HideWindow" when the current state is "ShowWindow".
// Any other current state (a state of another controller, a window mid-transition into a
// state this rule does not name) plays nothing. A missing animator is a configuration error:
// logged, nothing played.

#include "platform/animation/animator.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

class AnimatorExtension {
 public:
  AnimatorExtension() = delete;

  static void ShowHide(Platform::Animator* animator, bool show);
  static void ShowHide(const Platform::Ref<Platform::Animator>& animator, bool show);
};

}  // namespace Brightwick::Casual::SDK
