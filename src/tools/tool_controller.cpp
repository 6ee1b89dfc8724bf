/*
 * Registers ToolController's fields and its two methods by name, so templates can fill them and
 * wired events can call them.
 */
#include "tools/tool_controller.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

YEWFIELD_REGISTER_COMPONENT(ToolController) {
  using T = ToolController;
  type.Field("ToolsType", &T::ToolsType);
  type.Field("OnActivate", &T::OnActivate);
  type.Field("OnDeactivate", &T::OnDeactivate);
  type.Method("Activate", &T::Activate);
  type.Method("Deactivate", &T::Deactivate);
}

}  // namespace Brightwick::Casual::Yewfield
