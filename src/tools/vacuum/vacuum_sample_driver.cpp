/*
 * Plays the user's part without pointer input: it waits for the vacuum's _enabled, calls
 * OnStartDrag once, then moves the pipe and calls DeformStep each frame until OnDrop ends the run.
 * Pulling the litter is left to the vacuum's own Update.
 */
#include "tools/vacuum/vacuum_sample_driver.h"

#include <cmath>

#include "platform/time.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void VacuumSampleDriver::Start() {
  if (ToolAppearance* tool = Tool.Get()) tool->Show();
}

void VacuumSampleDriver::Update() {
  VacuumController* vacuum = Vacuum.Get();
  if (!vacuum || !vacuum->_enabled || _done) return;
  if (!_holding) {
    _holding = true;
    vacuum->OnStartDrag();
  }
  _time += Platform::Time::deltaTime();
  if (_time > Duration) {
    _done = true;
    vacuum->OnDrop();
    return;
  }
  // Across the plot and back while working along it.
  const float across = Extent.x > 0.0f ? Speed * _time / (2.0f * Extent.x) : 0.0f;
  // One full swing covers 4 * Extent.x, so x averages Speed: with 0.5 and 0.8 it takes 2.5 s.
  // Meanwhile z advances 0.096 units per second and would wrap after 18.75 s, beyond the default
  // Duration.
  const float x = Centre.x + Extent.x * std::sin(across * 3.14159265f);
  const float z = Centre.y - Extent.y + std::fmod(Speed * 0.12f * _time, 2.0f * Extent.y);
  Platform::Transform& pipe = vacuum->transform();
  pipe.SetPosition({x, pipe.position().y, z});
  vacuum->DeformStep();
}

YEWFIELD_REGISTER_COMPONENT(VacuumSampleDriver) {
  type.Field("Tool", &VacuumSampleDriver::Tool);
  type.Field("Vacuum", &VacuumSampleDriver::Vacuum);
  type.Field("Centre", &VacuumSampleDriver::Centre);
  type.Field("Extent", &VacuumSampleDriver::Extent);
  type.Field("Speed", &VacuumSampleDriver::Speed);
  type.Field("Duration", &VacuumSampleDriver::Duration);
}

}  // namespace Brightwick::Casual::Yewfield
