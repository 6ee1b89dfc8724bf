#pragma once
// Draws the engine's scene with OpenGL 3.3 core: first every enabled camera that renders into
// a named texture (Camera::targetTexture, shown by UI images of that sprite name), then the
// main camera's clear colour, lit meshes, particles, lines, 3D text (GlScenePass), then the
// UI and full-screen fades (GlUiPass). Shaders stay within what OpenGL ES 3.0 also accepts.
//
// One font draws every text: font names (UI Text.font, TextMesh.font) are not told apart
// yet, and the UI lays text out with that font's metrics, installed at Init.
//
// The renderer owns every GL object it makes; it must be destroyed while its context is
// current. Start-up problems (a missing font, a shader the driver refuses) are logged once
// each and drawing goes on without what failed.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/camera_capture.h"
#include "platform/sdl/gl_font.h"
#include "platform/sdl/gl_mesh_cache.h"
#include "platform/sdl/gl_scene_pass.h"
#include "platform/sdl/gl_texture_cache.h"
#include "platform/sdl/gl_ui_pass.h"

namespace Platform {

class Camera;
class Engine;

struct GlRendererOptions {
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path fontFile = kDefaultFont;  // for UI and 3D text
};

class GlRenderer {
 public:
  // Shown where no camera says otherwise.
  static constexpr glm::vec4 kFallbackClearColor{0.19f, 0.30f, 0.47f, 1.0f};

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Loads the font (and installs its metrics for UI text layout), compiles the shaders and
  // makes the buffers. Needs a current GL 3.3 context. False only when the context cannot
  // draw at all; a missing font or a failed shader is logged and leaves the rest working.
  bool Init(const GlRendererOptions& options = {});
  void Draw(Engine& engine, glm::ivec2 drawableSize);
  // Renders the scene as `camera` sees it into an off-screen target of `size` pixels (RGBA8,
  // 32-bit float depth) and reads it back; none, logged, when the driver cannot make it.
  // The window's framebuffer and viewport are left as they were.
  std::optional<CapturedImage> RenderCamera(Engine& engine, Camera& camera, glm::ivec2 size);

  struct Stats {
    GlScenePass::Stats scene;
    int uiBatches = 0;
    int uiVertices = 0;
  };
  const Stats& stats() const { return _stats; }
  const GlFont& font() const { return _font; }
  GlMeshCache& meshes() { return _meshes; }
  GlTextureCache& textures() { return _textures; }
  GlUiPass& ui() { return _ui; }
  // Frees what belongs to meshes, textures and surfaces that are gone (Draw does it every
  // so many frames).
  void Sweep();
  // Live camera texture targets (for tests).
  size_t cameraTargetCount() const { return _cameraTargets.size(); }

 private:
  struct CameraTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glm::ivec2 size{0};
    uint64_t lastFrame = 0;  // the Draw that last rendered into it
    bool failed = false;     // the driver refused it at this size (logged once)
  };
  // Renders the cameras that draw into named textures; frees targets no camera used lately.
  void DrawCameraTargets(Engine& engine);
  void DeleteTarget(CameraTarget& target);

  GlFont _font;
  GlMeshCache _meshes;
  GlTextureCache _textures;
  GlScenePass _scene;
  GlUiPass _ui;
  std::shared_ptr<const UI::FontMetrics> _metrics;  // installed while this renderer lives
  uint64_t _frames = 0;
  Stats _stats;
  std::map<std::string, CameraTarget> _cameraTargets;
};

}  // namespace Platform
