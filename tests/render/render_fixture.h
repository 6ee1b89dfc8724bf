#pragma once
// A real SDL window with its GL context on a fresh engine, scene builders for the usual
// props (camera, light, quads, boxes, UI elements) and frames read back as pictures: either
// the PNG the backend writes (the screenshot path a player uses) or the back buffer directly.
//
// Without a display (no DISPLAY, or SDL cannot open a window there) every test skips with a
// message; the test command runs them under xvfb-run with Mesa's software renderer.
// YEWFIELD_KEEP_FRAMES=1 keeps every frame a test rendered as PNG files.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/scene_object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform::testing {

// Pixels of a frame, addressed like the screen: origin bottom-left, y up.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows top-down, as the PNG holds them

  glm::ivec3 At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const unsigned char* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  glm::ivec3 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Pixels inside [min, max) whose colour is within `tolerance` of `colour` on every channel.
  int Count(glm::ivec2 min, glm::ivec2 max, glm::ivec3 colour, int tolerance) const {
    int n = 0;
    for (int y = std::max(min.y, 0); y < std::min(max.y, height); ++y)
      for (int x = std::max(min.x, 0); x < std::min(max.x, width); ++x) {
        glm::ivec3 d = glm::abs(At(x, y) - colour);
        if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) ++n;
      }
    return n;
  }
};

inline glm::ivec3 Bytes(const glm::vec4& c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); }

// Colour equality within a tolerance, reporting both colours.
inline ::testing::AssertionResult Near(glm::ivec3 actual, glm::ivec3 expected, int tolerance = 3) {
  glm::ivec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}

inline int Brightness(glm::ivec3 c) { return c.x + c.y + c.z; }

class RenderFixture : public ::testing::Test {
 public:
  static constexpr glm::vec4 kBackground{0.1f, 0.2f, 0.6f, 1.0f};

  void SetUp() override {
    Log::SetConsoleLevel(LogLevel::Error);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: render tests run under xvfb-run (scripts/test.sh)";
    if (!Open(windowSize)) GTEST_SKIP() << "SDL could not open a GL 3.3 window on this display";
    _dir = std::filesystem::temp_directory_path() /
           ("yewfield-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_dir);
  }

  // YEWFIELD_KEEP_FRAMES=1 keeps the frames (and names their folder) to look at them.
  void TearDown() override {
    if (backend) backend->Shutdown();
    if (_dir.empty()) return;
    if (std::getenv("YEWFIELD_KEEP_FRAMES")) {
      std::printf("frames kept in %s\n", _dir.string().c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

  // (Re)opens the window at a size; false when there is no display to open it on.
  bool Open(glm::ivec2 size, std::filesystem::path font = {}) {
    if (backend) backend->Shutdown();
    backend = CreateSdlBackend();
    BackendConfig config;
    config.windowSize = size;
    config.resizable = false;
    config.vsync = false;
    config.fontFile = std::move(font);
    LogCapture log;
    if (!backend->Init(config, engine)) {
      // What the backend said, for the test to show when it did not expect the failure.
      openError.clear();
      for (const LogEntry& e : log.Entries()) openError += e.message + "\n";
      backend.reset();
      return false;
    }
    return true;
  }
  std::string openError;  // the log lines of the last Open that failed

  // Runs one frame and returns it as the PNG screenshot the backend writes.
  Picture Render() {
    engine.Tick(1.0 / 60.0);
    std::filesystem::path file = _dir / ("frame" + std::to_string(++_shots) + ".png");
    EXPECT_TRUE(backend->Present(engine, &file));
    Picture picture;
    int channels = 0;
    stbi_set_flip_vertically_on_load_thread(0);
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) {
      ADD_FAILURE() << "no screenshot at " << file;
      return picture;
    }
    picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
  }

  // ---- scene props
  Camera& MakeCamera(glm::vec3 position = {0, 0, -10}, glm::vec3 euler = {0, 0, 0}) {
    SceneObject& o = SceneObject::Create("Main Camera", engine.activeScene());
    o.SetTag("MainCamera");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    Camera& camera = o.AddComponent<Camera>();
    camera.backgroundColor = kBackground;
    camera.fieldOfView = 40.0f;
    return camera;
  }

  Light& MakeLight(glm::vec3 euler, glm::vec4 colour = glm::vec4(1.0f), float intensity = 1.0f) {
    SceneObject& o = SceneObject::Create("Sun", engine.activeScene());
    o.transform().SetEulerAngles(euler);
    Light& light = o.AddComponent<Light>();
    light.color = colour;
    light.intensity = intensity;
    return light;
  }

  static std::shared_ptr<Material> Unlit(glm::vec4 colour) {
    auto m = std::make_shared<Material>("Unlit", "unlit");
    m->SetColor("_Color", colour);
    return m;
  }
  static std::shared_ptr<Material> Lit(glm::vec4 colour) {
    auto m = std::make_shared<Material>("Lit", "lit");
    m->SetColor("_BaseColor", colour);
    return m;
  }

  // A quad in the local XY plane, `size` wide, facing -Z (towards a camera looking +Z), uv
  // (0, 0) at its -X -Y corner: the layout of a paintable surface.
  static std::shared_ptr<Mesh> Quad(glm::vec2 size = {1, 1}) {
    auto mesh = std::make_shared<Mesh>("quad");
    glm::vec2 h = size * 0.5f;
    mesh->SetVertices({{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});  // front normal cross(c - a, b - a) is -Z
    return mesh;
  }

  SceneObject& MakeMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                        glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
    SceneObject& o = SceneObject::Create(name, engine.activeScene());
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    o.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    o.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return o;
  }

  // Where a world point lands on screen, in pixels.
  glm::vec2 Screen(const glm::vec3& world) { return glm::vec2(Camera::main()->WorldToScreenPoint(world)); }

  // ---- UI props
  SceneObject& MakeCanvas(int sortOrder = 0) {
    SceneObject& o = SceneObject::Create("Canvas" + std::to_string(sortOrder), engine.activeScene());
    UI::Canvas& canvas = o.AddComponent<UI::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.uiScaleMode = UI::CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
    return o;
  }
  // An element of `size` pixels with its centre `position` pixels from its parent's centre.
  SceneObject& Element(const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    auto& rt = o.AddComponent<UI::RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }
  UI::Image& AddImage(SceneObject& o, glm::vec4 colour, std::string sprite = {}) {
    UI::Image& image = o.AddComponent<UI::Image>();
    image.color = colour;
    image.sprite = std::move(sprite);
    return image;
  }
  UI::Text& AddText(SceneObject& o, std::string text, int fontSize, glm::vec4 colour) {
    UI::Text& t = o.AddComponent<UI::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = UI::TextAnchor::MiddleCenter;
    return t;
  }
  UI::Rect RectOf(SceneObject& o) { return o.GetComponent<UI::RectTransform>()->ScreenRect(); }

  const std::filesystem::path& dir() const { return _dir; }

  glm::ivec2 windowSize{320, 480};
  Engine engine;
  std::unique_ptr<Backend> backend;

 private:
  std::filesystem::path _dir;
  int _shots = 0;
};

}  // namespace Platform::testing
