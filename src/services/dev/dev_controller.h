#pragma once
// A development speed slider: every frame Speed takes the slider's value and the label shows
// it. A scene singleton; nothing of the game reads it.

#include "core/generic_mb_singletone.h"
#include "platform/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Brightwick::AppSDK::Dev {

class DevController : public Brightwick::Casual::SDK::GenericMBSingletone<DevController> {
 public:
  float Speed = 0;
  Platform::Ref<Platform::UI::Text> SpeedText;  // editor-set
  Platform::Ref<Platform::UI::Slider> Slider;   // editor-set

  void Update() override;
};

}  // namespace Brightwick::AppSDK::Dev
