/*
 * Takes the old tombstone into the shredder, or has it put back when it lands on the floor beside
 * it. The intake handler makes its physical changes at once, then leaves the rest to a tween, a
 * delayed destroy and the FinishSequence task, which completes the stage. The two triggers are
 * tied by the floor's collider switch: the intake turns it off so that a stone already taken is
 * not also sent back.
 */
#include "tools/shredder/shredder_trigger_data.h"

#include "effects/haptic_type.h"
#include "effects/impulse_shake_camera_controller.h"
#include "effects/particle_controller.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "level/stages/drag_drop_stages.h"
#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/tween/tweens.h"
#include "platform/type_registry.h"
#include "tools/stage_triggers.h"

namespace Brightwick::Casual::Yewfield {

namespace {
void Impulse(float force) {
  if (SDK::ImpulseShakeCameraController::InstanceExist()) SDK::ImpulseShakeCameraController::Instance()->GenerateImpulse(force);
}
// A null level is passed on as a null parent object; it does not skip the burst.
void RockBurst(LevelController* level, glm::vec3 at) {
  if (SDK::ParticleController::InstanceExist())
    SDK::ParticleController::Instance()->SpawnRocksFX2(level ? &level->gameObject() : nullptr, at);
}
}  // namespace

LevelController* ShredderTriggerData::Level() const { return CurrentLevel(*this); }

void ShredderTriggerData::OnTriggerEnter(Platform::Collider& other) {
  Platform::SceneObject& stone = other.gameObject();
  if (!stone.CompareTag(TargetTag)) return;
  if (auto* own = gameObject().GetComponent<Platform::Collider>()) own->SetEnabled(false);
  if (ShredderFloorTriggerData::InstanceExist())
    if (Platform::Collider* floor = ShredderFloorTriggerData::Instance()->Collider.Get()) floor->SetEnabled(false);

  stone.SetLayer(TAKEN_LAYER);
  // Kinematic, so that gravity and collisions stop moving the body while the tween lowers it.
  if (auto* body = stone.GetComponent<Platform::Rigidbody>()) body->SetIsKinematic(true);
  // Read before the stone is reparented and zeroed; afterwards it would give the mouth's position,
  // and the rock burst would start there.
  _position = stone.transform().position();
  Platform::Transform* mouth = Animator.Get() ? &Animator.Get()->transform() : &transform();
  stone.transform().SetParent(mouth, false);
  stone.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  stone.transform().SetLocalPosition(glm::vec3(0.0f));
  Platform::Tweens::LocalMoveY(stone.transform(), SINK_DEPTH, SINK_SECONDS);

  LevelController* level = Level();
  RockBurst(level, _position);
  Impulse(INTAKE_IMPULSE);
  if (Yewfield::DragDropOldTombStageData* stage = level ? level->DragDropOldTombStageData.Get() : nullptr)
    stage->LockControl();
  const TombProfileEntity* tomb = level ? level->TombProfile() : nullptr;
  if (tomb && !tomb->ExplosionPrefabName.empty())
    if (Platform::SceneObject* burst = Platform::TemplateRef(tomb->ExplosionPrefabName).Instantiate(engine().activeScene())) {
      // The stone already sits at the mouth here, so this burst appears there, while the rock
      // burst used _position.
      burst->transform().SetPosition(stone.transform().position());
      burst->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  SDK::PlayHaptic(SDK::HapticType::HeavyImpact);
  // The stone goes after 2 s, while its 3 s sink is still running.
  Platform::Destroy(stone, STONE_LIFETIME);

  StartTask(FinishSequence());
  OnTriggered.Invoke();
}

void ShredderTriggerData::OnEnable() {
  if (auto* own = gameObject().GetComponent<Platform::Collider>()) own->SetEnabled(true);
}

Platform::Task ShredderTriggerData::FinishSequence() {
  Impulse(FINISH_IMPULSE);
  co_await Platform::WaitSeconds(delay2);
  // With delay2 at 0.3 the bursts come at about 0.3, 0.6, 0.9 and 1.2 s; no wait follows the last,
  // so the stage completes along with it.
  for (int step = 0; step < FINISH_STEPS; ++step) {
    SDK::PlayHaptic(SDK::HapticType::MediumImpact);
    RockBurst(Level(), Animator.Get() ? Animator.Get()->transform().position() : transform().position());
    Impulse(FINISH_IMPULSE);
    if (step + 1 < FINISH_STEPS) co_await Platform::WaitSeconds(delay2);
  }
  LevelController* level = Level();
  if (Yewfield::DragDropOldTombStageData* stage = level ? level->DragDropOldTombStageData.Get() : nullptr)
    stage->ForceComplete();
}

void ShredderFloorTriggerData::OnTriggerEnter(Platform::Collider& other) {
  if (!other.gameObject().CompareTag(TargetTag)) return;
  Platform::Collider* own = Collider.Get();
  if (own && !own->enabled()) return;  // an enter of the step that switched it off
  // Switched off before the event and the reset, so further bounces of this drop are ignored.
  // Without a Collider reference there is no such guard, and every matching enter asks for a
  // reset.
  if (own) own->SetEnabled(false);
  OnTriggered.Invoke();
  if (LevelController* level = CurrentLevel(*this)) level->ResetPositionForOldTomb();
}

YEWFIELD_REGISTER_COMPONENT(ShredderTriggerData) {
  using S = ShredderTriggerData;
  type.Field("OnTriggered", &S::OnTriggered);
  type.Field("TargetTag", &S::TargetTag);
  type.Field("delay2", &S::delay2, Platform::FieldBounds::AtLeast(0));
  type.Field("Animator", &S::Animator);
}

YEWFIELD_REGISTER_COMPONENT(ShredderFloorTriggerData) {
  using F = ShredderFloorTriggerData;
  type.Field("OnTriggered", &F::OnTriggered);
  type.Field("TargetTag", &F::TargetTag);
  type.Field("Collider", &F::Collider);
}

}  // namespace Brightwick::Casual::Yewfield
