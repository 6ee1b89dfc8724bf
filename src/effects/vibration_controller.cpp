/*
 * Maps named game feedbacks to haptic patterns and plays them. Each feedback method asks Config
 * for the settings, picks its pattern there and passes it to Vibrate, the one place where the mute
 * switch is checked. Vibrate itself needs no settings, so a direct call works before Initialize.
 */
#include "effects/vibration_controller.h"

#include "core/sdk_logger.h"
#include "effects/feedback_switches.h"
#include "platform/device/haptic_patterns.h"
#include "platform/device/haptics.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void VibrationController::Initialize(VibrationConfig vibrationConfig) { _vibrationConfig = vibrationConfig; }

void VibrationController::Vibrate(HapticType type) {
  if (FeedbackSwitches::VibrationMuted()) return;
  const Platform::NamedHapticPattern& pattern = Platform::StandardHapticPattern(type);
  Platform::Haptics::Play(pattern.pattern, pattern.name);
}

// The pointer leads into the stored settings, so callers use it at once and do not keep it. Config
// runs before the mute check, so missing settings are reported even while vibration is muted.
const VibrationConfig* VibrationController::Config(const char* feedback) {
  if (_vibrationConfig) return &*_vibrationConfig;
  // The insert succeeds only the first time for a feedback, which limits the log to one warning
  // for each.
  if (_warned.insert(feedback).second)
    SdkLogger::Warning(std::string("VibrationController.") + feedback +
                       ": no VibrationConfig yet (Initialize has not run); nothing vibrates");
  return nullptr;
}

void VibrationController::VibrateCollect() {
  if (const VibrationConfig* c = Config("VibrateCollect")) Vibrate(c->CoinsCollectVibration);
}

void VibrationController::VibrateFailure() {
  if (const VibrationConfig* c = Config("VibrateFailure")) Vibrate(c->FailureVibration);
}

void VibrationController::VibrateSkinSelector() {
  if (const VibrationConfig* c = Config("VibrateSkinSelector")) Vibrate(c->SkinSelectorVibration);
}

void VibrationController::GrassCutVibration() {
  if (const VibrationConfig* c = Config("GrassCutVibration")) Vibrate(c->SkinSelectorVibration);
}

YEWFIELD_REGISTER_COMPONENT(VibrationController) {
  using V = VibrationController;
  type.Method("Vibrate", &V::Vibrate);
  type.Method("VibrateCollect", &V::VibrateCollect);
  type.Method("VibrateFailure", &V::VibrateFailure);
  type.Method("VibrateSkinSelector", &V::VibrateSkinSelector);
  type.Method("GrassCutVibration", &V::GrassCutVibration);
}

}  // namespace Brightwick::Casual::SDK
