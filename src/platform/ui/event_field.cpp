#include "platform/ui/event_field.h"

#include "platform/scene_object.h"

namespace Platform::UI::detail {

Component* FindMethodTarget(SceneObject& object, const std::string& method) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(c);
    if (type && type->FindMethod(method)) return &c;
  }
  return nullptr;
}

}  // namespace Platform::UI::detail
