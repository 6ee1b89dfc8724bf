#pragma once
// Template wiring for Event fields. In a template an event field is a list of persistent
// listeners:
//
//   "onClick": [ {"target": "@Gui", "method": "StartGame"},
//                {"target": "@Gui", "method": "ShowHideSettings", "argument": true} ]
//
// The target path is resolved once the instance exists, to the first component on that
// object whose type has a method of that name; a missing method is a field error naming
// the path and the method. Listeners read this way add to the ones already wired.

#include <string>

#include "platform/event.h"
#include "platform/type_registry.h"

namespace Platform::UI {

namespace detail {
// Finds the component on `object` that has `method` registered.
Component* FindMethodTarget(SceneObject& object, const std::string& method);
}  // namespace detail

template <class T, class... Args>
void EventField(TypeBuilder<T>& type, const std::string& name, Event<Args...> T::*member) {
  type.info().fields[name] = FieldInfo{
      name,
      [member](Component& c, const nlohmann::json& value, FieldContext& ctx) {
        if (!value.is_array()) ::Platform::detail::ThrowExpected("an array of listeners", value);
        Event<Args...>* event = &(static_cast<T&>(c).*member);
        for (size_t i = 0; i < value.size(); ++i) {
          const nlohmann::json& entry = value[i];
          std::string where = "listener " + std::to_string(i) + ": ";
          if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
              !entry.contains("method") || !entry["method"].is_string())
            throw FieldError(where + "expected {\"target\": \"@path\", \"method\": \"Name\"}, got " + entry.dump());
          std::string target = entry["target"].get<std::string>();
          if (target.rfind('@', 0) != 0) throw FieldError(where + "target must be a \"@path\", got \"" + target + "\"");
          std::string method = entry["method"].get<std::string>();
          nlohmann::json argument = entry.contains("argument") ? entry["argument"] : nlohmann::json();
          ctx.DeferReference(target.substr(1), [event, method, argument, where, target](SceneObject& object) {
            Component* component = detail::FindMethodTarget(object, method);
            if (!component) throw FieldError(where + "no component on " + target + " has a method '" + method + "'");
            event->AddPersistentListener({Ref<Component>(component), method, argument});
          });
        }
      },
      [member](const Component& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const PersistentListener& l : (static_cast<const T&>(c).*member).PersistentListeners())
          out.push_back({{"method", l.method}, {"argument", l.argument}});
        return out;
      }};
}

}  // namespace Platform::UI
