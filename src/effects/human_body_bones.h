#pragma once
// The bones of a humanoid rig, in the rig's fixed order, and how an animator's rig finds
// them: a humanoid's bone is the descendant of the animator's object named after the bone
// ("Hips", "LeftUpperLeg", ...; the first such object depth first). LastBone (55) closes the
// list and names no bone.

#include <cstdint>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/transform.h"

namespace Brightwick::Casual::SDK {

enum class HumanBodyBones : int32_t {
  Hips = 0, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest, Neck, Head,
  LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
  LeftToes, RightToes, LeftEye, RightEye, Jaw,
  LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal, LeftIndexProximal, LeftIndexIntermediate,
  LeftIndexDistal, LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, LeftRingProximal,
  LeftRingIntermediate, LeftRingDistal, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
  RightThumbProximal, RightThumbIntermediate, RightThumbDistal, RightIndexProximal, RightIndexIntermediate,
  RightIndexDistal, RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal, RightRingProximal,
  RightRingIntermediate, RightRingDistal, RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
  UpperChest = 54,
  LastBone = 55,
};

// The bone's name as rig objects carry it; "" for LastBone.
std::string_view BoneName(HumanBodyBones bone);
// The animator's transform for the bone, or null when its rig has none.
Platform::Transform* GetBoneTransform(const Platform::Animator& animator, HumanBodyBones bone);

}  // namespace Brightwick::Casual::SDK
