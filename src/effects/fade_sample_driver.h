#pragma once
// FadeSampleDriver: the beat of the fade sandbox (`yewfield --sample samples/fade_sample`).
// Every Period seconds of game time it asks the fade to clear (Hide) and, when the screen
// was clear already, to go black (Show); each time the screen is clear again it flashes
// white (Blink), so the fade and the flash can be watched in turn. The counts of
// one-shot calls heard are shown on Label (a UI Text), if set.
//
// Template fields: "Fade" (reference), "Period", "Label" (reference).

#include "effects/full_screen_controller.h"
#include "platform/component.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class FadeSampleDriver : public Platform::Component {
 public:
  Platform::Ref<FullScreenController> Fade;
  float Period = 1.0f;  // seconds between beats
  Platform::Ref<Platform::UI::Text> Label;

  void Update() override;

 private:
  void ShowCounts();
  double _untilBeat = 0.5;
  int _shown = 0;
  int _cleared = 0;
};

}  // namespace Brightwick::Casual::SDK
