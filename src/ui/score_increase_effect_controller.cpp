/*
 * Fills in and starts one short-lived label, then schedules its own object for destruction, so
 * each instance serves a single message.
 */
#include "ui/score_increase_effect_controller.h"

#include "platform/engine.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void ScoreIncreaseEffectController::StartEffect(const std::string& message) {
  if (EffectText.Alive()) EffectText->text = message;
  if (EffectAnimator.Alive()) EffectAnimator->Play(FLOATING_STATE);
  // Depends on neither reference above, so a label without text or animator is still removed.
  engine().Destroy(gameObject(), LifeTime);
}

YEWFIELD_REGISTER_COMPONENT(ScoreIncreaseEffectController) {
  type.Field("LifeTime", &ScoreIncreaseEffectController::LifeTime, Platform::FieldBounds::AtLeast(0));
  type.Field("EffectText", &ScoreIncreaseEffectController::EffectText);
  type.Field("EffectAnimator", &ScoreIncreaseEffectController::EffectAnimator);
}

}  // namespace Brightwick::Casual::SDK
