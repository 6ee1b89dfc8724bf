#pragma once
// A small scene for drag tests: an engine on the shipped layer names, a main camera looking
// down at 45 degrees onto the origin from (0, 8, -8), a 1 m crate with a rigid body on the
// "DragDrop" layer at (0, 0.5, 0), and pointer helpers that go through input injection and
// Engine::Tick as a player's finger would. One frame is one physics step (0.02 s).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/layers.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"

namespace drag_test {

constexpr double kStep = 0.02;
inline const glm::vec3 kCratePosition{0.0f, 0.5f, 0.0f};

class DragScene : public ::testing::Test {
 public:
  DragScene() : _savedRoot(Platform::Resources::Root()) {
    Platform::Resources::SetRoot(std::filesystem::path(YEWFIELD_ASSETS_DIR));
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Exception);
    engine.SetScreenSize({1080, 1920});
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 8.0f, -8.0f});
    cameraObject.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    crate = &Body("Crate", kCratePosition, "DragDrop");
  }
  ~DragScene() override { Platform::Resources::SetRoot(_savedRoot); }

  // A kinematic 1 m box with a rigid body on the named layer.
  Platform::SceneObject& Body(const std::string& name, const glm::vec3& at, const char* layer) {
    Platform::SceneObject& o = Platform::SceneObject::Create(name, engine.activeScene());
    o.transform().SetPosition(at);
    o.SetLayer(Platform::LayerMask::NameToLayer(layer));
    o.AddComponent<Platform::BoxCollider>();
    o.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    return o;
  }
  Platform::Rigidbody& CrateBody() const { return *crate->GetComponent<Platform::Rigidbody>(); }

  glm::vec2 PixelOf(const glm::vec3& world) const { return glm::vec2(camera.WorldToScreenPoint(world)); }
  Platform::Ray RayAt(const glm::vec2& pixel) const { return camera.ScreenPointToRay(pixel); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }
  void Down(const glm::vec2& p, int id = 0) { engine.input().Inject({id, Platform::PointerEventKind::Down, p}); }
  void MoveTo(const glm::vec2& p, int id = 0) { engine.input().Inject({id, Platform::PointerEventKind::Move, p}); }
  void Up(const glm::vec2& p, int id = 0) { engine.input().Inject({id, Platform::PointerEventKind::Up, p}); }

  int Count(const std::string& line) const {
    int n = 0;
    for (const Platform::LogEntry& e : log.Entries()) n += e.message == line ? 1 : 0;
    return n;
  }

  Platform::Engine engine;
  Platform::LogCapture log;
  Platform::SceneObject& cameraObject = Platform::SceneObject::Create("Main Camera", engine.activeScene());
  Platform::Camera& camera = cameraObject.AddComponent<Platform::Camera>();
  Platform::SceneObject* crate = nullptr;

 private:
  std::filesystem::path _savedRoot;
};

inline std::string Str(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                       float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance) << what << ": " << Str(actual) << " vs " << Str(expected);
}

}  // namespace drag_test
