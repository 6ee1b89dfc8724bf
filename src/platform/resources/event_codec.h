#pragma once
// Persistent event listeners wired in templates. An Event<...> field reads a list of
//
//   { "target": "@Path/To/Object", "component": "TypeName", "method": "Name", "argument": v }
//
// "target" is a reference relative to the instance root ("@" is the root itself);
// "component" is optional: without it the first component of the target that has a
// registered method of that name is called; "argument" is optional and handed to methods
// that take one. Targets are bound once the whole instance exists; a target that does not
// exist, or has no such component or method, is an error naming the field.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/event.h"
#include "platform/field_codec.h"
#include "platform/resources/data_problem.h"

namespace Platform {

class Component;

namespace detail {
struct ListenerWiring {
  std::string target;     // the path after '@'
  std::string component;  // "" = the first component with the method
  std::string method;
  nlohmann::json argument;
};
// Reads one list entry; throws FieldError when it is malformed.
ListenerWiring ParseListener(const nlohmann::json& entry);
// The component of `object` the listener calls; throws FieldError when there is none.
Component& BindListener(SceneObject& object, const ListenerWiring& wiring);
nlohmann::json WriteListener(const PersistentListener& listener);
}  // namespace detail

template <class... Args>
struct FieldCodec<Event<Args...>> {
  static void Read(const nlohmann::json& v, FieldContext& ctx, Event<Args...>& out) {
    if (v.is_null()) return;
    if (!v.is_array()) detail::ThrowExpected("a list of listeners {\"target\", \"method\", ...}", v);
    std::vector<detail::ListenerWiring> listeners;
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        listeners.push_back(detail::ParseListener(v[i]));
      } catch (const FieldError& e) {
        throw FieldError("listener " + std::to_string(i) + ": " + e.what());
      }
    }
    // The event is a member of a component, which does not move before the references are
    // bound; listeners are bound in list order, so they keep the order they were wired in.
    Event<Args...>* slot = &out;
    auto* data = dynamic_cast<DataFieldContext*>(&ctx);
    for (size_t i = 0; i < listeners.size(); ++i) {
      std::optional<PointerScope> at;
      if (data) at.emplace(*data, i);
      ctx.DeferReference(listeners[i].target, [slot, wiring = listeners[i]](SceneObject& object) {
        Component& target = detail::BindListener(object, wiring);
        slot->AddPersistentListener(PersistentListener{Ref<Component>(&target), wiring.method, wiring.argument});
      });
    }
  }
  static nlohmann::json Write(const Event<Args...>& event) {
    nlohmann::json list = nlohmann::json::array();
    for (const PersistentListener& l : event.PersistentListeners()) list.push_back(detail::WriteListener(l));
    return list;
  }
};

}  // namespace Platform
