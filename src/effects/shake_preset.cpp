/*
 * Fills a shake preset from code and names the fields that its data records may set.
 */
#include "effects/shake_preset.h"

namespace Brightwick::Casual::SDK {

void ShakePreset::Init(float amplitude_, float frequency_, float duration_, const AnimationCurve& blendOverLifetime_,
                       Target target_) {
  amplitude = amplitude_;
  frequency = frequency_;
  duration = duration_;
  blendOverLifetime = blendOverLifetime_;
  target = target_;
}

YEWFIELD_RECORD(ShakePreset) {
  record.Field("target", &ShakePreset::target);
  record.Field("amplitude", &ShakePreset::amplitude);
  record.Field("frequency", &ShakePreset::frequency);
  // Zero is allowed: an event in the controller's list then has no time left after its first step
  // and is removed in that pass.
  record.Field("duration", &ShakePreset::duration, Platform::FieldBounds::AtLeast(0));
  record.Field("blendOverLifetime", &ShakePreset::blendOverLifetime);
}

}  // namespace Brightwick::Casual::SDK
