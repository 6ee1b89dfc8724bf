/*
 * Runs a delayed scene load as a task and shows its progress on an image. Initialize starts the
 * task, the task leaves its operation in LoadingOperation, and Update polls that field.
 */
#include "services/scene_loader_canvas.h"

#include "platform/log.h"
#include "platform/type_registry.h"

namespace Brightwick::AppSDK::Services {

void SceneLoaderCanvas::Initialize() { StartTask(DelayedSceneSwitch()); }

Platform::Task SceneLoaderCanvas::DelayedSceneSwitch() {
  co_await Platform::WaitSeconds(Delay);
  Platform::Log::Info("SceneLoaderCanvas: loading scene " + NextSceneNameBase);
  LoadingOperation = engine().LoadSceneAsync(NextSceneNameBase);
}

void SceneLoaderCanvas::Update() {
  // LoadingOperation stays null until the delay has passed, so the bar keeps its designed fill
  // until then.
  if (!LoadingOperation || !ProgressBar.Alive()) return;
  ProgressBar->fillAmount = LoadingOperation->isDone ? 1.0f : LoadingOperation->progress;
}

YEWFIELD_REGISTER_COMPONENT(SceneLoaderCanvas) {
  type.Field("ProgressBar", &SceneLoaderCanvas::ProgressBar);
  type.Field("Delay", &SceneLoaderCanvas::Delay);
  type.Field("NextSceneNameBase", &SceneLoaderCanvas::NextSceneNameBase);
  type.Method("Initialize", &SceneLoaderCanvas::Initialize);
}

}  // namespace Brightwick::AppSDK::Services
