#include "effects/color_flash_tween.h"

#include "platform/tween/tweens.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

using Platform::LoopType;
using Platform::Tweens;

Platform::Material* ColorFlashTween::TargetMaterial() const {
  Platform::MeshRenderer* renderer = MeshRenderer.Get();
  return renderer ? renderer->material(MaterialId) : nullptr;
}

void ColorFlashTween::Start() {
  if (Platform::Material* material = TargetMaterial()) Current = material->GetColor(ColorName);
}

void ColorFlashTween::Run() {
  if (!_canRun) return;
  _canRun = false;
  Tweens::To<float>([this] { return FloatValue; }, [this](float v) { FloatValue = v; }, TargetFloatValue, Duration)
      .SetLoops(Loops, LoopType::Yoyo)
      .SetTarget(*this);
  Tweens::Colour([this] { return Current; },
                 [this](glm::vec4 c) {
                   Current = c;
                   if (Platform::Material* material = TargetMaterial()) material->SetColor(ColorName, Current);
                 },
                 Target, Duration)
      .SetLoops(Loops, LoopType::Yoyo)
      .SetTarget(*this)
      .OnComplete(*this, [this] { _canRun = true; });
}

YEWFIELD_REGISTER_COMPONENT(ColorFlashTween) {
  using C = ColorFlashTween;
  type.Field("MeshRenderer", &C::MeshRenderer);
  type.Field("MaterialId", &C::MaterialId);
  type.Field("ColorName", &C::ColorName);
  type.Field("Current", &C::Current);
  type.Field("Target", &C::Target);
  type.Field("Duration", &C::Duration);
  type.Field("Loops", &C::Loops);
  type.Field("FloatValue", &C::FloatValue);
  type.Field("TargetFloatValue", &C::TargetFloatValue);
  type.Method("Run", &C::Run);
}

}  // namespace Brightwick::Casual::SDK
