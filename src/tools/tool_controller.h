#pragma once
// ToolController: sits on each physical tool of a level and names its ToolsType. The tool set
// switches it on and off by raising its two designer-wired events; what they do (show the
// tool's object so that its own start-up runs, play its appear animation, hide it again) is
// scene content.
//
// Template fields: "ToolsType" (name or number), "OnActivate", "OnDeactivate" (persistent
// listeners). Methods by name: "Activate", "Deactivate".

#include "level/level_enums.h"
#include "platform/component.h"
#include "platform/event.h"

namespace Brightwick::Casual::Yewfield {

class ToolController : public Platform::Component {
 public:
  Yewfield::ToolsType ToolsType = Yewfield::ToolsType::None;  // the tool this object is
  Platform::Event<> OnActivate;           // created empty
  Platform::Event<> OnDeactivate;         // created empty

  void Activate() { OnActivate.Invoke(); }
  void Deactivate() { OnDeactivate.Invoke(); }
};

}  // namespace Brightwick::Casual::Yewfield
