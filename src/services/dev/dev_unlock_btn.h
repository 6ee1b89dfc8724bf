#pragma once
// A development button that jumps the saved level forward: Click stores 15 under "clevel" (the
// saved current level); the game takes it the next time it loads the profile.

#include "platform/component.h"

namespace Brightwick::AppSDK::Dev {

class DevUnlockBtn : public Platform::Component {
 public:
  static constexpr const char* CURRENT_LEVEL_KEY = "clevel";
  static constexpr int UNLOCKED_LEVEL = 15;

  void Click();
};

}  // namespace Brightwick::AppSDK::Dev
