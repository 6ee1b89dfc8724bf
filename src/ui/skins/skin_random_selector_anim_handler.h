#pragma once
// SkinRandomSelectorAnimHandler: on the selector object inside a skin button, next to its
// Animator. The selector's triple-blink clip raises "UnlockSkin" as an animation event; this
// relays it to the SkinButton on the object or its parents.
//
// Methods by name: "UnlockSkin".

#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class SkinRandomSelectorAnimHandler : public Platform::Component {
 public:
  void UnlockSkin();
};

}  // namespace Brightwick::Casual::SDK
