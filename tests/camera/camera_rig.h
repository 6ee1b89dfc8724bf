/*
 * Gives each test its own engine and one object that carries both a Camera and a CameraBrain.
 * Tests add virtual cameras, run whole frames, then read where the camera object ended up.
 */
#pragma once
// A main camera with a brain and named virtual cameras, for the camera tests.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform::testing {

class CameraRig : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  Engine engine;
  // Members initialise in declaration order, so the engine must stay above the objects created in
  // its active scene.
  SceneObject& cameraObject = SceneObject::Create("Main Camera", engine.activeScene());
  Camera& camera = cameraObject.AddComponent<Camera>();
  CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

  VirtualCamera& AddVirtual(const std::string& name, glm::vec3 position, int priority = 10, bool active = true) {
    SceneObject& o = SceneObject::Create(name, engine.activeScene());
    // Activity is set before the component is added, so an inactive virtual camera is never
    // attached to an active object.
    o.SetActive(active);
    o.transform().SetPosition(position);
    VirtualCamera& v = o.AddComponent<VirtualCamera>();
    v.Priority = priority;
    return v;
  }
  void Frames(int n) { engine.Run(n, kFrame); }
  glm::vec3 Shown() const { return cameraObject.transform().position(); }
};

}  // namespace Platform::testing
