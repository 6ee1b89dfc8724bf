/*
 * Animates a label from its age: each Update moves it, turns it, fades it and finally destroys its
 * object. Awake records the starting colour that the fade is computed from.
 */
#include "effects/floating_score_label.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void FloatingScoreLabel::Awake() {
  _label = GetComponentInChildren<Platform::TextMesh>(true);
  if (Platform::TextMesh* label = _label.Get()) {
    _startColor = label->color;
    if (!Text.empty()) label->text = Text;
  }
}

void FloatingScoreLabel::SetText(const std::string& text) {
  // Kept even when there is no label yet, so that a text set before Awake is shown by it.
  Text = text;
  if (Platform::TextMesh* label = _label.Get()) label->text = text;
}

void FloatingScoreLabel::Update() {
  const float dt = Platform::Time::deltaTime();
  _age += dt;
  Platform::Transform& t = transform();
  t.SetPosition(t.position() + glm::vec3(0, RiseSpeed * dt, 0));
  // Copies the camera's rotation instead of aiming at its position, so the text stays parallel to
  // the view plane.
  if (Platform::Camera* camera = Platform::Camera::main()) t.SetRotation(camera->transform().rotation());
  if (Platform::TextMesh* label = _label.Get()) {
    // With a Lifetime of 2 and an age of 0.5, left is 0.75, so a starting alpha of 0.8 becomes
    // 0.6. The test avoids dividing by zero.
    const float left = Lifetime > 0 ? std::clamp(1.0f - _age / Lifetime, 0.0f, 1.0f) : 0.0f;
    label->color = glm::vec4(glm::vec3(_startColor), _startColor.w * left);
  }
  if (_age >= Lifetime) engine().Destroy(gameObject());
}

YEWFIELD_REGISTER_COMPONENT(FloatingScoreLabel) {
  using F = FloatingScoreLabel;
  type.Field("Text", &F::Text);
  type.Field("Lifetime", &F::Lifetime);
  type.Field("RiseSpeed", &F::RiseSpeed);
}

}  // namespace Brightwick::Casual::SDK
