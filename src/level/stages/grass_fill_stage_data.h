#pragma once
// GrassFillStageData: the last optional stage of a grave. New grass grows over the finished
// grave while the player holds a finger on the screen: the growth is an animation of the level
// template, played only while the primary pointer (touch 0 or the left mouse button) is held,
// with a light haptic pulse every FreqVibr seconds of holding; the stage completes when the
// animation is nine tenths through.
//
//   ActivateStage(p)   its camera; then (behind the opening fade when p is None) the tool set's
//                      GrassFilling, the activation event, and Activate() by name after
//                      ActivationDelay seconds
//   Activate()         the Multiplier parameter to 0 (the growth stands still), ACTION_NAME
//                      played, enabled, the hold hint "Hold to play"
//   every frame while enabled:
//     not held         Multiplier 0, the hold hint shown; nothing else
//     held             the hint hidden, Multiplier = Speed, Vibrate(), and at a normalised time
//                      of 0.9 or more on the animation's current state: disabled, then
//                      ForceComplete()
//   Vibrate()          a pulse when _vibroCounter >= FreqVibr (the counter back to 0), then the
//                      frame's time added; the counter is not reset when the finger lifts
//   ForceComplete()    the level controller's StageComplete(GrassFilling), then
//                      OnCompleteStage. No once-guard: the frame step disables the stage first
//
// Template fields besides the base's: "ActivationDelay" (1), "GrassAnimator", "ACTION_NAME",
// "Multiplier", "Speed" (0.1), "FreqVibr" (0.1), "hapticType" (LightImpact). Methods by name:
// "Activate", "ForceComplete", "Vibrate".

#include <string>

#include "effects/haptic_type.h"
#include "level/stages/a_base_stage_data.h"
#include "platform/animation/animator.h"
#include "platform/object.h"

namespace Brightwick::Casual::Yewfield {

class GrassFillStageData : public ABaseStageData {
 public:
  static constexpr float COMPLETE_AT = 0.9f;  // normalised time of the growth that completes it

  float ActivationDelay = 1;                             // equipping -> the growth may start
  Platform::Ref<Platform::Animator> GrassAnimator;       // the grass's state machine
  std::string ACTION_NAME;                               // the growth state played
  std::string Multiplier;                                // float parameter scaling its speed
  float Speed = 0.1f;                                    // that parameter while the screen is held
  float FreqVibr = 0.1f;                                 // seconds between pulses
  SDK::HapticType hapticType = SDK::HapticType::LightImpact;

  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override {}
  bool IncrementProgress() override { return false; }
  ToolsType StageTool() const override { return ToolsType::GrassFilling; }
  // Starts the growth (by name, ActivationDelay after the activation steps).
  void Activate();
  void ForceComplete();
  // The timed pulse, one frame's worth.
  void Vibrate();

  void Update() override;

  bool enabled() const { return _enabled; }
  float vibroCounter() const { return _vibroCounter; }

 private:
  bool _enabled = false;       // growth running
  float _vibroCounter = 0;     // seconds since the last pulse
};

}  // namespace Brightwick::Casual::Yewfield
