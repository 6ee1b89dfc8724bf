#pragma once
// A frame-time overlay for development. While active it keeps an exponential moving average of
// the unscaled frame time and draws, at the top left of the screen, in a box as wide as the
// screen and 2 % of its height tall (integer division), with that height as font size, dark
// blue: "12.3 ms (81 fps  0.0166)" — the smoothed time in milliseconds, the frames per second
// it gives and this frame's raw time in seconds.
//
// The overlay is its own screen-space canvas at pixel scale, a root object of this component's
// scene made on Awake and removed with the component; it is laid out again every frame, after
// the game's updates, so it follows the screen size.

#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Brightwick::AppSDK::Dev {

class FrameRateCounterComponent : public Platform::Component {
 public:
  Platform::Ref<Platform::UI::Toggle> _toggle;  // editor-set; Activate follows it
  bool IsActive = false;
  float deltaTime = 0;  // the smoothed frame time, seconds

  // The overlay box for a screen: width, height (= font size) in pixels.
  struct Box {
    int width = 0;
    int height = 0;
    int fontSize = 0;
  };
  static Box BoxFor(glm::ivec2 screen);
  // "{smoothed ms, 1 decimal} ms ({fps, no decimals} fps  {raw seconds})".
  static std::string FormatText(float smoothed, float rawFrameSeconds);

  // Bound to the toggle: restarts the average and takes the toggle's state.
  void Activate();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The overlay's label (tests, tools); none until Awake.
  Platform::UI::Text* label() const { return _label.Get(); }

 private:
  Platform::Ref<Platform::SceneObject> _overlay;
  Platform::Ref<Platform::UI::Text> _label;
};

}  // namespace Brightwick::AppSDK::Dev
