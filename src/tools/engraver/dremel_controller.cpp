#include "tools/engraver/dremel_controller.h"

#include "effects/throttled_vibration.h"
#include "level/stages/simple_stages.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/paint/paint_sphere.h"
#include "platform/paint/paintable_texture.h"
#include "platform/type_registry.h"
#include "tools/engraver/engraver_face_data.h"
#include "tools/screen_offset_move.h"
#include "tools/tool_context.h"
#include "tools/tool_scene_helpers.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {

// The surface the face's brush cuts: the paintable of its Painted renderer.
Platform::PaintableTexture* FaceSurface(EngraverFaceData& face) {
  if (Platform::MeshRenderer* painted = face.Painted.Get())
    if (auto* surface = painted->gameObject().GetComponent<Platform::PaintableTexture>()) return surface;
  return face.gameObject().GetComponentInChildren<Platform::PaintableTexture>(true);
}

}  // namespace

EngraverStageData* DremelController::Stage() const {
  LevelController* level = CurrentLevel();
  return level ? level->EngraverStageData.Get() : nullptr;
}

void DremelController::OnEnable() {
  ActivateLevelCamera(CameraIndex, *this, "DremelController");
  _isEnabled = true;
  if (GameGUI* gui = CurrentGui()) gui->MoveTutorShow(HintTexts::MOVE_TO_ENGRAVE, HintTexts::MOVE_TUTOR_DELAY);
  _joystick = GraveyardJoystick();
  if (Platform::UI::DynamicJoystick* joystick = _joystick.Get()) {
    _showedJoystick = !joystick->gameObject().activeSelf();
    joystick->gameObject().SetActive(true);
  }
  _nextBtnShowed = false;
  StopMovement();
  PlaceOnFace();
}

// The joystick covers the whole screen under the interface: left on, the later stages would
// take every press for a press on the interface. It goes when the engraver is put away, unless
// it was already shown when the engraver came.
void DremelController::OnDisable() {
  _isEnabled = false;
  StopMovement();
  if (Platform::UI::DynamicJoystick* joystick = _joystick.Get())
    if (_showedJoystick) joystick->gameObject().SetActive(false);
  _showedJoystick = false;
}

// The engraver's origin is its bit's tip, where the brush sits: it goes onto the face's plane
// at the face's centre, so the brush cuts the face at its full radius wherever the tool slides.
// Without a face (broken level data) nothing can be engraved or measured: the brush paints
// nothing and the next button is offered at once, so the player can still go on.
void DremelController::PlaceOnFace() {
  EngraverStageData* stage = Stage();
  EngraverFaceData* face = stage ? stage->EngraverFaceData.Get() : nullptr;
  Platform::PaintableTexture* surface = face ? FaceSurface(*face) : nullptr;
  Platform::PaintSphere* brush = Painter.Get() ? Painter->GetComponent<Platform::PaintSphere>() : nullptr;
  if (brush) brush->SetEnabled(surface != nullptr);
  if (!surface) {
    Platform::Log::Error("DremelController on \"" + gameObject().Path() +
                         "\": the level has no face to engrave; the next button is offered at once");
    _nextBtnShowed = true;
    if (GameGUI* gui = CurrentGui()) gui->NextBtnGOShow(*this, [this] { Finish(); });
    return;
  }
  if (brush) brush->Targets = {Platform::Ref<Platform::PaintableTexture>(surface)};
  Platform::Transform* tool = ObjectForMove.Get();
  if (!tool) return;
  const glm::vec3 centre = surface->UvToWorld(glm::vec2(0.5f));
  tool->SetPosition({ClampToLimits(centre.x, XLimits), ClampToLimits(centre.y, YLimits), centre.z});
}

void DremelController::Update() {
  if (!_isEnabled) return;
  EngravingMove();
  if (Platform::Input::GetMouseButtonDown(0)) {
    if (GameGUI* gui = CurrentGui()) gui->MoveTutorHide();
    if (Platform::SceneObject* sparks = Sparks.Get()) sparks->SetActive(true);
    if (Platform::SceneObject* painter = Painter.Get()) painter->SetActive(true);
    if (Platform::Animator* spin = Animator.Get()) spin->SetEnabled(true);
  }
  if (Platform::Input::GetMouseButtonUp(0)) StopMovement();
}

void DremelController::EngravingMove() {
  if (!ScreenOffsetMove(ObjectForMove.Get(), offset, distance, XLimits, YLimits)) return;
  Vibrate();
  EngraverStageData* stage = Stage();
  if (!stage) return;
  if (stage->IncrementProgress()) {
    _isEnabled = false;
    _nextBtnShowed = true;
    StopMovement();
    if (GameGUI* gui = CurrentGui()) gui->NextHide();
    return;
  }
  if (!_nextBtnShowed && stage->GetPercent() >= PercentForShowNext && !stage->IsComplete()) {
    _nextBtnShowed = true;
    if (GameGUI* gui = CurrentGui()) gui->NextBtnGOShow(*this, [this] { Finish(); });
  }
}

void DremelController::Finish() {
  _isEnabled = false;
  if (GameGUI* gui = CurrentGui()) gui->NextHide();
  StopMovement();
  if (EngraverStageData* stage = Stage())
    stage->ForceComplete();
  else
    Platform::Log::Error("DremelController on \"" + gameObject().Path() + "\": the level has no engraver stage to complete");
}

void DremelController::StopMovement() {
  if (Platform::SceneObject* sparks = Sparks.Get()) sparks->SetActive(false);
  if (Platform::SceneObject* painter = Painter.Get()) painter->SetActive(false);
  if (Platform::Animator* spin = Animator.Get()) spin->SetEnabled(false);
}

void DremelController::Vibrate() {
  SDK::ThrottledVibration throttle{FreqVibr, hapticType, _vibroCounter};
  throttle.Vibrate();
  _vibroCounter = throttle._vibroCounter;
}

YEWFIELD_REGISTER_COMPONENT(DremelController) {
  using D = DremelController;
  type.Field("Sparks", &D::Sparks);
  type.Field("ObjectForMove", &D::ObjectForMove);
  type.Field("SpeedTouch", &D::SpeedTouch);
  type.Field("Animator", &D::Animator);
  type.Field("Painter", &D::Painter);
  type.Field("CameraIndex", &D::CameraIndex);
  type.Field("_isEnabled", &D::_isEnabled);
  type.Field("_nextBtnShowed", &D::_nextBtnShowed);
  type.Field("PercentForShowNext", &D::PercentForShowNext, Platform::FieldBounds::Range(0, 1));
  type.Field("XLimits", &D::XLimits);
  type.Field("YLimits", &D::YLimits);
  type.Field("offset", &D::offset);
  type.Field("distance", &D::distance);
  type.Field("_vibroCounter", &D::_vibroCounter);
  type.Field("FreqVibr", &D::FreqVibr, Platform::FieldBounds::AtLeast(0));
  type.Field("hapticType", &D::hapticType);
  type.Field("_joystick", &D::_joystick);
  type.Method("Vibrate", &D::Vibrate);
  type.Method("StopMovement", &D::StopMovement);
}

}  // namespace Brightwick::Casual::Yewfield
