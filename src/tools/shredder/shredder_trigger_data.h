#pragma once
// The shredder of the old-tombstone stage and its floor trigger.
//
// ShredderTriggerData (the shredder's intake trigger): a collider whose object carries
// TargetTag (the old tombstone, tagged "Item" by the level start) is taken in, in this order:
// the intake's own collider and the floor trigger's collider go off; the stone goes to layer 1
// with a kinematic body; _position = where it was; it is attached to the Animator's transform
// at local zero turned (0, 180, 0) and sinks to local y -2 over 3 s; a rock burst
// (RocksFX2) under the level at _position and a camera impulse of 0.3; the old-tomb stage stops
// dragging (LockControl); the tomb profile's explosion, when it names one, is created at the
// stone; a HeavyImpact; the stone is destroyed 2 s later; the finish sequence starts and
// OnTriggered is raised (the template plays the crunch sound there).
// Finish sequence: an impulse of 0.1, wait delay2, then four times a MediumImpact, a rock
// burst at the Animator and an impulse of 0.1 (delay2 between them), then the old-tomb stage's
// ForceComplete: with the default 0.3 the stage completes 1.2 s after the intake. Any other
// object falling in is ignored. The intake takes one stone each time the tool comes out: its
// collider stays off after, and is on again when the shredder is shown for a later grave.
//
// ShredderFloorTriggerData (scene singleton, the floor round the shredder): a collider with
// TargetTag that enters while its Collider is on switches the Collider off, raises OnTriggered
// and has the level controller put the stone back (ResetPositionForOldTomb). The old-tomb stage
// switches the Collider on at every drop, so each drop beside the shredder is caught once
// however often the stone bounces. Other tags: nothing.
//
// Template fields: intake "OnTriggered" (event), "TargetTag", "delay2" (default 0.3, >= 0),
// "Animator" (reference); floor "OnTriggered", "TargetTag", "Collider" (reference).

#include <string>

#include <glm/glm.hpp>

#include "core/generic_mb_singletone.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/task.h"

namespace Brightwick::Casual::Yewfield {

class LevelController;

class ShredderTriggerData : public Platform::Component {
 public:
  static constexpr int TAKEN_LAYER = 1;
  static constexpr float SINK_DEPTH = -2.0f;
  static constexpr float SINK_SECONDS = 3.0f;
  static constexpr double STONE_LIFETIME = 2.0;
  static constexpr float INTAKE_IMPULSE = 0.3f;
  static constexpr float FINISH_IMPULSE = 0.1f;
  static constexpr int FINISH_STEPS = 4;

  Platform::Event<> OnTriggered;
  std::string TargetTag;
  float delay2 = 0.3f;
  Platform::Ref<Platform::Animator> Animator;  // the moving part the stone sinks with

  void OnTriggerEnter(Platform::Collider& other) override;
  void OnEnable() override;

  glm::vec3 position() const { return _position; }

 private:
  Platform::Task FinishSequence();
  LevelController* Level() const;

  glm::vec3 _position{0.0f};  // where the stone was taken in
};

class ShredderFloorTriggerData : public SDK::GenericMBSingletone<ShredderFloorTriggerData> {
 public:
  Platform::Event<> OnTriggered;
  std::string TargetTag;
  Platform::Ref<Platform::Collider> Collider;  // its own trigger

  void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Brightwick::Casual::Yewfield
