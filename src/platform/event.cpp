/*
 * Delivers a template-wired event call by resolving the target handle and then the method's name
 * afresh each time, logging a failed lookup instead of throwing.
 */
#include "platform/event.h"

#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {

void CallPersistentListener(const PersistentListener& listener) {
  Component* target = listener.target.Get();
  if (!target) return;  // its target was destroyed: the wiring stays, the call is skipped
  const TypeInfo* type = TypeRegistry::Instance().TypeOf(*target);
  // A component whose type isn't found takes the same error path as an unknown method name.
  const MethodInfo* method = type ? type->FindMethod(listener.method) : nullptr;
  if (!method) {
    Log::Error("event listener: " + target->TypeName() + " on '" + target->gameObject().Path() +
               "' has no method named '" + listener.method + "'");
    return;
  }
  // A std::exception stops here, so Event::Invoke still reaches the remaining persistent and
  // run-time listeners.
  try {
    method->call(*target, listener.argument);
  } catch (const std::exception& e) {
    Log::Exception("event listener " + listener.method + " on '" + target->gameObject().Path() + "': " + e.what());
  }
}

}  // namespace Platform
