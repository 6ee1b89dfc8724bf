/*
 * Looks the SkinButton up when the event arrives instead of storing a reference, so the template
 * has nothing to wire.
 */
#include "ui/skins/skin_random_selector_anim_handler.h"

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "ui/skins/skin_button.h"

namespace Brightwick::Casual::SDK {

void SkinRandomSelectorAnimHandler::UnlockSkin() {
  if (SkinButton* button = gameObject().GetComponentInParent<SkinButton>()) {
    button->UnlockSkin();
    return;
  }
  // The path in the message tells which of many similar selector objects is misplaced.
  Platform::Log::Error("SkinRandomSelectorAnimHandler on " + gameObject().Path() +
                       ": no SkinButton on this object or its parents; the unlock event is dropped");
}

YEWFIELD_REGISTER_COMPONENT(SkinRandomSelectorAnimHandler) {
  type.Method("UnlockSkin", &SkinRandomSelectorAnimHandler::UnlockSkin);
}

}  // namespace Brightwick::Casual::SDK
