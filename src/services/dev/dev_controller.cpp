/*
 * Copies the slider's value into Speed on each update and prints it in the label; without a live
 * slider both keep their last values.
 */
#include "services/dev/dev_controller.h"

#include <fmt/format.h>

#include "platform/type_registry.h"

namespace Brightwick::AppSDK::Dev {

void DevController::Update() {
  if (!Slider.Alive()) return;
  Speed = Slider->value();
  if (SpeedText.Alive()) SpeedText->text = fmt::format("{}", Speed);
}

YEWFIELD_REGISTER_COMPONENT(DevController) {
  type.Field("Speed", &DevController::Speed);
  type.Field("SpeedText", &DevController::SpeedText);
  type.Field("Slider", &DevController::Slider);
}

}  // namespace Brightwick::AppSDK::Dev
