#pragma once
// A small physics scene kit: an engine with its world, helpers that make static, kinematic and
// dynamic objects, and a component that writes down every trigger enter it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_object.h"

namespace Platform::testing {

// Writes "<own object> < <other object>" for every OnTriggerEnter, with the step it came in.
class TriggerJournal : public Component {
 public:
  explicit TriggerJournal(std::vector<std::string>* journal) : _journal(journal) {}
  void OnTriggerEnter(Collider& other) override {
    _journal->push_back(gameObject().name() + " < " + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  std::function<void(Collider&)> onEnter;

 private:
  std::vector<std::string>* _journal;
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.activeScene();
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  std::vector<std::string> journal;

  SceneObject& Object(const std::string& name, const glm::vec3& position) {
    SceneObject& o = SceneObject::Create(name, scene);
    o.transform().SetPosition(position);
    return o;
  }
  BoxCollider& AddBox(SceneObject& o, const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
  SceneObject& StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                         bool trigger = false) {
    SceneObject& o = Object(name, position);
    AddBox(o, size, trigger);
    return o;
  }
  // A dynamic (or kinematic) box with a rigid body.
  Rigidbody& BodyBox(const std::string& name, const glm::vec3& position, bool kinematic = false,
                     const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
    SceneObject& o = Object(name, position);
    AddBox(o, size, trigger);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetIsKinematic(kinematic);
    return body;
  }
  SceneObject& Ground(float top = 0.0f) { return StaticBox("Ground", {0, top - 0.5f, 0}, {100, 1, 100}); }
  TriggerJournal& Listen(SceneObject& o) { return o.AddComponent<TriggerJournal>(&journal); }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  // One frame of one fixed step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.02);
  }
  using Lines = std::vector<std::string>;
};

}  // namespace Platform::testing
