#include "platform/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/ui_system.h"

namespace Platform {

namespace {
// Frames between sweeps of the caches: a destroyed object's buffers outlive it this long.
constexpr uint64_t kSweepInterval = 30;
}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  if (_frames > 0)
    Log::Info("renderer: last frame drew " + std::to_string(_stats.scene.meshDraws) + " meshes and " +
              std::to_string(_stats.scene.dynamicDraws) + " lines, texts and particle systems (" +
              std::to_string(_stats.scene.triangles) + " triangles, " + std::to_string(_stats.scene.culled) +
              " meshes culled) and " + std::to_string(_stats.uiVertices / 6) + " UI quads in " +
              std::to_string(_stats.uiBatches) + " draw calls");
  // Text laid out after the renderer is gone goes back to the estimate; metrics installed
  // by someone else since are left alone.
  if (_metrics && &UI::CurrentFontMetrics() == _metrics.get()) UI::SetFontMetrics(nullptr);
}

bool GlRenderer::Init(const GlRendererOptions& options) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!version) {
    Log::Error("renderer: no current OpenGL context");
    return false;
  }
  Log::Info(std::string("renderer: OpenGL ") + version + " on " + (renderer ? renderer : "?"));

  glFrontFace(GL_CCW);
  _textures.Init();
  if (_font.Load(options.fontFile)) {
    _metrics = std::make_shared<GlFontMetrics>(_font.metrics());
    UI::SetFontMetrics(_metrics);
  }
  _scene.Init();
  _ui.Init();
  return true;
}

void GlRenderer::Draw(Engine& engine, glm::ivec2 size) {
  _scene.Draw(engine, size, kFallbackClearColor, _meshes, _textures, _font);
  _stats.scene = _scene.stats();
  _stats.uiBatches = _stats.uiVertices = 0;
  if (UI::UISystem* ui = engine.FindSystem<UI::UISystem>()) {
    _ui.Draw(engine, ui->lastFrameDrawList(), size, _textures, _font);
    _stats.uiBatches = static_cast<int>(_ui.batches().size());
    _stats.uiVertices = static_cast<int>(_ui.vertices().size());
  }
  if (++_frames % kSweepInterval == 0) Sweep();
}

void GlRenderer::Sweep() {
  _meshes.Sweep();
  _textures.Sweep();
}

}  // namespace Platform
