/*
 * Drives a fade from a countdown in game time, alternating between clearing and blackening the
 * screen, and counts the events it hears on the label.
 */
#include "effects/fade_sample_driver.h"

#include <string>

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void FadeSampleDriver::Update() {
  _untilBeat -= engine().clock().deltaTime;
  if (_untilBeat > 0) return;
  // Adding to the remainder carries the overshoot over: at -0.02 with a Period of 1, the next beat
  // is 0.98 s away. A Period of zero or less counts as 1 s.
  _untilBeat += Period > 0.0f ? Period : 1.0f;
  FullScreenController* fade = Fade.Get();
  if (!fade) return;
  fade->FullScreenOnHide.AddListener(*this, [this] {
    ++_cleared;
    ShowCounts();
    Fade->Blink();
  });
  // True ends the beat here; otherwise the screen was clear already and the beat goes on to Show.
  if (fade->Hide()) return;
  fade->FullScreenOnShown.AddListener(*this, [this] {
    ++_shown;
    ShowCounts();
  });
  fade->Show();
}

void FadeSampleDriver::ShowCounts() {
  if (Platform::UI::Text* label = Label.Get())
    label->text = "black " + std::to_string(_shown) + " times, clear " + std::to_string(_cleared) + " times";
}

YEWFIELD_REGISTER_COMPONENT(FadeSampleDriver) {
  type.Field("Fade", &FadeSampleDriver::Fade);
  type.Field("Period", &FadeSampleDriver::Period, Platform::FieldBounds::AtLeast(0.01));
  type.Field("Label", &FadeSampleDriver::Label);
}

}  // namespace Brightwick::Casual::SDK
