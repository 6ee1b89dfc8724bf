#pragma once
// The loading overlay: waits Delay seconds (game time), then loads NextSceneNameBase
// asynchronously in place of the loader scene, and fills its progress bar with the load's
// progress every frame (1 once the load is done). It belongs to the loader scene and goes with
// it when the new scene replaces it.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/task.h"
#include "platform/ui/image.h"

namespace Brightwick::AppSDK::Services {

class SceneLoaderCanvas : public Platform::Component {
 public:
  Platform::Ref<Platform::UI::Image> ProgressBar;  // editor-set, a Filled image
  float Delay = 1;
  std::string NextSceneNameBase = "main_scene";
  std::shared_ptr<const Platform::AsyncOperation> LoadingOperation;

  // Starts DelayedSceneSwitch.
  void Initialize();
  void Update() override;

 private:
  Platform::Task DelayedSceneSwitch();
};

}  // namespace Brightwick::AppSDK::Services
