/*
 * Runs a tool's entrance as a single task held in _drop. Show and Hide both stop that task first,
 * so two drops never move Model at once and a hidden tool does not raise OnAppeared.
 */
#include "tools/tool_appearance.h"

#include <algorithm>

#include "platform/time.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void ToolAppearance::Show() {
  StopTask(_drop);
  if (Platform::SceneObject* target = Target.Get()) target->SetActive(true);
  _drop = StartTask(DropIn());
}

void ToolAppearance::Hide() {
  StopTask(_drop);
  // An interrupted drop would otherwise leave the model hanging above its resting place.
  if (Platform::Transform* model = Model.Get()) model->SetLocalPosition(glm::vec3(0.0f));
  if (Platform::SceneObject* target = Target.Get()) target->SetActive(false);
}

Platform::Task ToolAppearance::DropIn() {
  for (float t = 0.0f; t < AppearSeconds; t += Platform::Time::deltaTime()) {
    // k falls from 1 to 0 and is squared, so the fall slows near the end. Halfway through the
    // defaults, k is 0.5 and the height 0.6 x 0.25 = 0.15.
    const float k = 1.0f - std::clamp(t / AppearSeconds, 0.0f, 1.0f);
    if (Platform::Transform* model = Model.Get()) model->SetLocalPosition(glm::vec3(0.0f, DropHeight * k * k, 0.0f));
    co_await Platform::NextFrame();
  }
  // Lands exactly on zero, also when AppearSeconds is 0 and the loop never runs.
  if (Platform::Transform* model = Model.Get()) model->SetLocalPosition(glm::vec3(0.0f));
  OnAppeared.Invoke();
}

YEWFIELD_REGISTER_COMPONENT(ToolAppearance) {
  type.Field("Target", &ToolAppearance::Target);
  type.Field("Model", &ToolAppearance::Model);
  type.Field("AppearSeconds", &ToolAppearance::AppearSeconds, Platform::FieldBounds::AtLeast(0));
  type.Field("DropHeight", &ToolAppearance::DropHeight);
  type.Field("OnAppeared", &ToolAppearance::OnAppeared);
  type.Method("Show", &ToolAppearance::Show);
  type.Method("Hide", &ToolAppearance::Hide);
}

}  // namespace Brightwick::Casual::Yewfield
