#pragma once
// ShakeSampleDriver: the beat of the shake sandbox (`yewfield --sample samples/shake_sample`).
// On its first frame it raises OnStart; from then on it raises OnBeat every Period seconds
// of game time, the first beat at once. Both are lists of persistent listeners, so a
// template says which shakes to fire without code.
//
// Template fields: "Period", "OnStart", "OnBeat".

#include "platform/component.h"
#include "platform/event.h"

namespace Brightwick::Casual::SDK {

class ShakeSampleDriver : public Platform::Component {
 public:
  float Period = 0.5f;  // seconds between beats
  Platform::Event<> OnStart;
  Platform::Event<> OnBeat;

  void Start() override;
  void Update() override;

 private:
  double _untilBeat = 0;
};

}  // namespace Brightwick::Casual::SDK
