/*
 * Checks a camera's conversions between pixels, rays and world points, then how the main camera is
 * chosen. The geometry tests compare two independent routes to one answer: out along a ray and
 * back, or matrices against the projection functions. The selection tests tag, disable and destroy
 * cameras in one scene and ask for the main one after each step.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/scene_object.h"

namespace Platform {
namespace {

// Compares by straight-line distance, not per component, and the bound is strict. It uses EXPECT,
// so a miss is reported and the calling loop goes on.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what = "") {
  EXPECT_LT(glm::distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                            << ", " << b.y << ", " << b.z << ")";
}

class CameraTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject& object = SceneObject::Create("Main Camera", engine.activeScene());
  Camera& camera = object.AddComponent<Camera>();
  // The pose is off the origin and turned on all three axes, so a dropped translation or swapped
  // axis cannot cancel out in the tests below.
  void SetUp() override {
    object.SetTag("MainCamera");
    object.transform().SetPosition({1, 2, -8});
    object.transform().SetEulerAngles({20, -30, 5});
  }
};

TEST_F(CameraTest, CentreRayGoesAlongForwardFromTheNearPlane) {
  glm::vec2 centre = glm::vec2(engine.screenSize()) * 0.5f;
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    Ray ray = camera.ScreenPointToRay(centre);
    ExpectNear(ray.direction, object.transform().forward(), 1e-5f, ortho ? "ortho" : "perspective");
    // The ray starts on the near plane, not at the camera, hence the shift by nearClipPlane along
    // forward.
    ExpectNear(ray.origin, object.transform().position() + object.transform().forward() * camera.nearClipPlane, 1e-4f);
  }
}

TEST_F(CameraTest, PointsProjectBackToTheirPixel) {
  const glm::vec2 pixels[] = {{0, 0}, {540, 960}, {100, 800}, {270, 480}, {13.5f, 700}};
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    for (glm::vec2 pixel : pixels) {
      Ray ray = camera.ScreenPointToRay(pixel);
      // The 12 units count from the ray's origin on the near plane, so the point's depth must
      // exceed nearClipPlane, as checked below.
      glm::vec3 world = ray.GetPoint(12.0f);
      glm::vec3 screen = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(screen.x, pixel.x, 1e-2f) << (ortho ? "ortho " : "") << pixel.x << "," << pixel.y;
      EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
      EXPECT_GT(screen.z, camera.nearClipPlane);
      ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, "screen to world");
    }
  }
}

TEST_F(CameraTest, MatricesAgreeWithTheProjectionFunctions) {
  glm::mat4 clip = camera.projectionMatrix() * camera.viewMatrix();
  const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 10}};
  for (const glm::vec3& p : points) {
    glm::vec4 c = clip * glm::vec4(p, 1);
    // Dividing by w gives -1..1 on both axes; the next line maps that to 0..1 and then to pixels,
    // so 0 lands on half the screen size.
    glm::vec2 ndc = glm::vec2(c) / c.w;
    glm::vec2 pixel = (ndc * 0.5f + 0.5f) * glm::vec2(engine.screenSize());
    glm::vec3 screen = camera.WorldToScreenPoint(p);
    EXPECT_NEAR(pixel.x, screen.x, 1e-2f);
    EXPECT_NEAR(pixel.y, screen.y, 1e-2f);
    EXPECT_NEAR(c.w, screen.z, 1e-4f);  // clip w is the depth in front of the camera
  }
}

// The winding of mesh.h and the camera's matrices together: a box face turned toward the
// camera covers a counter-clockwise triangle pair on screen, a face turned away a clockwise
// one, so GL's default front face (CCW) with back-face culling draws the right ones.
TEST_F(CameraTest, FacesTowardTheCameraWindCounterClockwiseOnScreen) {
  object.transform().SetPosition({0.7f, 1.1f, -6});
  object.transform().LookAt({0, 0, 0});
  auto box = MeshGen::Box({1, 1, 1});
  const auto& v = box->vertices();
  const auto& t = box->triangles();
  int toward = 0, away = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 a = camera.WorldToScreenPoint(v[t[i]]), b = camera.WorldToScreenPoint(v[t[i + 1]]),
              c = camera.WorldToScreenPoint(v[t[i + 2]]);
    // Twice the triangle's area, positive when a, b, c turn counter-clockwise with y up: (0,0),
    // (1,0), (0,1) gives 1*1 - 0*0 = 1.
    float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    glm::vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
    // Facing is decided in world space from the mesh normal, without the projection, so it is an
    // independent check on the winding seen on screen.
    bool facing = glm::dot(box->normals()[t[i]], object.transform().position() - centre) > 0;
    if (facing) {
      EXPECT_GT(signedArea, 0.0f) << "triangle " << i / 3;
      ++toward;
    } else {
      EXPECT_LT(signedArea, 0.0f) << "triangle " << i / 3;
      ++away;
    }
  }
  EXPECT_EQ(toward, 6);  // three faces seen from a corner view
  EXPECT_EQ(away, 6);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), &camera);
  SceneObject& other = SceneObject::Create("Second", engine.activeScene());
  other.SetTag("MainCamera");
  Camera& second = other.AddComponent<Camera>();
  SceneObject::Create("Untagged", engine.activeScene()).AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera);
  object.SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Only the untagged camera is left: the first sits on an inactive object and the second is
  // disabled. It is listed but cannot be main.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, DestroyedMainCameraIsGone) {
  engine.Destroy(object);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace Platform
