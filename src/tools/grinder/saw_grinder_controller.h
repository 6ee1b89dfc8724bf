#pragma once
// SawGrinderController: the grinder's cutting disc. It sits on the disc's object beside the
// cutting trigger and hands every trigger contact of the disc to its GrinderController. Sparks
// is shown and the spinning Animator runs while the disc cuts (the grinder switches both).
//
// Template fields: "GrinderController", "Sparks" (scene object), "Animator".

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

class GrinderController;

class SawGrinderController : public Platform::Component {
 public:
  Platform::Ref<Yewfield::GrinderController> GrinderController;  // back reference
  Platform::Ref<Platform::SceneObject> Sparks;                   // shown while cutting
  Platform::Ref<Platform::Animator> Animator;                    // the disc's spin

  void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Brightwick::Casual::Yewfield
