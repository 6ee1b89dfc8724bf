#pragma once
// PrizeComponent: one closed chest of the prize machine's window. Tapping it
// (ClickToPrize_GUIAction on its button) spends a key on it; it then shows either a coin amount
// or a skin's icon and plays its unlock.
//
// Template fields: "SkinIcon" (image), "SkinIconObject", "Coins" (objects), "CoinsCountText"
// (text), "Button", "Animator". Methods by name: "ClickToPrize_GUIAction", "SetupAsDefault".

#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class PrizeComponent : public Platform::Component {
 public:
  static constexpr const char* LOCKED_IDLE_STATE = "LockedIdle";
  static constexpr const char* UNLOCK_STATE = "Unlock";

  Platform::Ref<Platform::UI::Image> SkinIcon;
  Platform::Ref<Platform::SceneObject> SkinIconObject;
  Platform::Ref<Platform::SceneObject> Coins;          // shown for a coin prize
  Platform::Ref<Platform::UI::Text> CoinsCountText;
  Platform::Ref<Platform::UI::Button> Button;
  Platform::Ref<Platform::Animator> Animator;

  // The button turns non-interactable and the prize machine spends a key on this chest.
  void ClickToPrize_GUIAction();
  // Closed: button interactable, skin icon and coins hidden, "LockedIdle".
  void SetupAsDefault();
  // Opened on coins: the amount in plain decimal, coins shown, "Unlock".
  void GoldRewarding(int amount);
  // Opened on a skin: its icon shown, "Unlock".
  void SkinRewarding(const std::string& icon);
  // Where the coins fly from.
  Platform::Transform& GetTransform() { return transform(); }
};

}  // namespace Brightwick::Casual::SDK
