#pragma once
// CustomObjectData: a tappable object's two events. OnStart is raised on the object's first
// frame, OnClick by ClickToObject, which others call (by name through SendMessage, or
// directly) when the player taps it.
//
// Template fields: "OnStart", "OnClick" (events). Methods by name: "ClickToObject".

#include "platform/component.h"
#include "platform/event.h"

namespace Brightwick::Casual::Yewfield {

class CustomObjectData : public Platform::Component {
 public:
  Platform::Event<> OnStart;
  Platform::Event<> OnClick;

  void Start() override;
  virtual void ClickToObject();
};

}  // namespace Brightwick::Casual::Yewfield
