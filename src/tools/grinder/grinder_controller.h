#pragma once
// GrinderController: the angle grinder, the tool of the grinder stage. The player swipes to
// move its spinning disc over the new plate's stone crust; each crust piece (tag "Piece") the
// disc touches breaks off and counts toward the stage; touching the stone's main body (tag
// "MainPiece") is a special hit that damages it (and can fail the level).
//
//   OnEnable     (each activation of the tool's object) the cutting Collider off, the grinder at
//                DefaultPosition / DefaultRotation (local), _enabled, the move hint
//                "Move to clean" after 0.1 s (enabled under the main screen, before the
//                level starts: once the game is on)
//   Update       nothing while the game is over or the grinder is not _enabled. Else it turns
//                its forward axis to Look (world back (0, 0, -1) as up) and reads the first
//                touch: Began hides the hint and starts cutting (Collider on, Sparks shown, the
//                disc's Animator on); Moved steps toward position + (delta x, delta y, 0) (the
//                finger's screen motion in pixels taken as world units) by at most
//                SpeedTouch x frame time, clamped to XLimits / YLimits, z kept; Ended or
//                Canceled stops cutting; Stationary changes nothing (a resting finger cuts on).
//                A finger already down when the grinder is enabled or while the game is over
//                (the tap that starts the level) is ignored until it lifts, so it neither cuts
//                nor moves the grinder
//   OnTriggerEnterEvent(other)  from the disc: "Piece" breaks (destroyed, a rock burst under
//                the level at its place, a medium haptic, a camera impulse of 0.01, the grinding
//                sound) and IncrementProgress; "MainPiece" OnSpecialReaction; other tags nothing
//   IncrementProgress()  the stage's count; when the stage answers that it has just completed
//                the grinder stops (_enabled off, cutting off) and takes no more input
//   OnSpecialReaction()  only while the game is not over and the grinder is _enabled: the
//                stage's special hit
//
// Template fields: "ObjectForMove", "Look" (transforms), "SpeedTouch" (1.5, >= 0),
// "SawGrinderController", "DefaultPosition", "DefaultRotation" (Euler degrees), "XLimits",
// "YLimits" (min, max), "Collider", "_enabled".

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

class SawGrinderController;
class GrinderStageData;

class GrinderController : public Platform::Component {
 public:
  static constexpr const char* PIECE_TAG = "Piece";
  static constexpr const char* MAIN_PIECE_TAG = "MainPiece";
  static constexpr float PIECE_IMPULSE = 0.01f;  // camera impulse of one broken piece

  Platform::Ref<Platform::Transform> ObjectForMove;  // the grinder
  Platform::Ref<Platform::Transform> Look;           // the point it faces every frame
  float SpeedTouch = 1.5f;                           // top speed, world units per second
  Platform::Ref<Yewfield::SawGrinderController> SawGrinderController;  // the disc
  glm::vec3 DefaultPosition{0.0f};                   // local position taken when enabled
  glm::vec3 DefaultRotation{0.0f};                   // local rotation taken when enabled
  glm::vec2 XLimits{-1.1f, -0.1f};                   // allowed world x
  glm::vec2 YLimits{-0.8f, 0.7f};                    // allowed world y
  Platform::Ref<Platform::Collider> Collider;        // the disc's cutting trigger
  bool _enabled = false;                             // takes input

  void OnTriggerEnterEvent(Platform::Collider& other);
  void IncrementProgress();
  void OnSpecialReaction();

  void OnEnable() override;
  void Update() override;

  // The disc is cutting (a finger is down on a working grinder).
  bool cutting() const { return _cutting; }

 private:
  void SetCutting(bool on);
  void ShowHint();
  Platform::Transform& Moved();
  static GrinderStageData* Stage();

  bool _cutting = false;
  bool _hintPending = false;  // the move hint waits for the game to start
  bool _waitForLift = false;  // a finger down when the grinder came or the game started: ignored until it lifts
};

}  // namespace Brightwick::Casual::Yewfield
