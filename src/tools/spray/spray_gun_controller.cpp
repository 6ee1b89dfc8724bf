/*
 * Turns the first touch into gun motion, washing and stage progress, one frame at a time. OnEnable
 * resets the state, and Update then turns the gun, aims the jet and hands moving touches to
 * MoveAndSpray, which moves the gun, knocks off a detail and asks the stage for progress. Level,
 * stage and plate are looked up anew on each use, so any of them may be absent. Whether the jet is
 * on is read from the scene objects themselves, while _isEnabled and _nextBtnShowed hold the rest
 * of the state between frames.
 */
#include "tools/spray/spray_gun_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_manager.h"
#include "effects/vibration_controller.h"
#include "input/touches_helper.h"
#include "level/level_controller.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/line_renderer.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paint_sphere.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/layers.h"
#include "platform/time.h"
#include "platform/type_registry.h"
#include "tools/move_towards.h"
#include "tools/screen_offset_move.h"
#include "tools/tool_context.h"
#include "ui/game_gui.h"
#include "ui/hint_texts.h"

namespace Brightwick::Casual::Yewfield {

namespace {

bool Lifted(const Platform::Touch& touch) {
  return touch.phase == Platform::TouchPhase::Ended || touch.phase == Platform::TouchPhase::Canceled;
}

}  // namespace

// Null when there is no current level or the level has no cleaner stage; callers must test it.
CleanerStageData* SprayGunController::Stage() {
  LevelController* level = CurrentLevel();
  return level ? level->CleanerStageData.Get() : nullptr;
}

TombPlateData* SprayGunController::Plate() {
  LevelController* level = CurrentLevel();
  return level ? level->TombPlateData() : nullptr;
}

// The coat the plate's change counter measures: what the jet washes.
Platform::PaintableTexture* SprayGunController::DirtCoat() {
  // The counter's own reference wins; without one, the paintable on the counter's object is taken,
  // which may also be null.
  TombPlateData* plate = Plate();
  Platform::ChangeCounter* counter = plate ? plate->ChangeCounter.Get() : nullptr;
  if (!counter) return nullptr;
  if (Platform::PaintableTexture* coat = counter->Paintable.Get()) return coat;
  return counter->gameObject().GetComponent<Platform::PaintableTexture>();
}

// Falls back to the component's own transform when ObjectForMove is unset, so motion, facing and
// nozzle agree on one object.
Platform::Transform& SprayGunController::Moved() {
  Platform::Transform* moved = ObjectForMove.Get();
  return moved ? *moved : transform();
}

const Platform::Transform& SprayGunController::Moved() const {
  const Platform::Transform* moved = ObjectForMove.Get();
  return moved ? *moved : transform();
}

glm::vec3 SprayGunController::Nozzle() const {
  const Platform::Transform* nozzle = StartRaycast.Get();
  return nozzle ? nozzle->position() : Moved().position();
}

// Either object being active is enough, so a gun with only a beam or only a brush still counts as
// spraying.
bool SprayGunController::spraying() const {
  const Platform::SceneObject* beam = LaserBeam.Get();
  const Platform::SceneObject* painter = Painter.Get();
  return (beam && beam->activeSelf()) || (painter && painter->activeSelf());
}

// Intersects the jet with the coat's plane by sampling the signed distance at the nozzle and one
// unit further on. With a distance of 2 at the nozzle and 1.5 one unit along, rate is -0.5 and t
// is 4, so the jet lands four units out.
glm::vec3 SprayGunController::SprayPoint() const {
  const glm::vec3 from = Nozzle();
  const glm::vec3 along = Moved().forward();
  if (const Platform::PaintableTexture* coat = DirtCoat()) {
    // The plane's signed distance changes by `rate` per unit along the jet.
    const float distance = coat->PlaneDistance(from);
    const float rate = coat->PlaneDistance(from + along) - distance;
    // A rate near zero means the jet runs almost parallel to the plane, and the division would
    // give a useless, huge t.
    if (std::abs(rate) > 1e-6f) {
      const float t = -distance / rate;
      // A negative t puts the plane behind the nozzle; such a jet falls through to JetLength, as a
      // parallel one does.
      if (t > 0.0f && std::isfinite(t)) return from + along * t;
    }
  }
  return from + along * JetLength;
}

void SprayGunController::OnEnable() {
  _isEnabled = true;
  _nextBtnShowed = false;
  ShowJet(false);
  // Touches are read here once, so a finger carried over from before the activation cannot start
  // the jet.
  _waitForLift = Platform::Input::touchCount() > 0;
  const int details = Platform::LayerMask::NameToLayer(DETAILS_LAYER);
  // Raycast takes a bit mask, not a layer number: layer 8 becomes 256. Zero marks the layer as
  // missing, and WashOffDetail tests for it.
  _detailsMask = details >= 0 ? 1 << details : 0;
  if (details < 0)
    Platform::Log::Error("SprayGunController on \"" + gameObject().Path() + "\": " + Platform::Layers::kFile +
                         " names no layer \"" + DETAILS_LAYER + "\", so the jet knocks no details down");
  if (GameGUI* gui = CurrentGui()) gui->MoveTutorShow(HintTexts::MOVE_TO_CLEAN, HintTexts::MOVE_TUTOR_DELAY);
}

// The brush gets its targets before it is activated, so it is never switched on here with a stale
// list. Hiding needs no aiming.
void SprayGunController::ShowJet(bool show) {
  if (show) AimBrush();
  if (Platform::SceneObject* painter = Painter.Get()) painter->SetActive(show);
  if (Platform::SceneObject* beam = LaserBeam.Get()) beam->SetActive(show);
  if (show) AimJet();
}

// What the jet washes: the plate's counted coat and any other grime under the plate's dirt.
std::vector<Platform::PaintableTexture*> SprayGunController::Grime() {
  std::vector<Platform::PaintableTexture*> grime;
  Platform::PaintableTexture* coat = DirtCoat();
  if (coat) grime.push_back(coat);
  TombPlateData* plate = Plate();
  if (Platform::SceneObject* dirty = plate ? plate->Dirty.Get() : nullptr)
    for (Platform::PaintableTexture* more : dirty->GetComponentsInChildren<Platform::PaintableTexture>())
      if (more != coat) grime.push_back(more);
  return grime;
}

// The brush paints the grime only; with no plate it paints nothing (an empty target list would
// mean every surface).
void SprayGunController::AimBrush() {
  Platform::SceneObject* painter = Painter.Get();
  auto* brush = painter ? painter->GetComponent<Platform::PaintSphere>() : nullptr;
  if (!brush) return;
  // Targets are rebuilt at each touch-down; without the clear, coats of earlier strokes would stay
  // in the list.
  brush->Targets.clear();
  for (Platform::PaintableTexture* grime : Grime()) brush->Targets.emplace_back(grime);
  // Disabling the component covers the empty list, since ShowJet still activates the painter's
  // object.
  brush->SetEnabled(!brush->Targets.empty());
}

void SprayGunController::AimJet() {
  const glm::vec3 at = SprayPoint();
  if (Platform::SceneObject* painter = Painter.Get()) painter->transform().SetPosition(at);
  if (Platform::SceneObject* beam = LaserBeam.Get())
    if (auto* line = beam->GetComponent<Platform::LineRenderer>()) {
      // Both points are world positions, so the line must not apply the beam's own transform to
      // them.
      line->useWorldSpace = true;
      line->SetPositionCount(2);
      line->SetPosition(0, Nozzle());
      line->SetPosition(1, at);
    }
}

void SprayGunController::Update() {
  if (GameIsOver() || !_isEnabled) return;
  Platform::Transform& moved = Moved();
  // Facing is updated before any aiming, because SprayPoint and the detail ray both follow the
  // gun's forward.
  if (const Platform::Transform* look = Look.Get()) moved.LookAt(look->position(), glm::vec3(0, 1, 0));

  const std::vector<Platform::Touch> touches = TouchesHelper::GetTouches();
  if (_waitForLift) {
    // The wait ends when no touch is left or the first one reports its lift. This frame returns
    // either way, so the lift itself is not handled as a stroke's end.
    _waitForLift = !touches.empty() && !Lifted(touches.front());
    return;
  }
  // Re-aims even for a resting finger, since the turn toward Look may have changed where the jet
  // lands.
  if (spraying()) AimJet();
  if (touches.empty()) return;
  const Platform::Touch& touch = touches.front();
  switch (touch.phase) {
    case Platform::TouchPhase::Began:
      if (GameGUI* gui = CurrentGui()) gui->MoveTutorHide();
      ShowJet(true);
      break;
    case Platform::TouchPhase::Moved: MoveAndSpray(touch); break;
    case Platform::TouchPhase::Stationary: break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled: ShowJet(false); break;
  }
}

void SprayGunController::MoveAndSpray(const Platform::Touch& touch) {
  Platform::Transform& moved = Moved();
  const glm::vec3 position = moved.position();
  // The pixel delta mostly sets the direction, as the step length is capped. A delta of (30, 40)
  // with SpeedTouch 1 and a 0.02 s frame moves the gun by (0.012, 0.016).
  const glm::vec3 target = position + glm::vec3(touch.deltaPosition.x, touch.deltaPosition.y, 0.0f);
  glm::vec3 next = MoveTowards(position, target, SpeedTouch * Platform::Time::deltaTime());
  if (const std::vector<Platform::PaintableTexture*> grime = Grime(); !grime.empty()) {
    // Over a plate the jet stays on its grime: the gun's range there, then the limits' own.
    glm::vec2 low(INFINITY), high(-INFINITY);
    // Opposite UV corners are merged by min and max, so a mirrored coat still gives low below
    // high. Starting from the infinities lets the first corner replace both bounds.
    for (const Platform::PaintableTexture* coat : grime)
      for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 1)}) {
        const glm::vec3 at = coat->UvToWorld(corner);
        low = glm::min(low, glm::vec2(at));
        high = glm::max(high, glm::vec2(at));
      }
    // How far the landing point lies from the gun, measured before the move. Subtracting it turns
    // grime bounds into gun bounds: grime from -0.5 to 0.5 with a reach of 0.2 lets the gun's x
    // run from -0.7 to 0.3.
    const glm::vec2 reach(SprayPoint() - position);
    next.x = ClampToLimits(next.x, {low.x - reach.x, high.x - reach.x});
    next.y = ClampToLimits(next.y, {low.y - reach.y, high.y - reach.y});
  }
  // Applied last, so the fixed limits win over the grime's range: the -0.7 to 0.3 above narrows to
  // -0.65 to 0.1 with the default XLimits.
  next.x = ClampToLimits(next.x, XLimits);
  next.y = ClampToLimits(next.y, YLimits);
  next.z = position.z;
  moved.SetPosition(next);
  // Update aimed from the old position; the jet has to follow the step just taken.
  if (spraying()) AimJet();

  WashOffDetail();

  CleanerStageData* stage = Stage();
  // Setting _nextBtnShowed along with Stop keeps the button from being offered for a finished
  // stage.
  if (stage && stage->IncrementProgress()) {
    Stop();
    _nextBtnShowed = true;
    return;
  }
  TombPlateData* plate = Plate();
  if (!plate || _nextBtnShowed) return;
  // GetCleanPercent is compared as remaining dirt, so lower is cleaner: with the default 0.04,
  // 0.03 offers the button and 0.05 does not.
  if (plate->GetCleanPercent() <= PercentForShowNext && !plate->IsClean()) {
    _nextBtnShowed = true;
    if (GameGUI* gui = CurrentGui()) gui->NextBtnGOShow(*this, [this] { Finish(); });
  }
}

void SprayGunController::WashOffDetail() {
  if (_detailsMask == 0) return;
  const auto hit = Platform::Physics::Raycast(Nozzle(), Moved().forward(), DETAIL_RAY_LENGTH, _detailsMask);
  if (!hit || !hit->transform) return;
  Platform::SceneObject& detail = hit->transform->gameObject();
  // Off the Details layer, the falling piece no longer matches the ray's mask, so later moves do
  // not hit it and vibrate again.
  detail.SetLayer(FALLEN_DETAIL_LAYER);
  // A detail that already has a body keeps it.
  if (!detail.GetComponent<Platform::Rigidbody>()) detail.AddComponent<Platform::Rigidbody>();
  Platform::Destroy(detail, DETAIL_LIFETIME);
  if (SDK::VibrationController* vibration = SDK::VibrationController::Instance().Get())
    vibration->Vibrate(SDK::HapticType::MediumImpact);
}

// Clearing _isEnabled makes Update return at once; in this class only OnEnable sets it again.
void SprayGunController::Stop() {
  _isEnabled = false;
  ShowJet(false);
  if (GameGUI* gui = CurrentGui()) gui->NextHide();
}

void SprayGunController::Finish() {
  // The gun is shut down before the stage completes, so nothing that completion triggers finds the
  // jet still on.
  Stop();
  if (CleanerStageData* stage = Stage())
    stage->ForceComplete();
  else
    Platform::Log::Error("SprayGunController on \"" + gameObject().Path() + "\": the level has no cleaner stage to complete");
}

YEWFIELD_REGISTER_COMPONENT(SprayGunController) {
  using S = SprayGunController;
  type.Field("ObjectForMove", &S::ObjectForMove);
  type.Field("StartRaycast", &S::StartRaycast);
  type.Field("Look", &S::Look);
  type.Field("SpeedTouch", &S::SpeedTouch, Platform::FieldBounds::AtLeast(0));
  type.Field("Painter", &S::Painter);
  type.Field("LaserBeam", &S::LaserBeam);
  type.Field("_isEnabled", &S::_isEnabled);
  type.Field("_nextBtnShowed", &S::_nextBtnShowed);
  type.Field("PercentForShowNext", &S::PercentForShowNext);
  type.Field("XLimits", &S::XLimits);
  type.Field("YLimits", &S::YLimits);
  type.Field("JetLength", &S::JetLength, Platform::FieldBounds::AtLeast(0));
}

}  // namespace Brightwick::Casual::Yewfield
