/*
 * Runs a frame from start to end and owns the caches, font and passes it uses. Init must succeed
 * with a current context before drawing. Draw first renders cameras that target named textures,
 * then the main scene, then the UI, so the UI samples pictures made in the same frame. A frame
 * counter drives both the periodic cache sweep and the release of idle camera targets.
 * RenderCamera reuses the same scene pass and caches for a one-off picture read back to memory.
 */
#include "platform/sdl/gl_renderer.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

#include "platform/camera/camera.h"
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
  for (auto& [name, target] : _cameraTargets) DeleteTarget(target);
  // A renderer that never drew has no last frame to report. UI quads are counted as 6 vertices
  // each, so 600 vertices print as 100 quads.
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
  // A null version string is taken as the sign that no context is current; nothing after this
  // point could work without one.
  if (!version) {
    Log::Error("renderer: no current OpenGL context");
    return false;
  }
  Log::Info(std::string("renderer: OpenGL ") + version + " on " + (renderer ? renderer : "?"));

  // Counter-clockwise triangles count as front faces. Face culling and the lit shader's
  // gl_FrontFacing test both depend on this setting.
  glFrontFace(GL_CCW);
  _textures.Init();
  // When the font fails to load, _metrics stays null, so the UI keeps the metrics it had and the
  // destructor has nothing to uninstall.
  if (_font.Load(options.fontFile)) {
    _metrics = std::make_shared<GlFontMetrics>(_font.metrics());
    UI::SetFontMetrics(_metrics);
  }
  // The result is not checked: if the scene shaders fail, the scene pass still clears the target
  // on each Draw and then returns.
  _scene.Init();
  _ui.Init();
  return true;
}

// Names are set back to 0 so the target can be deleted again or rebuilt. The size, failed and
// lastFrame fields are left for the caller to manage.
void GlRenderer::DeleteTarget(CameraTarget& target) {
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  if (target.colour) glDeleteTextures(1, &target.colour);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  target.framebuffer = target.colour = target.depth = 0;
}

void GlRenderer::DrawCameraTargets(Engine& engine) {
  GLint previousFramebuffer = 0;
  bool bound = false;
  for (Camera* camera : Camera::allCameras()) {
    if (camera->targetTexture.empty() || camera->targetSize.x <= 0 || camera->targetSize.y <= 0) continue;
    // The current framebuffer is read once, before the first target is touched, and put back after
    // the loop. A frame without such cameras leaves the binding alone.
    if (!bound) {
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
      bound = true;
    }
    CameraTarget& target = _cameraTargets[camera->targetTexture];
    // A new entry has size 0x0, which differs from the positive size checked above, so first use
    // and a resize take the same path.
    if (target.size != camera->targetSize) {
      DeleteTarget(target);
      // The texture cache must forget the old name here, because its texture was just deleted and
      // GL may hand the same number out again.
      _textures.RemoveCameraTarget(camera->targetTexture);
      target.size = camera->targetSize;
      target.failed = false;
      glGenTextures(1, &target.colour);
      glBindTexture(GL_TEXTURE_2D, target.colour);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.size.x, target.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glGenRenderbuffers(1, &target.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, target.size.x, target.size.y);
      glGenFramebuffers(1, &target.framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("camera texture \"" + camera->targetTexture + "\": the driver refused a " +
                   std::to_string(target.size.x) + "x" + std::to_string(target.size.y) + " target; not drawn");
        // The entry stays in the map with its size and the failed flag. The same size is therefore
        // neither tried nor logged again on later frames; another size clears the flag and tries
        // afresh.
        DeleteTarget(target);
        target.failed = true;
      } else {
        _textures.SetCameraTarget(camera->targetTexture, target.colour);
      }
    }
    // Set before the failed check, so a refused target also counts as in use and is not erased
    // while its camera keeps asking for it.
    target.lastFrame = _frames;
    if (target.failed) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    _scene.Draw(engine, target.size, kFallbackClearColor, _meshes, _textures, _font, camera);
  }
  if (bound) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  // A target whose camera has been off for a while gives its memory back; its sprite reads
  // transparent again until the camera draws once more.
  for (auto it = _cameraTargets.begin(); it != _cameraTargets.end();) {
    // With an interval of 30, a target last used at frame 100 is kept through frame 130 and freed
    // at frame 131.
    if (_frames - it->second.lastFrame <= kSweepInterval) {
      ++it;
      continue;
    }
    DeleteTarget(it->second);
    // The name is the map key, so it must be passed on before erase destroys it.
    _textures.RemoveCameraTarget(it->first);
    it = _cameraTargets.erase(it);
  }
}

void GlRenderer::Draw(Engine& engine, glm::ivec2 size) {
  DrawCameraTargets(engine);
  _scene.Draw(engine, size, kFallbackClearColor, _meshes, _textures, _font);
  // The scene pass resets its stats on every Draw, camera targets included, so what is copied here
  // covers the main view alone.
  _stats.scene = _scene.stats();
  // Zeroed first so that an engine without a UI system reports no UI work rather than the numbers
  // of an earlier frame.
  _stats.uiBatches = _stats.uiVertices = 0;
  if (UI::UISystem* ui = engine.FindSystem<UI::UISystem>()) {
    _ui.Draw(engine, ui->lastFrameDrawList(), size, _textures, _font);
    _stats.uiBatches = static_cast<int>(_ui.batches().size());
    _stats.uiVertices = static_cast<int>(_ui.vertices().size());
  }
  if (++_frames % kSweepInterval == 0) Sweep();
}

// Builds a temporary framebuffer, draws into it, copies the pixels out and deletes it again. The
// capture's numbers are not copied to _stats, which keeps those of the last Draw.
std::optional<CapturedImage> GlRenderer::RenderCamera(Engine& engine, Camera& camera, glm::ivec2 size) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Checked before any GL object is made, so this early return has nothing to clean up.
  if (size.x > maxSize || size.y > maxSize) {
    Log::Error("camera capture: " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " is larger than this driver's largest target (" + std::to_string(maxSize) + ")");
    return std::nullopt;
  }
  GLint previousFramebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  GLuint framebuffer = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

  // Stays empty when the framebuffer is incomplete; both outcomes then pass through the same
  // restore and delete steps below.
  std::optional<CapturedImage> result;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("camera capture: the driver refused a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " target");
  } else {
    _scene.Draw(engine, size, kFallbackClearColor, _meshes, _textures, _font, &camera);
    CapturedImage image;
    image.size = size;
    std::vector<uint8_t> rows(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // Rows are read without padding, which matches the buffer size and the stride of width * 4
    // bytes used for the copy.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run bottom-up; pictures top-down.
    image.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(size.x) * 4;
    // For a height of 4, picture row 0 is copied from GL row 3 and picture row 3 from GL row 0.
    for (int y = 0; y < size.y; ++y)
      std::copy_n(&rows[static_cast<size_t>(size.y - 1 - y) * stride], stride, &image.rgba[static_cast<size_t>(y) * stride]);
    result = std::move(image);
  }
  // Bound back before the temporary framebuffer is deleted, since deleting the bound one would
  // reset the binding to 0.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &framebuffer);
  return result;
}

void GlRenderer::Sweep() {
  _meshes.Sweep();
  _textures.Sweep();
}

}  // namespace Platform
