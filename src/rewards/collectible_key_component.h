#pragma once
// CollectibleKeyComponent: a key lying in a level. The first time a collider whose object's tag
// contains "player" (any case) enters its trigger, the key counts once: a camera impulse, one
// collected key for the game manager, and the key's object is destroyed.
//
// Template field: "_alreadyUsed".

#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class CollectibleKeyComponent : public Platform::Component {
 public:
  bool _alreadyUsed = false;

  void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Brightwick::Casual::SDK
