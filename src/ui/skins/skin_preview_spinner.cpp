/*
 * Turns its object a little each frame.
 */
#include "ui/skins/skin_preview_spinner.h"

#include "platform/time.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void SkinPreviewSpinner::Update() {
  // Scaling by frame time keeps the speed independent of frame rate: 40 degrees per second gives a
  // full turn in 9 seconds.
  transform().Rotate({0.0f, DegreesPerSecond * Platform::Time::unscaledDeltaTime(), 0.0f}, true);
}

YEWFIELD_REGISTER_COMPONENT(SkinPreviewSpinner) {
  type.Field("DegreesPerSecond", &SkinPreviewSpinner::DegreesPerSecond);
}

}  // namespace Brightwick::Casual::SDK
