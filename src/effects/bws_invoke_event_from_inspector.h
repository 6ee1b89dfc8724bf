#pragma once
// BWSInvokeEventFromInspector: raises a designer-wired event on request (a button, an
// animation event or a tool calls Invoke by name).
//
// Template fields: "Event". Methods by name: "Invoke".

#include "platform/component.h"
#include "platform/event.h"

namespace Brightwick::Casual::SDK {

class BWSInvokeEventFromInspector : public Platform::Component {
 public:
  Platform::Event<> Event;  // created empty

  // Raises Event. (Hides the component's delayed Invoke(method, delay), which this class
  // does not use.)
  void Invoke() { Event.Invoke(); }
};

}  // namespace Brightwick::Casual::SDK
