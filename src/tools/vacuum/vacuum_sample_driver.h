#pragma once
// VacuumSampleDriver: plays the vacuum pipe in its sandbox (`yewfield --sample
// samples/vacuum_sample`), where a finger on the screen turns the camera. On its first frame it
// brings the tool in (ToolAppearance.Show); once the pipe takes input it holds it with suction
// on and steers it in a slow zigzag over the rectangle Centre +- Extent (x, z), one deform
// step a frame, so the heaps flatten and the litter goes in as a player's stroke would do it.
// After Duration seconds it puts the pipe down and the scene rests.
//
// Template fields: "Tool" (ToolAppearance), "Vacuum" (VacuumController), "Centre", "Extent",
// "Speed" (world units per second along the zigzag), "Duration".

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "tools/tool_appearance.h"
#include "tools/vacuum/vacuum_controller.h"

namespace Brightwick::Casual::Yewfield {

class VacuumSampleDriver : public Platform::Component {
 public:
  Platform::Ref<ToolAppearance> Tool;
  Platform::Ref<VacuumController> Vacuum;
  glm::vec2 Centre{0.0f};
  glm::vec2 Extent{0.5f, 0.9f};
  float Speed = 0.8f;
  float Duration = 12.0f;

  void Start() override;
  void Update() override;

 private:
  float _time = 0.0f;
  bool _holding = false;
  bool _done = false;
};

}  // namespace Brightwick::Casual::Yewfield
