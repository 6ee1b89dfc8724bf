#pragma once
// The vacuum pipe's two triggers.
//
// VacuumTriggerData (the suction trigger, shown only while the pipe is held): a collider of an
// object tagged "Item" that enters is destroyed at once with NeedDestroy; else its object is
// retagged "vacuum" and moved to layer 12 ("VacuumedLitter", which does not collide with
// itself) and handed to the tool's AddItemsForMove, which keeps it only while the tool is
// usable. The retag means a piece is never taken twice: litter that came in while the tool was
// not yet usable lies where it is for good. Anything else is ignored.
//
// VacuumDestroyTriggerData (the mouth): whatever enters goes through the tool's
// IncrementProgress (destroyed, dropped from the pulled list); it does not look at the tag.
//
// Template fields: "VacuumController" (reference) on both; "NeedDestroy" on the suction trigger.

#include "platform/component.h"
#include "platform/object.h"
#include "tools/vacuum/vacuum_controller.h"

namespace Brightwick::Casual::Yewfield {

class VacuumTriggerData : public Platform::Component {
 public:
  static constexpr const char* ITEM_TAG = "Item";
  static constexpr const char* TAKEN_TAG = "vacuum";
  static constexpr int TAKEN_LAYER = 12;

  Platform::Ref<Yewfield::VacuumController> VacuumController;
  bool NeedDestroy = false;

  void OnTriggerEnter(Platform::Collider& other) override;
};

class VacuumDestroyTriggerData : public Platform::Component {
 public:
  Platform::Ref<Yewfield::VacuumController> VacuumController;

  void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Brightwick::Casual::Yewfield
