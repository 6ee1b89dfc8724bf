#pragma once
// NextToolSampleDriver: the beat of the next-tool window's sandbox
// (`yewfield --sample samples/next_tool_sample`). On its first frame it asks the window to tease
// Tool from From to To percent; each time the window closes (at 100 percent: after a tap) it
// asks again Pause seconds later, so the count and the unlock can be watched over and over.
//
// Template fields: "Window" (reference), "Tool", "From", "To", "Pause".

#include "level/level_enums.h"
#include "platform/component.h"
#include "tools/next_tool_window.h"

namespace Brightwick::Casual::Yewfield {

class NextToolSampleDriver : public Platform::Component {
 public:
  Platform::Ref<NextToolWindow> Window;
  Yewfield::ToolsType Tool = Yewfield::ToolsType::Vacuum;
  int From = 40;
  int To = 100;
  float Pause = 1.5f;  // seconds between a close and the next show

  void Start() override { Again(); }
  void Again();
};

}  // namespace Brightwick::Casual::Yewfield
