/*
 * Reads a listener entry from JSON, finds the component it calls, and writes a listener back as
 * JSON. ParseListener needs no target object: it checks the entry and returns plain names.
 * BindListener then takes those names with the object and picks the component. Both throw on
 * failure, so a returned wiring has a non-empty method.
 */
#include "platform/resources/event_codec.h"

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform::detail {

ListenerWiring ParseListener(const nlohmann::json& entry) {
  if (!entry.is_object()) ThrowExpected("a listener object {\"target\": \"@path\", \"method\": \"Name\"}", entry);
  ListenerWiring wiring;
  for (auto& [key, value] : entry.items()) {
    if (key == "target") {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // leading '@'.
      if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0)
        throw FieldError("\"target\" must be a reference \"@path\", got " + value.dump());
      wiring.target = value.get<std::string>().substr(1);
    } else if (key == "component") {
      if (!value.is_string()) throw FieldError("\"component\" must be a component type name, got " + value.dump());
      wiring.component = value.get<std::string>();
      if (!TypeRegistry::Instance().Find(wiring.component))
        throw FieldError("unknown component type \"" + wiring.component + "\"");
    } else if (key == "method") {
      if (!value.is_string() || value.get<std::string>().empty())
        throw FieldError("\"method\" must be a method name, got " + value.dump());
      wiring.method = value.get<std::string>();
    } else if (key == "argument") {
      wiring.argument = value;
    } else {
      throw FieldError("unknown key \"" + key + "\" (a listener has target, component, method, argument)");
    }
  }
  // Tested after the loop because keys may come in any order. It looks at the entry, not at
  // wiring.target, since "@" alone is accepted and leaves an empty path.
  if (!entry.contains("target")) throw FieldError("a listener needs a \"target\": \"@path\"");
  if (wiring.method.empty()) throw FieldError("a listener needs a \"method\"");
  return wiring;
}

Component& BindListener(SceneObject& object, const ListenerWiring& wiring) {
  TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* wanted = wiring.component.empty() ? nullptr : registry.Find(wiring.component);
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    const TypeInfo* type = registry.TypeOf(c);
    if (!type || !c.IsAlive()) continue;
    if (wanted) {
      if (!type->IsA(*wanted)) continue;
      // The first live component of the wanted type decides: without the method it throws, and
      // later components are not tried. With no type named, the first live one that has the method
      // wins.
      if (!type->FindMethod(wiring.method))
        throw FieldError(type->name + " on '" + object.name() + "' has no method \"" + wiring.method + "\"");
      return c;
    }
    if (type->FindMethod(wiring.method)) return c;
  }
  if (wanted) throw FieldError("the object '" + object.name() + "' has no " + wiring.component);
  throw FieldError("no component of '" + object.name() + "' has a method \"" + wiring.method + "\"");
}

nlohmann::json WriteListener(const PersistentListener& listener) {
  // The path is not known here, so the target is written as null. ParseListener refuses null, so
  // the entry reads back only once an "@path" replaces it.
  nlohmann::json entry = {{"target", nullptr}, {"method", listener.method}};
  if (Component* c = listener.target.Get()) entry["component"] = c->TypeName();
  if (!listener.argument.is_null()) entry["argument"] = listener.argument;
  return entry;
}

}  // namespace Platform::detail
