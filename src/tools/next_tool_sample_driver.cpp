/*
 * Keeps a window showing in a loop: Again opens it, and the window's callback schedules Again
 * after Pause seconds.
 */
#include "tools/next_tool_sample_driver.h"

#include "platform/log.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void NextToolSampleDriver::Again() {
  if (!Window.Alive()) {
    Platform::Log::Error("NextToolSampleDriver: Window is not set on " + gameObject().Path());
    return;
  }
  // The callback may outlive this driver, so it holds a reference it can test instead of a bare
  // this.
  Window->Show(Tool, From, To, [self = Platform::Ref<NextToolSampleDriver>(this)] {
    if (self.Alive()) self->Invoke("Again", self->Pause);
  });
}

YEWFIELD_REGISTER_COMPONENT(NextToolSampleDriver) {
  using D = NextToolSampleDriver;
  type.Field("Window", &D::Window);
  type.Field("Tool", &D::Tool);
  type.Field("From", &D::From);
  type.Field("To", &D::To);
  type.Field("Pause", &D::Pause);
  type.Method("Again", &D::Again);
}

}  // namespace Brightwick::Casual::Yewfield
