#pragma once
// Scenes built from scene files. A scene file is a template under resources/scenes/ whose
// root is only a container: its "children" become the scene's root objects, and it holds
// nothing else (a "name" is allowed, for the reader). References in a scene start with the
// name of a scene root: "@Game/Player".
//
// Every root is built and every reference bound before any of them wakes; then all roots
// enter the scene together and wake in file order, so an Awake already finds every other
// root of the scene.
//
//   engine.SetSceneBuilder(SceneBuilderFromResources());
//   engine.LoadScene("main_scene");   // builds resources/scenes/main_scene.json

#include <string>

#include "platform/engine.h"
#include "platform/resources/template.h"

namespace Platform {

// Builds the scene file into the (empty) scene. On any problem it logs them all and leaves
// the scene empty; false then.
bool BuildScene(Scene& scene, const Template& sceneFile);
// The same from "<folder>/<scene name>".
bool BuildSceneFromResources(Scene& scene, const std::string& folder = "scenes");
// A scene builder for Engine::SetSceneBuilder that reads "<folder>/<scene name>".
Engine::SceneBuilder SceneBuilderFromResources(std::string folder = "scenes");

}  // namespace Platform
