#pragma once
// Sizes a box collider to what its object draws: the world boxes of the renderers on the object
// and below it, brought into the object's own space. A collider added at run time to an object
// whose look lies in its children (an old tombstone) then covers the stone the player presses on
// instead of a 1 m cube at the object's origin. An object that draws nothing keeps its box.

#include "platform/physics/box_collider.h"

namespace Brightwick::Casual::Yewfield {

// True when the box was fitted.
bool FitBoxColliderToRenderers(Platform::BoxCollider& box);

}  // namespace Brightwick::Casual::Yewfield
