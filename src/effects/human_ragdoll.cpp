/*
 * Gathers the bones that have physics parts and flips them between animator and simulation. The
 * constructor fills the list through CreateRagdollBones, and the member switches pass that list to
 * the static overloads, which also serve callers that keep their own animator and list.
 */
#include "effects/human_ragdoll.h"

#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

using Platform::Animator;

// The list is built from the parameter and not from _animator, which is declared later and so not
// yet initialised.
HumanRagdoll::HumanRagdoll(Animator* animator) : _ragdollBones(CreateRagdollBones(animator)), _animator(animator) {}

std::vector<HumanRagdollBone> HumanRagdoll::CreateRagdollBones(Animator* animator) {
  std::vector<HumanRagdollBone> bones;
  if (!animator) return bones;
  for (int i = 0; i < static_cast<int>(HumanBodyBones::LastBone); ++i) {
    const auto bone = static_cast<HumanBodyBones>(i);
    Platform::Transform* t = GetBoneTransform(*animator, bone);
    // A missing bone leaves no gap in the list, so an index in it is not a bone number; use the
    // entry's Bone field.
    if (!t) continue;
    Platform::Rigidbody* body = t->gameObject().GetComponent<Platform::Rigidbody>();
    Platform::Collider* collider = t->gameObject().GetComponent<Platform::Collider>();
    if (!body || !collider) continue;
    body->SetIsKinematic(true);
    collider->SetEnabled(false);
    bones.push_back({bone, body, collider});
  }
  return bones;
}

void HumanRagdoll::EnabledRagdoll() { EnabledRagdoll(_animator.Get(), _ragdollBones); }

void HumanRagdoll::EnabledRagdoll(Animator* animator, const std::vector<HumanRagdollBone>& bones) {
  if (animator) animator->SetEnabled(false);
  for (const HumanRagdollBone& b : bones) {
    // Collider and body are tested separately, so a bone that has lost one still has the other
    // switched.
    if (Platform::Collider* c = b.Collider.Get()) c->SetEnabled(true);
    if (Platform::Rigidbody* r = b.Rigidbody.Get()) r->SetIsKinematic(false);
  }
}

void HumanRagdoll::DisabledRagdoll() { DisabledRagdoll(_animator.Get(), _ragdollBones); }

// Returns the parts to the state CreateRagdollBones left them in; bone positions are not touched.
void HumanRagdoll::DisabledRagdoll(Animator* animator, const std::vector<HumanRagdollBone>& bones) {
  if (animator) animator->SetEnabled(true);
  for (const HumanRagdollBone& b : bones) {
    if (Platform::Collider* c = b.Collider.Get()) c->SetEnabled(false);
    if (Platform::Rigidbody* r = b.Rigidbody.Get()) r->SetIsKinematic(true);
  }
}

}  // namespace Brightwick::Casual::SDK
