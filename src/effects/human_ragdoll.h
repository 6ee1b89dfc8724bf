#pragma once
// HumanRagdoll switches an animated humanoid between its animator and physics. It finds, once,
// the humanoid bones whose objects carry both a rigid body and a collider, and keeps them
// inert (bodies kinematic, colliders off) while the animator drives the body. On request the
// animator is switched off and physics takes over; it can be handed back.
//
// A bone with a body but no collider (or the reverse) is not part of the ragdoll and keeps
// its own physics settings. Bones destroyed since are skipped.

#include <vector>

#include "effects/human_body_bones.h"
#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Brightwick::Casual::SDK {

struct HumanRagdollBone {
  HumanBodyBones Bone = HumanBodyBones::Hips;
  Platform::Ref<Platform::Rigidbody> Rigidbody;
  Platform::Ref<Platform::Collider> Collider;
};

class HumanRagdoll {
 public:
  // Stores the animator and builds the bone list (which makes the bones inert).
  explicit HumanRagdoll(Platform::Animator* animator);

  // Every humanoid bone of the animator's rig, in rig order, that carries a body and a
  // collider: its body made kinematic, its collider switched off.
  static std::vector<HumanRagdollBone> CreateRagdollBones(Platform::Animator* animator);
  // Animator off; colliders on, bodies non-kinematic.
  void EnabledRagdoll();
  static void EnabledRagdoll(Platform::Animator* animator, const std::vector<HumanRagdollBone>& bones);
  // Animator on; colliders off, bodies kinematic.
  void DisabledRagdoll();
  static void DisabledRagdoll(Platform::Animator* animator, const std::vector<HumanRagdollBone>& bones);

  const std::vector<HumanRagdollBone>& bones() const { return _ragdollBones; }

 private:
  std::vector<HumanRagdollBone> _ragdollBones;
  Platform::Ref<Platform::Animator> _animator;
};

}  // namespace Brightwick::Casual::SDK
