#pragma once
// GraveyardToolSetController: the scene singleton that switches the level's physical tools on
// and off. Each stage activates its tool when it starts; the level controller deactivates the
// current tool whenever a stage completes, so CurrentTool is None between stages and the
// active stage's tool during one.
//
//   ActivateTool(t)          the first entry of Tools naming t is activated (its OnActivate
//                            raised; again when t is already current) and CurrentTool = t,
//                            also when no entry names t: then nothing is activated. A different
//                            tool still current (its stage ended without the deactivation) is
//                            deactivated first, so two tools never run at once
//   DeactivateCurrentTool()  the current entry, if any, is deactivated; CurrentTool = None
//
// A tool without an entry is no error here (the scene may not carry every tool); a caller
// that must not go on without it asks HasTool first. Main thread only.
//
// Template fields: "Tools" (list of references to ToolController).

#include <vector>

#include "core/generic_mb_singletone.h"
#include "level/level_enums.h"
#include "platform/object.h"
#include "tools/tool_controller.h"

namespace Brightwick::Casual::Yewfield {

class GraveyardToolSetController : public SDK::GenericMBSingletone<GraveyardToolSetController> {
 public:
  std::vector<Platform::Ref<ToolController>> Tools;  // editor-set

  ToolsType CurrentTool() const { return _currentToolType; }

  void ActivateTool(ToolsType nextTool);
  void DeactivateCurrentTool();
  // True when a live entry of Tools names the tool.
  bool HasTool(ToolsType tool) const;

 private:
  ToolController* Find(ToolsType tool) const;

  ToolsType _currentToolType = ToolsType::None;      // the property CurrentTool
  Platform::Ref<ToolController> _currentTool;     // or none
};

}  // namespace Brightwick::Casual::Yewfield
