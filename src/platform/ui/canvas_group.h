#pragma once
// A group fader over an element and everything below it: alpha multiplies the alpha of every
// graphic in the group, interactable false makes every Selectable in it non-interactable,
// and blocksRaycasts false makes its graphics invisible to the pointer, so presses reach
// whatever lies under the group. Groups nest (their values multiply, or all must allow)
// unless one sets ignoreParentGroups, which starts afresh from it. A disabled group has no
// effect.

#include "platform/animation/alpha_target.h"
#include "platform/component.h"

namespace Platform::UI {

// Animator alpha tracks and fade tweens drive `alpha` through IAlphaTarget.
class CanvasGroup : public Component, public IAlphaTarget {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // Whether the groups at or above the object let its selectables be used.
  static bool GroupsAllowInteraction(const SceneObject& object);
};

}  // namespace Platform::UI
