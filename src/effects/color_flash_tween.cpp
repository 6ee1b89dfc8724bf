/*
 * Runs a colour tween and a float tween side by side, with the component's own fields as their
 * storage. Run hands those fields to RunColorFlash by reference, and the _canRun flag keeps
 * flashes from overlapping.
 */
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
  // Without a material, Current keeps the value from its field.
  if (Platform::Material* material = TargetMaterial()) Current = material->GetColor(ColorName);
}

void RunColorFlash(Platform::Component& owner, glm::vec4& current, glm::vec4 target, float& floatValue,
                   float targetFloatValue, float duration, int loops, std::function<void(glm::vec4)> write,
                   std::function<void()> finished) {
  Tweens::To<float>([&floatValue] { return floatValue; }, [&floatValue](float v) { floatValue = v; }, targetFloatValue,
                    duration)
      .SetLoops(loops, LoopType::Yoyo)
      .SetTarget(owner);
  // Both tweens share duration and loops, so this one's completion stands for the pair. For
  // example, 3 loops of 0.5 s go to the target, back and to the target again: finished runs after
  // 1.5 s and the colour stays at the target.
  Tweens::Colour([&current] { return current; },
                 [&current, write = std::move(write)](glm::vec4 c) {
                   current = c;
                   if (write) write(c);
                 },
                 target, duration)
      .SetLoops(loops, LoopType::Yoyo)
      .SetTarget(owner)
      .OnComplete(owner, std::move(finished));
}

void ColorFlashTween::Run() {
  if (!_canRun) return;
  // Cleared before the tweens start; a second Run during a flash would otherwise take a half-way
  // Current as its starting colour.
  _canRun = false;
  RunColorFlash(
      *this, Current, Target, FloatValue, TargetFloatValue, Duration, Loops,
      [this](glm::vec4 c) {
        // The material is looked up at each step rather than captured, so a change of MeshRenderer
        // or MaterialId takes effect during the flash.
        if (Platform::Material* material = TargetMaterial()) material->SetColor(ColorName, c);
      },
      [this] { _canRun = true; });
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
