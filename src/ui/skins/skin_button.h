#pragma once
// SkinButton: one skin's button in the skins window. SkinIndex is editor-set: the skin id it
// stands for. Setup gives it the catalogue's icons and class; UpdateSelection shows it owned
// (tappable; selected or not) or locked. The UI Button on the same object is what the player
// taps (its onClick calls OnSkinButtonPressed) and what turns interactable.
//
// Template fields: "SkinIndex", "EliteSkin", "SelectedBG", "NotSelectedBG", "LockedBG",
// "LockedIcon", "UnlockedIcon" (objects; the icons carry UI images), "SelectorAnimator",
// "Uniqueness", "CustomizeController".
// Methods by name: "OnSkinButtonPressed", "Blink", "TrippleBlink", "UnlockSkin", "UpdateSelection".

#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "ui/skins/skin.h"
#include "ui/skins/skin_uniqueness.h"

namespace Brightwick::Casual::SDK {

class CustomizeWindowController;

class SkinButton : public Platform::Component {
 public:
  static constexpr const char* SELECTOR_BLINK_STATE = "SkinSelectorBlink";
  static constexpr const char* SELECTOR_TRIPPLE_BLINK_STATE = "SkinSelectorTrippleBlink";

  int SkinIndex = 0;
  bool EliteSkin = false;
  Platform::Ref<Platform::SceneObject> SelectedBG;
  Platform::Ref<Platform::SceneObject> NotSelectedBG;
  Platform::Ref<Platform::SceneObject> LockedBG;
  Platform::Ref<Platform::SceneObject> LockedIcon;
  Platform::Ref<Platform::SceneObject> UnlockedIcon;
  Platform::Ref<Platform::Animator> SelectorAnimator;
  SkinUniqueness Uniqueness = SkinUniqueness::Common;
  Platform::Ref<CustomizeWindowController> CustomizeController;

  // Not elite; the catalogue's class and icons.
  void Setup(const Skin& skin);
  // Keeps the controller unless one is stored; UpdateSelection.
  void InitializeSkin(CustomizeWindowController& controller);
  void UpdateSelection();
  // Tap: an owned, not selected skin is equipped and previewed.
  void OnSkinButtonPressed();
  int GetPageNumber() const { return SkinIndex / 10 - 1; }
  bool IsSkinUnlocked() const;
  bool IsEliteSkin() const { return EliteSkin; }
  bool IsUniqueSkin() const { return Uniqueness != SkinUniqueness::Common; }
  int GetIndex() const { return SkinIndex; }
  SkinUniqueness GetUniqueness() const { return Uniqueness; }
  // One step of the random selector.
  void Blink();
  // The random selector's last step, on the winner.
  void TrippleBlink();
  // Unlocks (owned, saved, effect), refreshes the buy button, equips and previews.
  void UnlockSkin();
};

}  // namespace Brightwick::Casual::SDK
