#pragma once
// SkipOrReviveCountdownHandler: on the lose window's countdown object. The countdown clip
// ("ReviveCountdown") raises CountdownEnded as an animation event when it runs out; the
// handler tells the game manager's interface, which hides the skip-or-revive offer and shows
// the restart group.

#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class SkipOrReviveCountdownHandler : public Platform::Component {
 public:
  void CountdownEnded();
};

}  // namespace Brightwick::Casual::SDK
