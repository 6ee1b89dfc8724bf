#pragma once
// DremelController: the rotary engraver, the tool of the engraver stage. The stage has laid the
// face mask over the plate and the face (EngraverFaceData) on the plate's Paint object; the
// player slides the engraver over the plate by the screen-offset move
// (tools/screen_offset_move.h: only from a finger that went down on the active touch zone),
// and while a finger is down its brush (Painter, a PaintSphere aimed at the face) cuts the
// face's cover away where the mask lets it through, bringing the portrait out. The face's
// change counter is the engraved share: the next button is offered at PercentForShowNext, and
// the face completes the stage by itself at its AutoCompletePercent.
//
// Lifecycle:
//   OnEnable   (each activation of the tool's object) the camera of CameraIndex (0: none)
//              switched on; _isEnabled; "Move to engrave" after 0.1 s; the graveyard's joystick
//              shown; _nextBtnShowed cleared. The engraver is put with its bit on the face's
//              centre (inside the limits) and its brush aimed at the face alone; sparks, brush
//              and spin are off until a finger goes down. Without a face to engrave (broken
//              level data: one error) the brush paints nothing and the next button is offered at
//              once, so the level can go on.
//   Update     only while _isEnabled, in this order:
//              1. the screen-offset move within XLimits / YLimits. Each frame it set the
//                 engraver's position: Vibrate; then the stage's IncrementProgress: true (the
//                 face is complete, the stage completed itself) stops the tool (_isEnabled off,
//                 _nextBtnShowed, StopMovement, the next button hidden); otherwise, once the
//                 engraved share (the stage's GetPercent) reaches PercentForShowNext while the
//                 face is not complete, the next button is offered, once, with Finish;
//              2. a finger going down anywhere (zone or not): the move hint hides, Sparks and
//                 Painter show, the Animator (the bit's spin) is enabled;
//              3. a finger lifted: StopMovement.
//   OnDisable  (the tool put away) _isEnabled off, StopMovement, and the joystick hidden again
//              when it was hidden before the engraver came: it covers the screen under the
//              interface, and left on, the later stages would take every press for a press on
//              the interface.
//   Finish     (the next-button tap) _isEnabled off, the next button hidden, StopMovement, the
//              stage forced complete (the face stays as far as it was engraved).
//
// Template fields: "Sparks", "ObjectForMove", "SpeedTouch", "Animator", "Painter",
// "CameraIndex", "_isEnabled", "_nextBtnShowed", "PercentForShowNext" (0..1), "XLimits",
// "YLimits", "offset", "distance", "_vibroCounter", "FreqVibr" (>= 0), "hapticType",
// "_joystick". Methods by name: "Vibrate", "StopMovement".

#include <glm/glm.hpp>

#include "effects/haptic_type.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/dynamic_joystick.h"

namespace Brightwick::Casual::Yewfield {

class EngraverStageData;

class DremelController : public Platform::Component {
 public:
  Platform::Ref<Platform::SceneObject> Sparks;       // the spark and dust effect, shown while a finger is down
  Platform::Ref<Platform::Transform> ObjectForMove;  // the engraver; its origin is the bit's tip
  float SpeedTouch = 1.0f;                           // not used by the screen-offset move
  Platform::Ref<Platform::Animator> Animator;        // the bit's spin, enabled only while a finger is down
  Platform::Ref<Platform::SceneObject> Painter;      // the engraving brush (a PaintSphere), shown while a finger is down
  int CameraIndex = 0;                               // in the game manager's LevelCameras; 0 = none
  bool _isEnabled = false;                           // the engraver takes input
  bool _nextBtnShowed = false;                       // the next button was offered (or the stage ended) since enabling
  float PercentForShowNext = 0.04f;                  // engraved share at which the next button is offered
  glm::vec2 XLimits{-0.25f, 0.16f};                  // allowed world x (min, max)
  glm::vec2 YLimits{-0.3f, 0.45f};                   // allowed world y (min, max)
  glm::vec3 offset{0.0f};                            // grab offset of the move
  float distance = 0.0f;                             // grab depth of the move
  float _vibroCounter = 0.0f;                        // vibration throttle timer
  float FreqVibr = 0.1f;                             // seconds between pulses
  SDK::HapticType hapticType = SDK::HapticType::LightImpact;
  Platform::Ref<Platform::UI::DynamicJoystick> _joystick;  // the graveyard's joystick, taken when enabled

  // One working frame of the throttled vibration.
  void Vibrate();
  // Sparks and Painter hidden, Animator disabled.
  void StopMovement();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EngravingMove();
  void Finish();
  void PlaceOnFace();
  // The engraver stage of the current level, or null.
  EngraverStageData* Stage() const;

  bool _showedJoystick = false;  // the joystick was hidden until this engraver showed it
};

}  // namespace Brightwick::Casual::Yewfield
