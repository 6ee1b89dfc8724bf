/*
 * Turns a bone number into an object name and searches for that name below an animator's object.
 * GetBoneTransform takes the name from BoneName and hands it to the recursive FindNamed. No result
 * is cached, so callers that need a bone often should keep the transform.
 */
#include "effects/human_body_bones.h"

#include <array>
#include <string>

#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

namespace {

// Indexed by the enum's value, so the order must match HumanBodyBones exactly: entry 0 is Hips and
// entry 54 is UpperChest. The size equals LastBone.
constexpr std::array<std::string_view, 55> kNames = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
    "LeftThumbProximal", "LeftThumbIntermediate", "LeftThumbDistal", "LeftIndexProximal", "LeftIndexIntermediate",
    "LeftIndexDistal", "LeftMiddleProximal", "LeftMiddleIntermediate", "LeftMiddleDistal", "LeftRingProximal",
    "LeftRingIntermediate", "LeftRingDistal", "LeftLittleProximal", "LeftLittleIntermediate", "LeftLittleDistal",
    "RightThumbProximal", "RightThumbIntermediate", "RightThumbDistal", "RightIndexProximal",
    "RightIndexIntermediate", "RightIndexDistal", "RightMiddleProximal", "RightMiddleIntermediate",
    "RightMiddleDistal", "RightRingProximal", "RightRingIntermediate", "RightRingDistal", "RightLittleProximal",
    "RightLittleIntermediate", "RightLittleDistal", "UpperChest"};

// A child's whole subtree is searched before its next sibling, so a match deep under child 0 wins
// over child 1 itself. The starting object's own name is not compared.
Platform::SceneObject* FindNamed(const Platform::SceneObject& object, std::string_view name) {
  for (int i = 0; i < object.childCount(); ++i) {
    Platform::SceneObject& child = object.child(i);
    // A child that is no longer alive is passed over together with its subtree.
    if (!child.IsAlive()) continue;
    if (child.name() == name) return &child;
    if (Platform::SceneObject* deeper = FindNamed(child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

std::string_view BoneName(HumanBodyBones bone) {
  const auto index = static_cast<size_t>(bone);
  // A negative value becomes a huge size_t, so one comparison covers both ends; LastBone gives 55,
  // which is not below 55, and yields the empty name.
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

Platform::Transform* GetBoneTransform(const Platform::Animator& animator, HumanBodyBones bone) {
  std::string_view name = BoneName(bone);
  // Without this test an empty name would match an object that has no name.
  if (name.empty()) return nullptr;
  Platform::SceneObject* found = FindNamed(animator.gameObject(), name);
  return found ? &found->transform() : nullptr;
}

}  // namespace Brightwick::Casual::SDK
