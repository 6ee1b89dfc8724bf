#pragma once
// PaintController: the paint gun, the tool of the painter stage once the player has placed the
// stencil and tapped Next. The gun slides over the plate by the screen-offset move
// (tools/screen_offset_move.h: only from a finger that went down on the active touch zone);
// while a finger is down its brush (Painter, a PaintSphere on the plate's face) paints the
// level's paint colour through the stencil and the jet (LaserBeam) shows. Painting is not
// measured: the next button is offered at once and its tap ends the stage.
//
// Lifecycle:
//   OnEnable   (each activation of the tool's object) the camera of CameraIndex (0: none)
//              switched on; the gun put with its brush on the plate's face over the stencil's
//              centre (the plate's centre without a stencil), inside the limits; the brush aimed
//              at the plate only, in the level's PaintColor, as are the jet and the
//              AdditionalEffects (UpdateColor); _isEnabled; the next button wired to the finish
//              and shown after 0.05 s; "Move to paint" after 0.1 s; the touch zone shown.
//   Update     only while the game is not over and _isEnabled: the screen-offset move within
//              XLimits/YLimits, Vibrate after each frame it moved the gun; then the first
//              touch: Began hides the move hint and shows Painter and LaserBeam, Ended or
//              Canceled hides them (a touch outside the zone paints where the gun stands).
//   Finish     (the next-button tap) _isEnabled off, the touch zone hidden, the painter stage
//              forced complete, Painter and LaserBeam hidden, the next button hidden.
//   OnDisable  (the tool put away without the tap: its stage completed otherwise, the level
//              over) what the gun put up goes with it: _isEnabled off, the brush and jet hidden,
//              the touch zone hidden and its next button hidden (a button another stage has
//              wired since stays).
//
// Template fields: "ObjectForMove", "SpeedTouch", "Painter", "PaintSphere", "CameraIndex",
// "_isEnabled", "LaserBeam", "AdditionalEffects", "offset", "distance", "XLimits", "YLimits",
// "_vibroCounter", "FreqVibr" (>= 0), "hapticType". Methods by name: "Vibrate".

#include <vector>

#include <glm/glm.hpp>

#include "effects/haptic_type.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/paint/paint_sphere.h"
#include "platform/particles/particle_system.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

class PainterStageData;

class PaintController : public Platform::Component {
 public:
  static constexpr float kNextDelay = 0.05f;  // seconds from enabling to the next button

  Platform::Ref<Platform::Transform> ObjectForMove;   // the gun; its origin is the brush's centre
  float SpeedTouch = 1.0f;                            // not used by the screen-offset move
  Platform::Ref<Platform::SceneObject> Painter;       // the brush, shown while a finger is down
  Platform::Ref<Platform::PaintSphere> PaintSphere;   // takes the level's paint colour
  int CameraIndex = 0;                                // in the game manager's LevelCameras; 0 = none
  bool _isEnabled = false;                            // the gun takes input
  Platform::Ref<Platform::SceneObject> LaserBeam;     // the jet (a line renderer), shown with the brush
  std::vector<Platform::Ref<Platform::ParticleSystem>> AdditionalEffects;  // tinted with the paint colour
  glm::vec3 offset{0.0f};                             // grab offset of the move
  float distance = 0.0f;                              // grab depth of the move
  glm::vec2 XLimits{-0.2f, 0.2f};                     // allowed world x (min, max)
  glm::vec2 YLimits{-0.38f, 0.5f};                    // allowed world y (min, max)
  float _vibroCounter = 0.0f;                         // vibration throttle timer
  float FreqVibr = 0.1f;                              // seconds between pulses
  SDK::HapticType hapticType = SDK::HapticType::LightImpact;

  // The jet's line material ("_Color") and every additional effect's start colour.
  void UpdateColor(const glm::vec4& newColor);
  // One working frame of the throttled vibration.
  void Vibrate();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Finish();
  void ShowBrush(bool show);
  void PlaceOnPlate();
  // The painter stage of the current level, or null.
  PainterStageData* Stage() const;
};

}  // namespace Brightwick::Casual::Yewfield
