#pragma once
// SprayGunController: the spray gun, the tool of the cleaner stage. The player swipes; the gun
// follows the direction of the finger's motion inside a rectangle and always faces a fixed aim
// point. While a finger is down its jet (LaserBeam) and its brush (Painter) wash the dirt off
// the tomb plate where the jet lands, and small loose details the jet meets (layer "Details")
// fall off. The stage's progress is the plate's dirt ratio.
//
//   OnEnable     (each activation of the tool's object) _isEnabled, _nextBtnShowed off, the jet
//                off, the move hint "Move to clean" after 0.1 s. A finger already down then (the
//                swipe that finished the grinder) is ignored until it lifts. A layers file without
//                "Details" gets one error; the jet then knocks nothing down.
//   Update       nothing while the game is over or the gun is not _isEnabled. Else the gun turns
//                to face Look (world up as up), the jet is aimed (below), and the first touch:
//                Began hides the hint and shows LaserBeam and Painter; Moved is the
//                move-and-spray step; Stationary changes nothing (the jet stays as it is, no
//                move, no detail test, no progress); Ended or Canceled hides the jet.
//   move-and-spray  the gun steps toward position + (delta x, delta y, 0) (the finger's screen
//                motion in pixels taken as world units) by at most SpeedTouch x frame time,
//                never past it; over a plate first kept where the jet lands on its grime,
//                then x clamped to XLimits, y to YLimits (lower bound first, so a min above the
//                max pins to the max), z kept. Then a ray from StartRaycast along the
//                gun's forward, 200 units, on the layer "Details": a hit detail goes to layer 2,
//                gets a rigid body (it falls) and is destroyed 2 s later, with a MediumImpact.
//                Then the cleaner stage's IncrementProgress: true (the plate is clean, the stage
//                has completed) stops the gun (_isEnabled off, the jet off, the next button
//                hidden). Otherwise, once per enabling, when the plate's dirt ratio is at or
//                below PercentForShowNext and the plate is not clean yet, the next button is
//                offered; its tap stops the gun, hides the button and forces the stage complete.
//   the jet      the brush sits where the line from StartRaycast along the gun's forward meets
//                the plane of the plate's dirt coat (the paintable its change counter counts),
//                and paints only that coat and any other grime under the plate's Dirty (none
//                without a plate); LaserBeam's line (world space) runs from the nozzle
//                to that point. Without a plate the brush sits JetLength along the forward.
//
// Template fields: "ObjectForMove", "StartRaycast", "Look" (transforms), "SpeedTouch" (1, >= 0),
// "Painter", "LaserBeam" (objects), "_isEnabled", "_nextBtnShowed", "PercentForShowNext"
// (0.04), "XLimits" (-0.65, 0.1), "YLimits" (-0.6, 0.7) (min, max), "JetLength" (1, >= 0).

#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Platform {
class PaintableTexture;
}

namespace Brightwick::Casual::Yewfield {

class CleanerStageData;
class TombPlateData;

class SprayGunController : public Platform::Component {
 public:
  static constexpr const char* DETAILS_LAYER = "Details";
  static constexpr int FALLEN_DETAIL_LAYER = 2;       // where a washed-off detail goes
  static constexpr float DETAIL_RAY_LENGTH = 200.0f;  // world units
  static constexpr float DETAIL_LIFETIME = 2.0f;      // seconds a washed-off detail falls before it goes

  Platform::Ref<Platform::Transform> ObjectForMove;  // the gun
  Platform::Ref<Platform::Transform> StartRaycast;   // the nozzle: where the jet and the detail ray start
  Platform::Ref<Platform::Transform> Look;           // the aim point the gun faces every frame
  float SpeedTouch = 1.0f;                           // top speed, world units per second
  Platform::Ref<Platform::SceneObject> Painter;      // the brush, active while a finger is down
  Platform::Ref<Platform::SceneObject> LaserBeam;    // the jet effect, active while a finger is down
  bool _isEnabled = false;                           // the gun takes input
  bool _nextBtnShowed = false;                       // the next button was offered (or the stage finished)
  float PercentForShowNext = 0.04f;                  // dirt ratio at or below which Next is offered
  glm::vec2 XLimits{-0.65f, 0.1f};                   // allowed world x (min, max)
  glm::vec2 YLimits{-0.6f, 0.7f};                    // allowed world y (min, max)
  float JetLength = 1.0f;                            // the jet's reach when no plate is there

  void OnEnable() override;
  void Update() override;

  // The jet and the brush are on (a finger is down on a working gun).
  bool spraying() const;
  // Where the jet lands this frame: on the plate's dirt coat, or JetLength along the forward.
  glm::vec3 SprayPoint() const;

 private:
  void MoveAndSpray(const Platform::Touch& touch);
  void WashOffDetail();
  void ShowJet(bool show);
  void AimBrush();
  std::vector<Platform::PaintableTexture*> Grime();
  void AimJet();
  void Finish();
  void Stop();
  Platform::Transform& Moved();
  const Platform::Transform& Moved() const;
  glm::vec3 Nozzle() const;
  static CleanerStageData* Stage();
  static TombPlateData* Plate();
  static Platform::PaintableTexture* DirtCoat();

  bool _waitForLift = false;  // a finger down when the gun came: ignored until it lifts
  int _detailsMask = 0;       // the layer "Details", looked up at enabling
};

}  // namespace Brightwick::Casual::Yewfield
