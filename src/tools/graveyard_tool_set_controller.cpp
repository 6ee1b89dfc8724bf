/*
 * Keeps a tool type and the reference to its controller in step, so that activating a different
 * type first turns the old tool off.
 */
#include "tools/graveyard_tool_set_controller.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

ToolController* GraveyardToolSetController::Find(ToolsType tool) const {
  // Dead references are skipped, so a destroyed tool counts as absent.
  for (const auto& entry : Tools)
    if (entry.Alive() && entry->ToolsType == tool) return entry.Get();
  return nullptr;
}

bool GraveyardToolSetController::HasTool(ToolsType tool) const { return Find(tool) != nullptr; }

void GraveyardToolSetController::ActivateTool(ToolsType nextTool) {
  if (nextTool != _currentToolType) {
    // Two tools never run at once: a current tool left on by its stage is switched off first.
    if (_currentTool.Alive()) _currentTool->Deactivate();
    ToolController* found = Find(nextTool);
    _currentTool = found ? Platform::Ref<ToolController>(found) : Platform::Ref<ToolController>();
  }
  // Also reached when the type is unchanged: the stored reference is reused without a new search,
  // and an empty one is left alone.
  if (_currentTool.Alive()) _currentTool->Activate();
  _currentToolType = nextTool;
}

void GraveyardToolSetController::DeactivateCurrentTool() {
  if (_currentTool.Alive()) _currentTool->Deactivate();
  _currentTool = {};
  _currentToolType = ToolsType::None;
}

YEWFIELD_REGISTER_COMPONENT(GraveyardToolSetController) {
  type.Field("Tools", &GraveyardToolSetController::Tools);
}

}  // namespace Brightwick::Casual::Yewfield
