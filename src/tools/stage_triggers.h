#pragma once
// Small scene helpers of the stages' triggers.
//
// CoffinFloorTriggerData (the floor round the open grave): any collider that enters (no tag
// test) while the coffin stage is dragging raises OnTriggered, then the level's coffin stage
// puts that collider's object back where the coffin started (ResetPositionForCoffin). Once the
// grave has completed the stage a coffin that tips onto the floor stays where it lies (the
// stage and its coffin go two seconds later). The coffin's start lies outside the floor.
//
// CustomTriggerData (a one-shot, tag-filtered trigger; the open grave's, whose OnTriggered the
// level template wires to the coffin stage's ForceComplete): a collider whose object carries
// TargetTag switches the trigger's own collider off and raises OnTriggered, only while
// TrigerOnce is set; with TrigerOnce false the trigger never raises anything.
//
// GraveRestData (beside the grave's trigger, wired after it): SettleCoffin lays the level's
// coffin in the grave, still (its body kinematic), sliding it to Rest's position and rotation
// over SettleSeconds, so a coffin let go roughly over the pit ends lying straight in it.
//
// CustomObjectData (defined in graveyard/custom_object_data.h, included here for the stages
// that use it) raises OnStart on its first frame; ClickToObject (by name too) raises OnClick.
// DestroyObjectData destroys its object DestroyAfterSpawnDelay seconds after its
// first frame.
//
// CurrentLevel(component): the level controller above the component, else the game manager's
// current one, else none.
//
// Template fields: "Rest" (reference), "SettleSeconds" (default 0.35, >= 0) of the grave rest;
// "OnTriggered" (coffin floor, custom trigger); "TrigerOnce" (default true),
// "TargetTag" (custom trigger); "OnStart", "OnClick" (custom object); "DestroyAfterSpawnDelay"
// (default 2 s, >= 0).

#include <string>

#include "graveyard/custom_object_data.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/physics/collider.h"

namespace Brightwick::Casual::Yewfield {

class LevelController;

LevelController* CurrentLevel(const Platform::Component& component);

class CoffinFloorTriggerData : public Platform::Component {
 public:
  Platform::Event<> OnTriggered;

  void OnTriggerEnter(Platform::Collider& other) override;
};

class CustomTriggerData : public Platform::Component {
 public:
  Platform::Event<> OnTriggered;
  bool TrigerOnce = true;
  std::string TargetTag;

  void OnTriggerEnter(Platform::Collider& other) override;
};

class GraveRestData : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> Rest;  // where the coffin lies in the grave
  float SettleSeconds = 0.35f;

  void SettleCoffin();
};

class DestroyObjectData : public Platform::Component {
 public:
  float DestroyAfterSpawnDelay = 2.0f;

  void Start() override;
};

}  // namespace Brightwick::Casual::Yewfield
