/*
 * Two trigger callbacks feed one VacuumController: the first filters by tag and passes the
 * object's transform on to be moved, the second reports the transform of whatever enters.
 */
#include "tools/vacuum/vacuum_trigger_data.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void VacuumTriggerData::OnTriggerEnter(Platform::Collider& other) {
  Platform::SceneObject& item = other.gameObject();
  if (!item.CompareTag(ITEM_TAG)) return;
  // The controller is not told about an object destroyed here.
  if (NeedDestroy) {
    Platform::Destroy(item);
    return;
  }
  // Tag and layer change before the lookup, so a second collider of the same object fails the tag
  // test above.
  item.SetTag(TAKEN_TAG);
  item.SetLayer(TAKEN_LAYER);
  if (Yewfield::VacuumController* vacuum = VacuumController.Get()) vacuum->AddItemsForMove(item.transform());
}

void VacuumDestroyTriggerData::OnTriggerEnter(Platform::Collider& other) {
  if (Yewfield::VacuumController* vacuum = VacuumController.Get()) vacuum->IncrementProgress(other.transform());
}

YEWFIELD_REGISTER_COMPONENT(VacuumTriggerData) {
  type.Field("VacuumController", &VacuumTriggerData::VacuumController);
  type.Field("NeedDestroy", &VacuumTriggerData::NeedDestroy);
}

YEWFIELD_REGISTER_COMPONENT(VacuumDestroyTriggerData) {
  type.Field("VacuumController", &VacuumDestroyTriggerData::VacuumController);
}

}  // namespace Brightwick::Casual::Yewfield
