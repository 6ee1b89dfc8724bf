/*
 * Acts as the owner of a tractor stage: Start frames the main camera, shows the joystick and
 * connects the stage's callbacks to one line of text. After that the stage drives everything, and
 * each callback rewrites the line through Say. InitializeStage has to precede Show, which passes
 * the stored first-move callback on to the vehicle.
 */
#include "tools/tractor/tractor_sample_driver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/free_camera_controller.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

std::string TractorSampleDriver::PercentText(float progress, float threshold) {
  // Progress 0.4 against a threshold of 0.8 reads 50%. A threshold of 0 or less counts as already
  // met and avoids the division.
  const float share = threshold > 0.0f ? progress / threshold : 1.0f;
  // Rounding down keeps 100% for a mean that has reached the threshold: 0.79 of 0.8 reads 98%.
  const int percent = static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100.0f));
  return "Flattened " + std::to_string(percent) + "%";
}

void TractorSampleDriver::Say(const std::string& text) {
  if (Platform::UI::Text* line = ProgressText.Get()) line->text = text;
}

void TractorSampleDriver::Start() {
  if (Platform::Camera* camera = Platform::Camera::main()) {
    if (auto* orbit = camera->gameObject().GetComponent<Platform::FreeCameraController>()) orbit->SetEnabled(false);
    camera->transform().SetPosition(CameraPosition);
    camera->transform().SetEulerAngles(CameraEuler);
    auto* brain = camera->gameObject().GetComponent<Platform::CameraBrain>();
    if (!brain) brain = &camera->gameObject().AddComponent<Platform::CameraBrain>();
    brain->DefaultBlend = {Platform::BlendStyle::EaseInOut, BlendSeconds};
  }
  if (Platform::SceneObject* joystick = Joystick.Get()) joystick->SetActive(true);
  TractorStageController* stage = Stage.Get();
  // Without a stage the camera and joystick are still set up, but the text stays untouched.
  if (!stage) return;
  Say(START_TEXT);
  const Platform::Ref<TractorSampleDriver> self(this);
  const float threshold = stage->_completionThreshold;
  stage->InitializeStage(
      [self] {
        // The stage sends its last percentage before this call and none after it, so this text
        // stays.
        if (TractorSampleDriver* driver = self.Get()) driver->Say(DONE_TEXT);
      },
      [self, threshold] {
        if (TractorSampleDriver* driver = self.Get()) driver->Say(PercentText(0.0f, threshold));
      },
      [self, threshold](float progress) {
        if (TractorSampleDriver* driver = self.Get()) driver->Say(PercentText(progress, threshold));
      });
  stage->Show(nullptr, false);
}

YEWFIELD_REGISTER_COMPONENT(TractorSampleDriver) {
  using D = TractorSampleDriver;
  type.Field("Stage", &D::Stage);
  type.Field("Joystick", &D::Joystick);
  type.Field("ProgressText", &D::ProgressText);
  type.Field("CameraPosition", &D::CameraPosition);
  type.Field("CameraEuler", &D::CameraEuler);
  type.Field("BlendSeconds", &D::BlendSeconds);
}

}  // namespace Brightwick::Casual::Yewfield
