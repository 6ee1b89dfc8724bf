#pragma once
// LevelController: the component at the root of every level template. For now it holds only
// the number of progression points the level needs; the level flow itself (stages, cameras,
// the level-complete sequence) is added by the level code later.
//
// Template fields: "NeededProgression" (int, default 1).

#include "platform/component.h"

namespace Brightwick::Casual::Yewfield {

class LevelController : public Platform::Component {
 public:
  int NeededProgression = 1;  // progression points (finished tool stages) the level needs
};

}  // namespace Brightwick::Casual::Yewfield
