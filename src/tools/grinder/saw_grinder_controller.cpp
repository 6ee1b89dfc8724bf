/*
 * Forwards the disc's trigger contacts unfiltered to the linked grinder, which sorts them by tag
 * and decides what breaks; with no grinder linked, a contact is simply dropped.
 */
#include "tools/grinder/saw_grinder_controller.h"

#include "platform/type_registry.h"
#include "tools/grinder/grinder_controller.h"

namespace Brightwick::Casual::Yewfield {

void SawGrinderController::OnTriggerEnter(Platform::Collider& other) {
  if (Yewfield::GrinderController* grinder = GrinderController.Get()) grinder->OnTriggerEnterEvent(other);
}

YEWFIELD_REGISTER_COMPONENT(SawGrinderController) {
  using S = SawGrinderController;
  type.Field("GrinderController", &S::GrinderController);
  type.Field("Sparks", &S::Sparks);
  type.Field("Animator", &S::Animator);
}

}  // namespace Brightwick::Casual::Yewfield
