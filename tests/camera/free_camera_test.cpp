/*
 * Drives an orbiting camera with injected pointer and scroll events and checks yaw, pitch and
 * distance after each frame. Events are queued first and then a frame is run, so a test has to
 * call Frame before it reads the result. After most moves the pose is also checked against the
 * target, not just the controller's numbers.
 */
#include <gtest/gtest.h>

#include "platform/camera/free_camera_controller.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

namespace Platform {
namespace {

class FreeCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    orbit.target = {1, 0.5f, -2};
    orbit.distance = 5;
    orbit.yaw = 0;
    orbit.pitch = 20;
    // One frame after the settings lets the controller place the object before a test looks at it.
    engine.Tick(1.0 / 60.0);
  }
  void Press(int id, glm::vec2 at) { engine.input().Inject({id, PointerEventKind::Down, at}); }
  void Move(int id, glm::vec2 to) { engine.input().Inject({id, PointerEventKind::Move, to}); }
  void Frame() { engine.Tick(1.0 / 60.0); }
  // The camera keeps its distance and looks straight at the target.
  void ExpectLooksAtTarget() {
    const Transform& t = object.transform();
    EXPECT_NEAR(glm::distance(t.position(), orbit.target), orbit.distance, 1e-4f);
    glm::vec3 toTarget = glm::normalize(orbit.target - t.position());
    EXPECT_GT(glm::dot(t.forward(), toTarget), 0.99999f);
  }

  Engine engine;
  SceneObject& object = SceneObject::Create("Camera", engine.activeScene());
  FreeCameraController& orbit = object.AddComponent<FreeCameraController>();
};

TEST_F(FreeCameraTest, DragOrbitsAroundTheTargetAtItsDistance) {
  ExpectLooksAtTarget();
  EXPECT_GT(object.transform().position().y, orbit.target.y) << "a positive pitch looks down from above";
  Press(0, {100, 100});
  // The press gets a frame of its own, so the following move has a known starting point.
  Frame();
  Move(0, {150, 80});  // right and down
  Frame();
  // From (100, 100) to (150, 80) is 50 pixels right and 20 down, since y grows upward.
  EXPECT_NEAR(orbit.yaw, 50 * orbit.orbitDegreesPerPixel, 1e-4f);
  EXPECT_NEAR(orbit.pitch, 20 + 20 * orbit.orbitDegreesPerPixel, 1e-4f) << "dragging down raises the camera";
  ExpectLooksAtTarget();
}

TEST_F(FreeCameraTest, PitchStaysWithinItsLimits) {
  Press(0, {100, 900});
  Frame();
  Move(0, {100, 0});  // a long drag down
  Frame();
  // Exact equality holds because a clamped pitch is the limit itself.
  EXPECT_EQ(orbit.pitch, orbit.maxPitch);
  ExpectLooksAtTarget();
}

TEST_F(FreeCameraTest, WheelAndPinchZoomWithinTheLimits) {
  engine.input().InjectScroll({0, 2});
  Frame();
  // Notches multiply: two of them scale the distance by zoomPerNotch twice.
  EXPECT_NEAR(orbit.distance, 5 * orbit.zoomPerNotch * orbit.zoomPerNotch, 1e-4f) << "wheel away comes closer";
  ExpectLooksAtTarget();
  Frame();
  EXPECT_NEAR(orbit.distance, 5 * orbit.zoomPerNotch * orbit.zoomPerNotch, 1e-4f) << "a notch counts once";

  float before = orbit.distance;
  Press(0, {200, 400});
  Press(1, {300, 400});
  Frame();
  Move(0, {150, 400});
  Move(1, {350, 400});  // fingers twice as far apart
  Frame();
  // The gap grows from 100 to 200 pixels, so the distance scales by 100/200.
  EXPECT_NEAR(orbit.distance, before / 2, 1e-4f);
  EXPECT_EQ(orbit.yaw, 0) << "a pinch does not orbit";

  engine.input().InjectScroll({0, -100});
  Frame();
  EXPECT_EQ(orbit.distance, orbit.maxDistance);
}

}  // namespace
}  // namespace Platform
