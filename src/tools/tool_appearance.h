#pragma once
// ToolAppearance: what a tool's ToolController events do in the scene. Show activates Target
// (so the tool component's own start-up runs) and drops Model in from DropHeight above its
// resting place over AppearSeconds, easing out, then raises OnAppeared (the vacuum's CanUse is
// wired there: the tool takes no input while it comes in). Hide stops a drop under way and
// deactivates Target. A Show while shown starts the drop again.
//
// Template fields: "Target", "Model" (references), "AppearSeconds" (default 0.4, >= 0),
// "DropHeight" (0.6), "OnAppeared" (event). Methods by name: "Show", "Hide".

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

class ToolAppearance : public Platform::Component {
 public:
  Platform::Ref<Platform::SceneObject> Target;  // the tool's object, shown and hidden
  Platform::Ref<Platform::Transform> Model;     // dropped in; rests at its local zero
  float AppearSeconds = 0.4f;
  float DropHeight = 0.6f;
  Platform::Event<> OnAppeared;

  void Show();
  void Hide();

 private:
  Platform::Task DropIn();
  Platform::TaskHandle _drop;
};

}  // namespace Brightwick::Casual::Yewfield
