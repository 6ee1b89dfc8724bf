#pragma once
// The sandbox of `yewfield --sample PATH`: one template (a stage, a tool, an effect, a
// window) on its own, in a scene built in code around it: a camera with a free orbit
// controller (drag orbits, wheel or pinch zooms), a directional light and a ground plane.
// The template is instantiated at the origin; a template whose root is a UI element gets a
// canvas to sit in. Effects (templates holding particle systems) are played again every few
// seconds after they finish, so they can be watched.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources/template.h"

namespace Platform {
class Engine;
class SceneObject;
}  // namespace Platform

namespace Yewfield::App {

// The resource path of what was typed: "effects/puff", "effects/puff.json", or a file path
// through the data folder such as "assets/resources/effects/puff.json".
std::string SampleResourcePath(std::string_view argument);

// Loads the sandbox scene "sample" around the template at once. False, after one clear line
// on `err` (and the template's own problems in the log), when the template cannot be loaded
// or instantiated.
bool OpenSample(Platform::Engine& engine, std::string_view argument, std::ostream& err);

// Instantiates the sample again once it has finished: when every particle system in it has
// stopped and shown its last particle, or the instance destroyed itself, and at least
// replayEvery seconds passed since it was made. Samples without particle systems stay.
class SampleReplayer : public Platform::Component {
 public:
  float replayEvery = 3.0f;  // seconds from one play to the next, at the least

  // Makes a new instance of the template (replacing the current one). Null when it failed.
  Platform::SceneObject* Spawn();
  void SetSample(std::shared_ptr<const Platform::Template> sample, Platform::SceneObject* canvas);
  Platform::SceneObject* instance() const { return _instance.Get(); }
  int plays() const { return _plays; }

  void Update() override;

 private:
  std::shared_ptr<const Platform::Template> _sample;
  Platform::Ref<Platform::SceneObject> _canvas;  // the parent of UI samples
  Platform::Ref<Platform::SceneObject> _instance;
  bool _isEffect = false;
  double _sinceSpawn = 0;
  int _plays = 0;
};

}  // namespace Yewfield::App
