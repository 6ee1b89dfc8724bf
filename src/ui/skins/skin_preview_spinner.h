#pragma once
// SkinPreviewSpinner: turns the skin preview model slowly about its vertical axis, like a
// turntable in a shop window, in unscaled time (the skins window may be open while the game
// is paused).
//
// Template fields: "DegreesPerSecond".

#include "platform/component.h"

namespace Brightwick::Casual::SDK {

class SkinPreviewSpinner : public Platform::Component {
 public:
  float DegreesPerSecond = 40.0f;

  void Update() override;
};

}  // namespace Brightwick::Casual::SDK
