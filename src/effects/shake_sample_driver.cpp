/*
 * Raises one event at start and another on a repeating countdown.
 */
#include "effects/shake_sample_driver.h"

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void ShakeSampleDriver::Start() { OnStart.Invoke(); }

void ShakeSampleDriver::Update() {
  _untilBeat -= engine().clock().deltaTime;
  if (_untilBeat > 0) return;
  // Added, not assigned, so lateness carries over: a beat reached at -0.02 with Period 0.5 leaves
  // 0.48.
  _untilBeat += Period > 0.0f ? Period : 1.0f;
  OnBeat.Invoke();
}

YEWFIELD_REGISTER_COMPONENT(ShakeSampleDriver) {
  type.Field("Period", &ShakeSampleDriver::Period, Platform::FieldBounds::AtLeast(0.01));
  type.Field("OnStart", &ShakeSampleDriver::OnStart);
  type.Field("OnBeat", &ShakeSampleDriver::OnBeat);
}

}  // namespace Brightwick::Casual::SDK
