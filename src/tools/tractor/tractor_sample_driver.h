#pragma once
// TractorSampleDriver: the owner of the tractor stage in its sandbox (`yewfield --sample
// samples/tractor_sample`), played with the mouse as a finger. On its first frame it stops the
// sandbox's orbiting camera (a drag steers the tractor instead), puts the camera at
// CameraPosition / CameraEuler and gives it a camera brain (blend BlendSeconds) so the stage's
// camera takes over when the stage shows it; it shows the joystick, hands the stage its three
// callbacks and shows it. The progress line reads "Drag to drive" until the first move, then
// "Flattened {n}%" (the mean progress against the stage's completion threshold, at most 100),
// and "Field flattened!" once the stage reports it is done.
//
// Template fields: "Stage" (TractorStageController), "Joystick" (the joystick's object),
// "ProgressText" (Text), "CameraPosition", "CameraEuler" (degrees), "BlendSeconds".

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"
#include "tools/tractor/tractor_stage_controller.h"

namespace Brightwick::Casual::Yewfield {

class TractorSampleDriver : public Platform::Component {
 public:
  static constexpr const char* START_TEXT = "Drag to drive";
  static constexpr const char* DONE_TEXT = "Field flattened!";

  Platform::Ref<TractorStageController> Stage;
  Platform::Ref<Platform::SceneObject> Joystick;
  Platform::Ref<Platform::UI::Text> ProgressText;
  glm::vec3 CameraPosition{0.0f, 5.0f, -4.5f};
  glm::vec3 CameraEuler{45.0f, 0.0f, 0.0f};
  float BlendSeconds = 1.0f;

  // What the progress line says for a mean progress and a threshold.
  static std::string PercentText(float progress, float threshold);

  void Start() override;

 private:
  void Say(const std::string& text);
};

}  // namespace Brightwick::Casual::Yewfield
