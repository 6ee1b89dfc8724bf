/*
 * Grows grass over a grave for as long as the player keeps a pointer down, by scaling the speed of
 * one animation. ActivateStage leads to Activate by a delayed call, and from then on Update does
 * the work: it turns the pointer state into an animator parameter, swaps the hint, paces the
 * pulses and watches the animation's time. The animator itself holds the progress, so nothing here
 * counts how long the player has held.
 */
#include "level/stages/grass_fill_stage_data.h"

#include "effects/vibration_controller.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {
// The primary pointer is down: the left mouse button (which is touch 0) or a touch that has not
// ended this frame.
bool PrimaryPointerHeld() {
  if (Platform::Input::GetMouseButton(0)) return true;
  // One touch still down is enough, whichever finger it is, so changing fingers without a gap
  // keeps the growth running.
  for (int i = 0; i < Platform::Input::touchCount(); ++i) {
    const Platform::TouchPhase phase = Platform::Input::GetTouch(i).phase;
    if (phase != Platform::TouchPhase::Ended && phase != Platform::TouchPhase::Canceled) return true;
  }
  return false;
}
}  // namespace

void GrassFillStageData::ActivateStage(ToolsType previousTool) {
  ActivateCam();
  ActivateBehindOpeningFade(previousTool, [this] {
    ActivateStageTool();
    RaiseActivation();
    // The string must match the method name registered at the end of the file.
    Invoke("Activate", ActivationDelay);
  });
}

void GrassFillStageData::Activate() {
  if (Platform::Animator* grass = GrassAnimator.Get()) {
    // Zeroed before Play, so the state does not advance until the first held frame.
    grass->SetFloat(Multiplier, 0.0f);
    grass->Play(ACTION_NAME);
  } else {
    Platform::Log::Error("GrassFillStageData: " + gameObject().Path() +
                         " has no GrassAnimator; holding grows nothing and the stage cannot complete");
  }
  _enabled = true;
  if (GameGUI* gui = GameGUI::Instance().Get()) gui->HoldTutorShow(HintTexts::HOLD_TO_PLAY);
}

void GrassFillStageData::Update() {
  if (!_enabled) return;
  Platform::Animator* grass = GrassAnimator.Get();
  GameGUI* gui = GameGUI::Instance().Get();
  if (!PrimaryPointerHeld()) {
    // A zero multiplier freezes the state where it is, so the next hold resumes from there.
    if (grass) grass->SetFloat(Multiplier, 0.0f);
    if (gui) gui->HoldTutorShow(HintTexts::HOLD_TO_PLAY);
    return;
  }
  if (gui) gui->HoldTutorHide();
  if (grass) grass->SetFloat(Multiplier, Speed);
  Vibrate();
  // With Speed 0.1, a 2 s clip needs 0.9 * 2 / 0.1 = 18 s of holding in total.
  if (grass && grass->GetCurrentAnimatorStateInfo(0).normalizedTime >= COMPLETE_AT) {
    _enabled = false;
    ForceComplete();
  }
}

void GrassFillStageData::Vibrate() {
  // The test comes before the frame's time is added: at 0.04 s a frame and FreqVibr 0.1, the
  // counter reads 0, 0.04, 0.08, 0.12 and the fourth call pulses. The excess is dropped, so pulses
  // then come every third call.
  if (_vibroCounter >= FreqVibr) {
    _vibroCounter = 0;
    if (SDK::VibrationController* vibration = SDK::VibrationController::Instance().Get())
      vibration->Vibrate(hapticType);
  }
  _vibroCounter += Platform::Time::deltaTime();
}

void GrassFillStageData::ForceComplete() { Complete(); }

YEWFIELD_REGISTER_COMPONENT_BASED(GrassFillStageData, ABaseStageData) {
  using G = GrassFillStageData;
  type.Field("ActivationDelay", &G::ActivationDelay, Platform::FieldBounds::AtLeast(0));
  type.Field("GrassAnimator", &G::GrassAnimator);
  type.Field("ACTION_NAME", &G::ACTION_NAME);
  type.Field("Multiplier", &G::Multiplier);
  type.Field("Speed", &G::Speed);
  type.Field("FreqVibr", &G::FreqVibr, Platform::FieldBounds::AtLeast(0));
  type.Field("hapticType", &G::hapticType);
  type.Method("Activate", &G::Activate);
  type.Method("ForceComplete", &G::ForceComplete);
  type.Method("Vibrate", &G::Vibrate);
}

}  // namespace Brightwick::Casual::Yewfield
