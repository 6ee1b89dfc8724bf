#pragma once
// EngraverFaceData: the component on the root of each face template, the portrait the engraver
// brings out on the tomb plate. Its change counter measures the engraved share of the portrait
// (0 to 1); at AutoCompletePercent the face counts as complete, and asking then swaps the
// partly engraved face (Painted) for the finished one (Full), every time it is asked.
//
// Template fields: "ChangeCounter", "AutoCompletePercent" (default 0.99), "Painted", "Full".

#include "platform/component.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/object.h"
#include "platform/paint/change_counter.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

class EngraverFaceData : public Platform::Component {
 public:
  Platform::Ref<Platform::ChangeCounter> ChangeCounter;  // the engraved share of the portrait
  float AutoCompletePercent = 0.99f;                      // ratio at which the face is complete
  Platform::Ref<Platform::MeshRenderer> Painted;          // the partly engraved face
  Platform::Ref<Platform::SceneObject> Full;              // the finished face, shown on completion

  // The counter's ratio; 0 with one error in the log when the face has no counter.
  float GetPercent();
  // At or above AutoCompletePercent: Full shown, Painted's renderer off, true. Below: false and
  // nothing changes.
  bool IsComplete();

 private:
  bool _reportedNoCounter = false;
};

}  // namespace Brightwick::Casual::Yewfield
