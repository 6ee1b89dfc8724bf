#pragma once
// VibrationController: the one way the game vibrates, a scene singleton. Every pattern goes
// through Vibrate, which does nothing while the player's vibration switch
// (GameManager::VibrationMuted) is on and otherwise hands the pattern to the device's haptics
// once. The named feedbacks take their pattern from the cohort's VibrationConfig, which the
// game manager hands over with Initialize on its first frame.
//
// A named feedback asked for before Initialize vibrates nothing and logs one warning naming
// the feedback (the pattern is the configuration's to give); Vibrate(type) works at any time.
// Nothing is ever queued: a muted call is dropped.
//
// Methods by name: "Vibrate" (a HapticType name or number), "VibrateCollect",
// "VibrateFailure", "VibrateSkinSelector", "GrassCutVibration".

#include <optional>
#include <set>
#include <string>

#include "core/generic_mb_singletone.h"
#include "core/vibration_config.h"
#include "effects/haptic_type.h"

namespace Brightwick::Casual::SDK {

class VibrationController : public GenericMBSingletone<VibrationController> {
 public:
  // Stores the configuration of the named feedbacks.
  void Initialize(VibrationConfig vibrationConfig);
  // Plays `type` once, unless the player muted vibration.
  void Vibrate(HapticType type);
  void VibrateCollect();       // Vibrate(CoinsCollectVibration)
  void VibrateFailure();       // Vibrate(FailureVibration)
  void VibrateSkinSelector();  // Vibrate(SkinSelectorVibration)
  // The configuration has no pattern of its own for grass cutting: the skin selector's.
  void GrassCutVibration();

  // Empty until Initialize.
  const std::optional<VibrationConfig>& vibrationConfig() const { return _vibrationConfig; }

 private:
  // The configuration, or none after one warning naming the feedback that asked for it.
  const VibrationConfig* Config(const char* feedback);

  std::optional<VibrationConfig> _vibrationConfig;
  std::set<std::string> _warned;  // feedbacks asked for before Initialize, warned once each
};

// Plays `type` through the scene's vibration controller; nothing while the scene has none.
inline void PlayHaptic(HapticType type) {
  if (VibrationController* controller = VibrationController::Instance().Get()) controller->Vibrate(type);
}

}  // namespace Brightwick::Casual::SDK
