/*
 * Connects physics contacts and named method calls to the coffin stage and to designer-wired
 * events. Triggers act from OnTriggerEnter, SettleCoffin is registered by name so that scene
 * events can call it, and both coffin helpers reach the stage through CurrentLevel.
 */
#include "tools/stage_triggers.h"

#include "core/game_manager.h"
#include "level/level_controller.h"
#include "level/stages/drag_drop_stages.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

// The search upward comes first, so a component placed inside a level gets that level even when
// the game manager names another or none.
LevelController* CurrentLevel(const Platform::Component& component) {
  if (auto* controller = component.gameObject().GetComponentInParent<LevelController>()) return controller;
  if (SDK::GameManager* manager = SDK::GameManager::Instance().Get()) return manager->CurrentLevelController.Get();
  return nullptr;
}

void CoffinFloorTriggerData::OnTriggerEnter(Platform::Collider& other) {
  LevelController* level = CurrentLevel(*this);
  Yewfield::DragDropCoffinStageData* coffin = level ? level->DragDropCoffinStageData.Get() : nullptr;
  if (!coffin) {
    Platform::Log::Error(gameObject().Path() + ": no coffin stage to put \"" + other.gameObject().name() + "\" back");
    return;
  }
  // The stage's enabled flag serves as the sign that dragging is under way; a disabled stage is no
  // error, so nothing is logged.
  if (!coffin->enabled()) return;  // the grave has the coffin already (or dragging has not begun)
  // Listeners run before the object is put back, so they still see it where it touched the floor.
  OnTriggered.Invoke();
  coffin->ResetPositionForCoffin(&other.transform());
}

void CustomTriggerData::OnTriggerEnter(Platform::Collider& other) {
  if (!other.gameObject().CompareTag(TargetTag) || !TrigerOnce) return;
  // Switching the collider off is what makes this one-shot, since TrigerOnce is never cleared. It
  // happens before the event, so listeners already find the trigger closed. With no collider on
  // this object, every matching entry would raise the event.
  if (auto* own = gameObject().GetComponent<Platform::Collider>()) own->SetEnabled(false);
  OnTriggered.Invoke();
}

void GraveRestData::SettleCoffin() {
  LevelController* level = CurrentLevel(*this);
  Yewfield::DragDropCoffinStageData* stage = level ? level->DragDropCoffinStageData.Get() : nullptr;
  Platform::SceneObject* coffin = stage ? stage->instance() : nullptr;
  Platform::Transform* rest = Rest.Get();
  // Without a coffin instance or a Rest the call does nothing, leaving the coffin to physics.
  if (!coffin || !rest) return;
  // The body is stilled and made kinematic before the tweens start; otherwise gravity and contacts
  // would pull against the slide.
  if (auto* body = coffin->GetComponent<Platform::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetIsKinematic(true);
  }
  Platform::Tweens::Move(coffin->transform(), rest->position(), SettleSeconds);
  Platform::Tweens::Rotate(coffin->transform(), rest->eulerAngles(), SettleSeconds);
}

void DestroyObjectData::Start() { Platform::Destroy(gameObject(), DestroyAfterSpawnDelay); }

YEWFIELD_REGISTER_COMPONENT(CoffinFloorTriggerData) {
  type.Field("OnTriggered", &CoffinFloorTriggerData::OnTriggered);
}

YEWFIELD_REGISTER_COMPONENT(CustomTriggerData) {
  type.Field("OnTriggered", &CustomTriggerData::OnTriggered);
  type.Field("TrigerOnce", &CustomTriggerData::TrigerOnce);
  type.Field("TargetTag", &CustomTriggerData::TargetTag);
}

YEWFIELD_REGISTER_COMPONENT(GraveRestData) {
  type.Field("Rest", &GraveRestData::Rest);
  type.Field("SettleSeconds", &GraveRestData::SettleSeconds, Platform::FieldBounds::AtLeast(0));
  type.Method("SettleCoffin", &GraveRestData::SettleCoffin);
}

YEWFIELD_REGISTER_COMPONENT(DestroyObjectData) {
  type.Field("DestroyAfterSpawnDelay", &DestroyObjectData::DestroyAfterSpawnDelay, Platform::FieldBounds::AtLeast(0));
}

}  // namespace Brightwick::Casual::Yewfield
