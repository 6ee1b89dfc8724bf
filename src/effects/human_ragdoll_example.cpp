/*
 * Builds a ragdoll from the Animator field in Start and forwards the two named switches to it;
 * until Start has run the optional is empty and both calls do nothing.
 */
#include "effects/human_ragdoll_example.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void HumanRagdollExample::Start() { _humanRagdoll.emplace(Animator.Get()); }

void HumanRagdollExample::EnabledRagdoll() {
  if (_humanRagdoll) _humanRagdoll->EnabledRagdoll();
}

void HumanRagdollExample::DisabledRagdoll() {
  if (_humanRagdoll) _humanRagdoll->DisabledRagdoll();
}

YEWFIELD_REGISTER_COMPONENT(HumanRagdollExample) {
  type.Field("Animator", &HumanRagdollExample::Animator);
  type.Method("EnabledRagdoll", &HumanRagdollExample::EnabledRagdoll);
  type.Method("DisabledRagdoll", &HumanRagdollExample::DisabledRagdoll);
}

}  // namespace Brightwick::Casual::SDK
