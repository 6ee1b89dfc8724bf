#pragma once
// The progress components of the stage templates (leaves, grave filling, grass).
//
// DeformableProgress: the face a deformable piece of a stage template shows its stage: how
// far it has been worked, 0 at first, 1 when 95 % of its vertices are worked, up to about 1.05
// when all are. The mesh deformers of the vacuum tool derive from it.
//
// VacuumStageProgressData (on the leaves and grave-filling templates): complete when every
// piece stands at AutoCompletePercent or more (an empty list counts as complete);
// CheckMinimalPercent(p) is the same test against p (the vacuum offers its Next button early
// with it). Template fields: "_deformables" (references), "AutoCompletePercent" (default 0.98).
//
// GrassProgressCheckerData (on the grass-cut template): "NeedProgress", the grass units to cut.
// GraveFillingData (on the grave-filling template): "DeactivateWhenDone" (references); nothing
// in the game acts on it.

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

class DeformableProgress : public Platform::Component {
 public:
  virtual float DeformedProgress() const = 0;
};

class VacuumStageProgressData : public Platform::Component {
 public:
  std::vector<Platform::Ref<DeformableProgress>> _deformables;
  float AutoCompletePercent = 0.98f;

  bool IsComplete() const { return CheckMinimalPercent(AutoCompletePercent); }
  // True when every piece has been worked at least that far. A piece that has been destroyed
  // counts as done: nothing is left of it to work.
  bool CheckMinimalPercent(float percentForShowNext) const;
};

class GrassProgressCheckerData : public Platform::Component {
 public:
  int NeedProgress = 0;
};

class GraveFillingData : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::SceneObject>> DeactivateWhenDone;
};

}  // namespace Brightwick::Casual::Yewfield
