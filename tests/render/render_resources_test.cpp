// What the renderer does with bad input (a missing font, a missing sprite, a shader the
// driver refuses) and with the GL copies of things that change or go away.

#include <epoxy/gl.h>

#include "platform/mesh/line_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/paint/paintable_texture.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/gl_shader.h"
#include "platform/ui/font_metrics.h"
#include "platform/ui/rect_mask.h"
#include "render/render_fixture.h"

namespace Platform::testing {
namespace {

using RenderResources = RenderFixture;

// The pointer form of dynamic_cast gives null for another type instead of throwing, so this
// answers for whichever metrics are current at the moment of the call.
bool MonospaceMetricsInstalled() {
  return dynamic_cast<const UI::MonospaceFontMetrics*>(&UI::CurrentFontMetrics()) != nullptr;
}

TEST_F(RenderResources, MissingFontIsReportedOnceAndEverythingElseStillDraws) {
  LogCapture log;
  // Open shuts down the window that SetUp opened and starts a new backend with this font path.
  // Init has to succeed even though the file does not exist, or there would be nothing to draw
  // with.
  ASSERT_TRUE(Open({320, 480}, "/nonexistent/fonts/Nothing.ttf"));
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  SceneObject& button = Element("Button", canvas, {0, 0}, {200, 80});
  AddImage(button, {0.9f, 0.3f, 0.1f, 1});
  AddText(Element("Label", button, {0, 0}, {200, 80}), "PLAY", 40, {1, 1, 1, 1});
  Picture first = Render();
  // The second frame gives the error a chance to be logged again, so the count of 1 below means
  // once per run, not once per frame.
  Render();

  EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/fonts/Nothing.ttf"), 1);
  // 0.9, 0.3 and 0.1 times 255 are 229.5, 76.5 and 25.5, hence 230, 77 and 26. Near allows 3
  // either way, which absorbs the rounding.
  EXPECT_TRUE(Near(first.At(RectOf(button).center()), {230, 77, 26}));
  EXPECT_TRUE(MonospaceMetricsInstalled());  // layout keeps the estimate it can stand behind
}

TEST_F(RenderResources, RealFontMetricsAreInstalledWhileTheRendererLives) {
  // Installed by the fixture's window: proportional, so 'i' is narrower than 'W'.
  ASSERT_FALSE(MonospaceMetricsInstalled());
  // This reference is read only before the Shutdown below, which replaces the current metrics.
  const UI::FontMetrics& metrics = UI::CurrentFontMetrics();
  EXPECT_LT(metrics.Advance("", 'i', 40), metrics.Advance("", 'W', 40));
  EXPECT_GT(metrics.LineHeight("", 40), 40.0f);
  // The backend pointer stays set, so TearDown calls Shutdown on it a second time. Shutdown has to
  // accept being repeated.
  backend->Shutdown();
  EXPECT_TRUE(MonospaceMetricsInstalled());
}

TEST_F(RenderResources, MissingSpriteIsReportedOnceAndDrawnAsAPlainColour) {
  LogCapture log;
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  SceneObject& icon = Element("Icon", canvas, {0, 0}, {80, 80});
  AddImage(icon, {0.2f, 0.4f, 0.8f, 1}, "sprites/not_there");
  Picture frame = Render();
  Render();
  Render();
  EXPECT_EQ(log.Count(LogLevel::Error, "sprites/not_there"), 1);
  EXPECT_TRUE(Near(frame.At(RectOf(icon).center()), {51, 102, 204}));
}

TEST_F(RenderResources, ShaderThatFailsToCompileIsReportedOnceByName) {
  LogCapture log;
  GlShader shader;
  // The fragment source uses an undeclared name, which GLSL rejects at compile time. The context
  // it compiles in is the one of the fixture's window.
  EXPECT_FALSE(shader.Build("broken-test-shader", "void main() { gl_Position = vec4(0.0); }",
                            "out vec4 c; void main() { c = undefinedThing; }"));
  EXPECT_EQ(log.Count(LogLevel::Error, "broken-test-shader"), 1);
  // 0 is GL's "no program" name, so a failed build leaves no usable handle behind.
  EXPECT_EQ(shader.id(), 0u);
}

TEST_F(RenderResources, MeshBuffersAreUploadedOncePerChangeAndFreedWhenTheMeshIsGone) {
  // A renderer of the test's own, in the fixture's GL context, so its counters see only the draws
  // made here. As a local it is destroyed before TearDown shuts the backend and its context down.
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  MakeCamera({0, 0, -3});
  SceneObject& o = MakeMesh("Quad", Quad(), Unlit({1, 1, 1, 1}));
  for (int i = 0; i < 3; ++i) renderer.Draw(engine, backend->drawableSize());
  EXPECT_EQ(renderer.meshes().uploads(), 1u);
  EXPECT_EQ(renderer.meshes().size(), 1u);

  o.GetComponent<MeshFilter>()->mesh().RecomputeNormals();  // an instance: a second mesh
  for (int i = 0; i < 3; ++i) renderer.Draw(engine, backend->drawableSize());
  // uploads() is a running total: one for the shared quad, one for the instance.
  EXPECT_EQ(renderer.meshes().uploads(), 2u);

  // The test holds no shared_ptr to either mesh, since one kept here would hold its mesh alive and
  // the size would not reach 0. The reference o is dead after this call.
  engine.DestroyImmediate(o);
  renderer.Draw(engine, backend->drawableSize());
  renderer.Sweep();
  EXPECT_EQ(renderer.meshes().size(), 0u);
}

// A grid in the local XY plane facing -Z, `size` wide, `segments` cells a side.
std::shared_ptr<Mesh> Grid(float size, int segments) {
  auto mesh = std::make_shared<Mesh>("grid");
  std::vector<glm::vec3> v;
  std::vector<uint32_t> t;
  // Vertices per side, one more than cells: 16 segments give 17 x 17 = 289 vertices, stored row by
  // row from the bottom left.
  const int n = segments + 1;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) v.push_back({(x / float(segments) - 0.5f) * size, (y / float(segments) - 0.5f) * size, 0});
  for (int y = 0; y < segments; ++y)
    for (int x = 0; x < segments; ++x) {
      // Corners run bottom left, bottom right, top right, top left. The first cell of a 16-segment
      // grid gives a = 0, b = 1, c = 18, d = 17.
      const uint32_t a = y * n + x, b = a + 1, c = a + n + 1, d = a + n;
      t.insert(t.end(), {a, b, c, a, c, d});  // as Quad: the front faces -Z
    }
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(t));
  // Normals are derived from the positions and triangles, so both must be set first.
  mesh->RecomputeNormals();
  return mesh;
}

// The colour the renderer left in the back buffer at a screen point (origin bottom-left).
glm::ivec3 BackBufferAt(glm::vec2 p) {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  // glReadPixels also counts rows from the bottom, so y needs no flip, unlike Picture::At on the
  // PNG's top-down rows. Read before any buffer swap, after which the back buffer's content is
  // undefined.
  glReadPixels(static_cast<GLint>(p.x), static_cast<GLint>(p.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

// A deformed mesh sends only the vertices it moved and keeps its index buffer, and what is
// drawn is its new shape: part of a grid sinks out of view, then half of that part comes back.
TEST_F(RenderResources, DeformedMeshDrawsItsNewShapeFromPartialUploads) {
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  MakeCamera({0, 0, -4});
  SceneObject& o = MakeMesh("Ground", Grid(2.0f, 16), Unlit({0, 1, 0, 1}));
  // Taken before the first draw, so the buffers uploaded then belong to the instance that is
  // deformed later, and the index count below is a fair baseline.
  Mesh& mesh = o.GetComponent<MeshFilter>()->mesh();
  const glm::ivec3 green{0, 255, 0};
  const glm::vec2 left = Screen({-0.7f, 0.5f, 0}), rightLow = Screen({0.7f, -0.5f, 0}), rightHigh = Screen({0.7f, 0.6f, 0});
  renderer.Draw(engine, backend->drawableSize());
  EXPECT_TRUE(Near(BackBufferAt(rightHigh), green));
  const uint64_t indexUploads = renderer.meshes().indexUploads();

  // A copy, not a reference: vertices are chosen by their original place but moved from their
  // current one. A vertex at y = 0.5 sinks to -9.5, so testing current positions for y < 0 would
  // wrongly bring it back too.
  const std::vector<glm::vec3> flat = mesh.vertices();
  auto move = [&](auto&& chosen, float dy) {
    std::vector<uint32_t> indices;
    std::vector<glm::vec3> positions;
    for (uint32_t i = 0; i < flat.size(); ++i)
      if (chosen(flat[i])) {
        indices.push_back(i);
        positions.push_back(mesh.vertices()[i] + glm::vec3(0, dy, 0));
      }
    // ASSERT_TRUE leaves only the lambda, which must therefore return void. The test records the
    // failure and carries on.
    ASSERT_TRUE(mesh.MoveVertices(indices, positions));
  };
  // Columns are 0.125 apart, so the first one moved is x = 0.375, column 11 of 0 to 16.
  move([](glm::vec3 p) { return p.x > 0.3f; }, -10.0f);  // the right part sinks out of view
  renderer.Draw(engine, backend->drawableSize());
  EXPECT_TRUE(Near(BackBufferAt(left), green));
  EXPECT_TRUE(Near(BackBufferAt(rightLow), Bytes(kBackground)));
  EXPECT_TRUE(Near(BackBufferAt(rightHigh), Bytes(kBackground)));

  // Measured around the second move because the first spans indices 11 to 288, nearly the whole
  // buffer. The second takes rows 0 to 7, indices 11 to 135, so even one contiguous range covers
  // 125 of 289 vertices.
  const uint64_t bytesBefore = renderer.meshes().vertexBytesUploaded();
  move([](glm::vec3 p) { return p.x > 0.3f && p.y < 0.0f; }, 10.0f);  // its lower half comes back
  renderer.Draw(engine, backend->drawableSize());
  EXPECT_TRUE(Near(BackBufferAt(left), green));
  EXPECT_TRUE(Near(BackBufferAt(rightLow), green));
  EXPECT_TRUE(Near(BackBufferAt(rightHigh), Bytes(kBackground)));

  // 289 vertices x 12 floats x 4 bytes = 13872 bytes, against 6000 for 125 vertices at the same
  // stride.
  const uint64_t wholeBuffer = static_cast<uint64_t>(mesh.vertexCount()) * 12 * sizeof(float);
  EXPECT_LT(renderer.meshes().vertexBytesUploaded() - bytesBefore, wholeBuffer) << "only the moved range is sent";
  EXPECT_EQ(renderer.meshes().indexUploads(), indexUploads) << "the triangles did not change";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderResources, PaintSurfaceTextureIsFreedWithItsComponent) {
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  MakeCamera({0, 0, -3});
  SceneObject& o = MakeMesh("Plate", Quad(), Unlit({1, 1, 1, 1}));
  o.AddComponent<PaintableTexture>();
  renderer.Draw(engine, backend->drawableSize());
  EXPECT_EQ(renderer.textures().surfaceCount(), 1u);
  engine.DestroyImmediate(o);
  // Sweep alone has to notice that the component is gone, as no draw comes between.
  renderer.Sweep();
  EXPECT_EQ(renderer.textures().surfaceCount(), 0u);
}

TEST_F(RenderResources, ObjectsBehindTheCameraAreCulledBeforeTheyCostADraw) {
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  MakeCamera({0, 0, -3});
  MakeMesh("Seen", Quad(), Unlit({1, 1, 1, 1}));
  // The camera sits at z = -3 looking along +Z, so this quad is 7 units behind it. The next one is
  // level with the visible quad but 50 units to the side.
  MakeMesh("Behind", Quad(), Unlit({1, 1, 1, 1}), {0, 0, -10});
  MakeMesh("Aside", Quad(), Unlit({1, 1, 1, 1}), {50, 0, 0});
  renderer.Draw(engine, backend->drawableSize());
  EXPECT_EQ(renderer.stats().scene.meshDraws, 1);
  EXPECT_EQ(renderer.stats().scene.culled, 2);
}

TEST_F(RenderResources, AFrameOfEveryKindOfDrawLeavesNoGlError) {
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init());
  // glGetError hands back one recorded error per call, so it is drained until empty. Otherwise an
  // error from setup would be blamed on the frame below.
  while (glGetError() != GL_NO_ERROR) {
  }
  MakeCamera({0, 0, -4});
  MakeLight({30, 20, 0});
  RenderSettings::Current().fog = true;
  MakeMesh("Box", MeshGen::Box(), Lit({1, 1, 1, 1}), {-1, 0, 0}, {10, 30, 0});
  MakeMesh("Glass", Quad(), Lit({0.5f, 0.5f, 1, 0.4f}), {1, 0, -1});
  MakeMesh("Plate", Quad(), Unlit({1, 1, 1, 1}), {0, -1, 0}).AddComponent<PaintableTexture>();
  SceneObject& words = SceneObject::Create("Words", engine.activeScene());
  words.AddComponent<TextMesh>().text = "<color=red>Ada</color>\nYew";
  LineRenderer& line = SceneObject::Create("Line", engine.activeScene()).AddComponent<LineRenderer>();
  line.positions = {{-1, 1, 0}, {0, 1.5f, 0}, {1, 1, 0}};
  SceneObject& canvas = MakeCanvas();
  canvas.AddComponent<UI::RectMask>();
  AddImage(Element("Panel", canvas, {0, 0}, {100, 100}), {1, 1, 1, 0.5f});
  AddText(Element("Label", canvas, {0, 0}, {100, 100}), "Hello", 20, {0, 0, 0, 1});
  // Draw is called directly instead of through Render, so the engine's frame has to be run by
  // hand.
  engine.Tick(1.0 / 60.0);
  // The first pass creates the GL resources and the second draws with them already in place.
  for (int i = 0; i < 2; ++i) renderer.Draw(engine, backend->drawableSize());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Box, Glass and Plate. The total is 3 after two draws, so the stats describe the latest frame
  // and do not accumulate.
  EXPECT_EQ(renderer.stats().scene.meshDraws, 3);
  EXPECT_EQ(renderer.stats().scene.dynamicDraws, 2);
}

}  // namespace
}  // namespace Platform::testing
