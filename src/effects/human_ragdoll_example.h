#pragma once
// HumanRagdollExample: a reference user of HumanRagdoll. On its first frame it builds the
// ragdoll of Animator (the bones go inert); "EnabledRagdoll" hands the body to physics and
// "DisabledRagdoll" gives it back to the animator, both callable by name.
//
// Template fields: "Animator" (a reference). Methods by name: "EnabledRagdoll",
// "DisabledRagdoll".

#include <optional>

#include "effects/human_ragdoll.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

class HumanRagdollExample : public Platform::Component {
 public:
  Platform::Ref<Platform::Animator> Animator;

  void EnabledRagdoll();
  void DisabledRagdoll();
  // The ragdoll built on the first frame; empty before.
  const std::optional<HumanRagdoll>& humanRagdoll() const { return _humanRagdoll; }

  void Start() override;

 private:
  std::optional<HumanRagdoll> _humanRagdoll;
};

}  // namespace Brightwick::Casual::SDK
