/*
 * Starts a window's animation only from the states named below, so a repeated call does not
 * restart it.
 */
#include "ui/animator_extension.h"

#include "platform/log.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

namespace {
constexpr const char* SHOW = "ShowWindow";
constexpr const char* HIDE = "HideWindow";
constexpr const char* IDLE = "IdleWindow";
}  // namespace

void AnimatorExtension::ShowHide(Platform::Animator* animator, bool show) {
  if (!animator) {
    Platform::Log::Error("AnimatorExtension.ShowHide: the window has no animator");
    return;
  }
  if (show) {
    if (animator->IsInState(HIDE) || animator->IsInState(IDLE)) animator->Play(SHOW);
  } else if (animator->IsInState(SHOW)) {
    animator->Play(HIDE);
  }
}

void AnimatorExtension::ShowHide(const Platform::Ref<Platform::Animator>& animator, bool show) {
  // A reference whose target is gone becomes null here and so takes the logged path of the pointer
  // version.
  ShowHide(animator.Alive() ? animator.Get() : nullptr, show);
}

}  // namespace Brightwick::Casual::SDK
