/*
 * Measures a smoothed frame time and shows it in a text overlay built in code. Awake creates the
 * overlay switched off; Activate or the IsActive field turns the measuring on, Update feeds the
 * average, and LateUpdate then sizes, fills and shows the label.
 */
#include "services/dev/frame_rate_counter_component.h"

#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Brightwick::AppSDK::Dev {

using namespace Platform;

FrameRateCounterComponent::Box FrameRateCounterComponent::BoxFor(glm::ivec2 screen) {
  // Multiplying before dividing loses less to rounding: a height of 1080 gives 2160 / 100 = 21,
  // where 1080 / 100 * 2 would give 20.
  int height = screen.y * 2 / 100;
  return {screen.x, height, height};
}

std::string FrameRateCounterComponent::FormatText(float smoothed, float rawFrameSeconds) {
  // Shortest round-trip text for the raw time, as a float prints by default.
  return fmt::format("{:.1f} ms ({:.0f} fps  {})", smoothed * 1000.0f, 1.0f / smoothed, rawFrameSeconds);
}

void FrameRateCounterComponent::Activate() {
  deltaTime = 0;
  IsActive = _toggle.Alive() && _toggle->isOn();
}

void FrameRateCounterComponent::Awake() {
  Scene& scene = gameObject().scene() ? *gameObject().scene() : engine().activeScene();
  SceneObject& overlay = SceneObject::Create("FrameRateOverlay", scene);
  auto& canvas = overlay.AddComponent<UI::Canvas>();
  canvas.uiScaleMode = UI::CanvasScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 1.0f;
  canvas.sortOrder = 10000;  // over every game screen
  SceneObject& text = SceneObject::Create("FrameRateText", overlay);
  auto& rect = text.AddComponent<UI::RectTransform>();
  // Anchors and pivot share the top left corner, so the box grows right and down from it.
  rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f, 1.0f);
  auto& label = text.AddComponent<UI::Text>();
  label.alignment = UI::TextAnchor::UpperLeft;
  label.color = glm::vec4(0.0f, 0.0f, 0.5f, 1.0f);
  label.horizontalOverflow = UI::HorizontalWrapMode::Overflow;
  _overlay = Ref<SceneObject>(&overlay);
  _label = Ref<UI::Text>(&label);
  overlay.SetActive(false);
}

void FrameRateCounterComponent::Update() {
  if (!IsActive) return;
  // Moves a tenth of the way to the new frame time. Starting from 0 with steady 0.020 s frames it
  // reads 0.002, then 0.0038, and needs about 22 frames to come within a tenth of the real value.
  deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

void FrameRateCounterComponent::LateUpdate() {
  if (!_overlay.Alive()) return;
  _overlay->SetActive(IsActive);
  if (!IsActive || !_label.Alive()) return;
  Box box = BoxFor(engine().screenSize());
  auto* rect = _label->gameObject().GetComponent<UI::RectTransform>();
  rect->sizeDelta = glm::vec2(static_cast<float>(box.width), static_cast<float>(box.height));
  _label->fontSize = box.fontSize;
  _label->text = FormatText(deltaTime, Time::unscaledDeltaTime());
}

void FrameRateCounterComponent::OnDestroy() {
  // The overlay is a root object of its own, so it must be destroyed explicitly; it may already be
  // gone, hence the Alive check.
  if (_overlay.Alive()) engine().Destroy(*_overlay);
}

YEWFIELD_REGISTER_COMPONENT(FrameRateCounterComponent) {
  type.Field("_toggle", &FrameRateCounterComponent::_toggle);
  type.Field("IsActive", &FrameRateCounterComponent::IsActive);
  type.Method("Activate", &FrameRateCounterComponent::Activate);
}

}  // namespace Brightwick::AppSDK::Dev
