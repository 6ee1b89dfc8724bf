#include "platform/resources/event_codec.h"

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform::detail {

ListenerSpec ParseListener(const nlohmann::json& entry) {
  if (!entry.is_object()) ThrowExpected("a listener object {\"target\": \"@path\", \"method\": \"Name\"}", entry);
  ListenerSpec spec;
  for (auto& [key, value] : entry.items()) {
    if (key == "target") {
      if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0)
        throw FieldError("\"target\" must be a reference \"@path\", got " + value.dump());
      spec.target = value.get<std::string>().substr(1);
    } else if (key == "component") {
      if (!value.is_string()) throw FieldError("\"component\" must be a component type name, got " + value.dump());
      spec.component = value.get<std::string>();
      if (!TypeRegistry::Instance().Find(spec.component))
        throw FieldError("unknown component type \"" + spec.component + "\"");
    } else if (key == "method") {
      if (!value.is_string() || value.get<std::string>().empty())
        throw FieldError("\"method\" must be a method name, got " + value.dump());
      spec.method = value.get<std::string>();
    } else if (key == "argument") {
      spec.argument = value;
    } else {
      throw FieldError("unknown key \"" + key + "\" (a listener has target, component, method, argument)");
    }
  }
  if (!entry.contains("target")) throw FieldError("a listener needs a \"target\": \"@path\"");
  if (spec.method.empty()) throw FieldError("a listener needs a \"method\"");
  return spec;
}

Component& BindListener(SceneObject& object, const ListenerSpec& spec) {
  TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* wanted = spec.component.empty() ? nullptr : registry.Find(spec.component);
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    const TypeInfo* type = registry.TypeOf(c);
    if (!type || !c.IsAlive()) continue;
    if (wanted) {
      if (!type->IsA(*wanted)) continue;
      if (!type->FindMethod(spec.method))
        throw FieldError(type->name + " on '" + object.name() + "' has no method \"" + spec.method + "\"");
      return c;
    }
    if (type->FindMethod(spec.method)) return c;
  }
  if (wanted) throw FieldError("the object '" + object.name() + "' has no " + spec.component);
  throw FieldError("no component of '" + object.name() + "' has a method \"" + spec.method + "\"");
}

nlohmann::json WriteListener(const PersistentListener& listener) {
  nlohmann::json entry = {{"target", nullptr}, {"method", listener.method}};
  if (Component* c = listener.target.Get()) entry["component"] = c->TypeName();
  if (!listener.argument.is_null()) entry["argument"] = listener.argument;
  return entry;
}

}  // namespace Platform::detail
