/*
 * Exposes a parameterless event by name, so that scene data can both wire its listeners and raise
 * it.
 */
#include "effects/bws_invoke_event_from_inspector.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

YEWFIELD_REGISTER_COMPONENT(BWSInvokeEventFromInspector) {
  using B = BWSInvokeEventFromInspector;
  type.Field("Event", &B::Event);
  type.Method("Invoke", static_cast<void (B::*)()>(&B::Invoke));
}

}  // namespace Brightwick::Casual::SDK
