#pragma once
// Lays the active children of a UI element out in one centred row, Spacing canvas units apart
// (centre to centre), so a row that shows a varying number of items (the semaphore lights)
// stays centred whatever the count. Runs when enabled and after the frame's updates; only the
// children's horizontal anchored positions are written.

#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class CenteredRow : public Platform::Component {
 public:
  float Spacing = 64;

  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace Brightwick::Casual::SDK
