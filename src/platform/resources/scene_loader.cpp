/*
 * Turns a parsed template into live scene roots in stages: build detached trees, bind the
 * references between them, log what went wrong, and only then attach. A failure returns before the
 * attach, so the scene has not been touched.
 */
#include "platform/resources/scene_loader.h"

#include "platform/log.h"
#include "platform/resources/instance_builder.h"
#include "platform/resources/resources.h"

namespace Platform {

bool BuildScene(Scene& scene, const Template& sceneFile) {
  detail::InstanceBuilder builder;
  std::vector<std::unique_ptr<SceneObject>> roots = builder.BuildScene(sceneFile);
  // Waits for all roots, since a reference may point into a later one.
  builder.ResolveReferences();
  for (const DataProblem& p : builder.problems()) p.Log();
  if (builder.failed()) return false;
  SceneObject::AttachRoots(std::move(roots), scene);
  return true;
}

bool BuildSceneFromResources(Scene& scene, const std::string& folder) {
  Loaded<Template> t = Resources::TryLoad(folder + "/" + scene.name());
  if (!t) {
    Log::Error("loading scene \"" + scene.name() + "\": " + t.problem->ToString());
    return false;
  }
  return BuildScene(scene, *t.value);
}

Engine::SceneBuilder SceneBuilderFromResources(std::string folder) {
  return [folder = std::move(folder)](Scene& scene) { BuildSceneFromResources(scene, folder); };
}

}  // namespace Platform
