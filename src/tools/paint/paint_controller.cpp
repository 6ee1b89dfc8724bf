/*
 * Lets the player slide a paint gun over the tomb plate and paint while touching the screen.
 * OnEnable prepares camera, gun position, target and colour, then raises _isEnabled, which gates
 * Update and tells OnDisable whether there is still something to take down. Update does two
 * separate things: the shared move places the gun, and the first touch switches brush and jet. The
 * work ends through Finish, wired to the next button, or through OnDisable, and whichever comes
 * first clears _isEnabled.
 */
#include "tools/paint/paint_controller.h"

#include "core/game_manager.h"
#include "effects/throttled_vibration.h"
#include "input/active_zone.h"
#include "input/touches_helper.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/camera/virtual_camera.h"
#include "platform/log.h"
#include "platform/mesh/line_renderer.h"
#include "platform/paint/paintable_texture.h"
#include "platform/type_registry.h"
#include "tools/screen_offset_move.h"
#include "tools/tool_context.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {




}  // namespace

// Looked up on each call; callers must handle null, both without a level and with a level that has
// no painter stage.
PainterStageData* PaintController::Stage() const {
  LevelController* level = CurrentLevel();
  return level ? level->PainterStageData.Get() : nullptr;
}

void PaintController::OnEnable() {
  // With three level cameras, indices 1 and 2 are usable; 3 or -1 is logged, no camera is switched
  // on, and the tool goes on starting up.
  if (CameraIndex != 0 && SDK::GameManager::InstanceExist()) {
    const auto& cameras = SDK::GameManager::Instance()->LevelCameras;
    Platform::VirtualCamera* camera =
        CameraIndex > 0 && CameraIndex < static_cast<int>(cameras.size()) ? cameras[CameraIndex].Get() : nullptr;
    if (camera)
      camera->gameObject().SetActive(true);
    else
      Platform::Log::Error("PaintController on \"" + gameObject().Path() + "\": CameraIndex " +
                           std::to_string(CameraIndex) + " names no level camera; the view stays as it is");
  }
  PlaceOnPlate();
  const LevelController* level = CurrentLevel();
  const LevelSettingsProfileEntity* settings = level ? level->LevelSettings() : nullptr;
  const glm::vec4 color = settings ? settings->PaintColor : LevelSettingsProfileEntity{}.PaintColor;
  if (Platform::PaintSphere* brush = PaintSphere.Get()) brush->Color = color;
  UpdateColor(color);
  _isEnabled = true;
  if (GameGUI* gui = CurrentGui()) {
    gui->NextBtnGOShowDelayed(*this, [this] { Finish(); }, kNextDelay);
    gui->MoveTutorShow(HintTexts::MOVE_TO_PAINT, HintTexts::MOVE_TUTOR_DELAY);
  }
  ShowTouchZone(true);
}

// The gun's origin is its brush's centre: it goes onto the plate's face, over the stencil the
// player placed, so the sphere cuts the face at its full radius wherever the gun slides.
void PaintController::PlaceOnPlate() {
  Platform::Transform* gun = ObjectForMove.Get();
  LevelController* level = CurrentLevel();
  TombPlateData* plate = level ? level->TombPlateData() : nullptr;
  Platform::PaintableTexture* face = plate ? plate->Paintable.Get() : nullptr;
  if (!face) {
    Platform::Log::Error("PaintController on \"" + gameObject().Path() +
                         "\": the level has no tomb plate with a paintable face; the gun paints where it stands");
    return;
  }
  // Set before the gun is checked, so the brush gets its target even when ObjectForMove is
  // missing.
  if (Platform::PaintSphere* brush = PaintSphere.Get()) brush->Targets = {Platform::Ref<Platform::PaintableTexture>(face)};
  if (!gun) return;
  glm::vec3 over = face->transform().position();
  if (PainterStageData* stage = Stage())
    if (Platform::Transform* stencil = stage->PaintPattern.Get()) over = stencil->position();
  // Going to face coordinates and back turns the stencil's position into a point on the face.
  const glm::vec3 onFace = face->UvToWorld(face->WorldToUv(over));
  // With the default XLimits a stencil at x 0.27 puts the gun at 0.2. The z set here lasts,
  // because ScreenOffsetMove changes only x and y.
  gun->SetPosition({ClampToLimits(onFace.x, XLimits), ClampToLimits(onFace.y, YLimits), onFace.z});
}

void PaintController::Update() {
  if (SDK::GameManager::InstanceExist() && SDK::GameManager::Instance()->GameOver) return;
  if (!_isEnabled) return;
  // The press frame only grabs and returns false, so vibration starts with the first held frame
  // after it.
  if (ScreenOffsetMove(ObjectForMove.Get(), offset, distance, XLimits, YLimits)) Vibrate();
  const std::vector<Platform::Touch> touches = TouchesHelper::GetTouches();
  if (touches.empty()) return;
  // Only the first touch counts; while it moves or rests, brush and jet stay as they are.
  switch (touches.front().phase) {
    case Platform::TouchPhase::Began:
      if (GameGUI* gui = CurrentGui()) gui->MoveTutorHide();
      ShowBrush(true);
      break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled:
      ShowBrush(false);
      break;
    default:
      break;
  }
}

void PaintController::ShowBrush(bool show) {
  if (Platform::SceneObject* painter = Painter.Get()) painter->SetActive(show);
  if (Platform::SceneObject* beam = LaserBeam.Get()) beam->SetActive(show);
}

void PaintController::Finish() {
  // Cleared first: if completing the stage disables this component, OnDisable then returns at once
  // and does not repeat the clean-up.
  _isEnabled = false;
  ShowTouchZone(false);
  if (PainterStageData* stage = Stage())
    stage->ForceComplete();
  else
    Platform::Log::Error("PaintController on \"" + gameObject().Path() + "\": the level has no painter stage to complete");
  ShowBrush(false);
  if (GameGUI* gui = CurrentGui()) gui->NextHide();
}

void PaintController::OnDisable() {
  if (!_isEnabled) return;
  _isEnabled = false;
  ShowTouchZone(false);
  ShowBrush(false);
  if (GameGUI* gui = CurrentGui()) gui->NextHide(*this);
}

void PaintController::UpdateColor(const glm::vec4& newColor) {
  // A beam without a line renderer or material is left as it is; the effects are tinted
  // regardless.
  if (Platform::SceneObject* beam = LaserBeam.Get())
    if (auto* line = beam->GetComponent<Platform::LineRenderer>())
      if (Platform::Material* material = line->material()) material->SetColor("_Color", newColor);
  for (const auto& effect : AdditionalEffects)
    if (Platform::ParticleSystem* particles = effect.Get()) particles->startColor = newColor;
}

void PaintController::Vibrate() {
  // The throttle object lives for this call only, so its counter is copied back to the member;
  // otherwise each call would start from the same count and the pulses could not be spaced.
  SDK::ThrottledVibration throttle{FreqVibr, hapticType, _vibroCounter};
  throttle.Vibrate();
  _vibroCounter = throttle._vibroCounter;
}

YEWFIELD_REGISTER_COMPONENT(PaintController) {
  using P = PaintController;
  type.Field("ObjectForMove", &P::ObjectForMove);
  type.Field("SpeedTouch", &P::SpeedTouch);
  type.Field("Painter", &P::Painter);
  type.Field("PaintSphere", &P::PaintSphere);
  type.Field("CameraIndex", &P::CameraIndex);
  type.Field("_isEnabled", &P::_isEnabled);
  type.Field("LaserBeam", &P::LaserBeam);
  type.Field("AdditionalEffects", &P::AdditionalEffects);
  type.Field("offset", &P::offset);
  type.Field("distance", &P::distance);
  type.Field("XLimits", &P::XLimits);
  type.Field("YLimits", &P::YLimits);
  type.Field("_vibroCounter", &P::_vibroCounter);
  type.Field("FreqVibr", &P::FreqVibr, Platform::FieldBounds::AtLeast(0));
  type.Field("hapticType", &P::hapticType);
  type.Method("Vibrate", &P::Vibrate);
}

}  // namespace Brightwick::Casual::Yewfield
