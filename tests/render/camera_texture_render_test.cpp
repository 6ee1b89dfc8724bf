// A camera that renders into a named texture, shown by a UI image of that sprite name.

#include "render/render_fixture.h"

namespace Platform::testing {
namespace {

class CameraTextureRender : public RenderFixture {};

TEST_F(CameraTextureRender, ImageShowsWhatTheTextureCameraSeesAndIsClearBeforeIt) {
  MakeCamera();  // the main camera looks at nothing: the background
  // Far from the main camera's view: a red quad in front of a second camera.
  SceneObject& quad = MakeMesh("Quad", Quad({1, 1}), Unlit({1, 0, 0, 1}), {500, 0, 0});
  (void)quad;
  SceneObject& eye = SceneObject::Create("Texture Camera", engine.activeScene());
  eye.transform().SetPosition({500, 0, -5});
  eye.SetActive(false);
  Camera& textureCamera = eye.AddComponent<Camera>();
  textureCamera.backgroundColor = {0, 0, 0, 0};
  textureCamera.fieldOfView = 20;  // the quad fills the picture's middle
  textureCamera.targetSize = {128, 128};
  textureCamera.targetTexture = "camera:test_view";

  SceneObject& canvas = MakeCanvas();
  SceneObject& view = Element("View", canvas, {0, 0}, {200, 200});
  AddImage(view, {1, 1, 1, 1}, "camera:test_view");
  glm::vec2 centre = RectOf(view).center();
  glm::vec2 corner = RectOf(view).min + glm::vec2(4, 4);

  Picture before = Render();
  EXPECT_TRUE(Near(before.At(centre), Bytes(kBackground))) << "no camera has drawn into it: transparent";

  eye.SetActive(true);
  Picture after = Render();
  EXPECT_TRUE(Near(after.At(centre), {255, 0, 0})) << "the texture camera's quad";
  EXPECT_TRUE(Near(after.At(corner), Bytes(kBackground))) << "its clear colour is transparent";
  EXPECT_TRUE(Near(after.At(glm::vec2(4, 4)), Bytes(kBackground))) << "the main camera does not see the quad";
}

}  // namespace
}  // namespace Platform::testing
