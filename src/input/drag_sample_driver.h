#pragma once
// DragSampleDriver: frames the drag sandbox (`yewfield --sample samples/drag_coffin_sample`).
// On its first frame it stops the sandbox's orbiting camera (a mouse drag would turn the view
// instead of moving the coffin) and puts the main camera where a level's camera looks at the
// grave from. Each frame, an object of Watched that has fallen below ResetBelow (thrown off
// the floor) goes back to where it started.
//
// Template fields: "CameraPosition", "CameraEuler" (degrees), "Watched" (references),
// "ResetBelow" (default -2).

#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

class DragSampleDriver : public Platform::Component {
 public:
  glm::vec3 CameraPosition{0.0f, 6.0f, -5.0f};
  glm::vec3 CameraEuler{50.0f, 0.0f, 0.0f};
  std::vector<Platform::Ref<Platform::SceneObject>> Watched;
  float ResetBelow = -2.0f;

  void Start() override;
  void Update() override;

 private:
  std::vector<glm::vec3> _starts;
};

}  // namespace Brightwick::Casual::Yewfield
