#pragma once
// GL textures for what the scene and the UI show: Texture2D assets (uploaded again when their
// version changes), paintable surfaces (only their dirty rectangle is sent), sprites by name
// (a MaterialLibrary texture, else a picture under resources/ loaded once), and two built-in
// textures: plain white and a soft round dot for particles.
//
// Entries hold weak handles to their sources, never owning them: Sweep() frees the GL
// texture of a source that is gone. A source whose memory was reused by a new one is told
// apart by its weak handle, so it is never shown with the old one's pixels.
//
// A sprite that cannot be loaded is logged once (naming it and why) and reads 0 from then
// on: the caller draws a plain colour instead.
//
// Camera targets: the renderer names the colour texture of a camera that renders into a
// texture (Camera::targetTexture) with SetCameraTarget; a sprite of that name shows it. A
// name starting with "camera:" that no camera has drawn into yet reads a transparent texel.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/object.h"

namespace Platform {

class Engine;
class PaintableTexture;
class PaintSurface;
class Texture2D;

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // Makes the built-in textures; needs the GL context.
  void Init();

  GLuint white() const { return _white; }
  GLuint softDot() const { return _softDot; }

  // The texture's GL name, uploaded first when new or changed.
  GLuint Get(const std::shared_ptr<Texture2D>& texture);
  // The paintable's surface, with its dirty rectangle sent when it changed.
  GLuint Get(PaintableTexture& paintable);
  // A sprite by name; 0 for an empty name or one that could not be loaded.
  GLuint Sprite(Engine& engine, const std::string& name);

  // The texture a camera renders into, shown by sprites of that name (not owned here).
  void SetCameraTarget(const std::string& name, GLuint texture) { _cameraTargets[name] = texture; }
  void RemoveCameraTarget(const std::string& name) { _cameraTargets.erase(name); }

  // Frees the textures of sources that are gone.
  void Sweep();
  // Live entries of each kind, for tests and the frame statistics.
  size_t textureCount() const { return _textures.size(); }
  size_t surfaceCount() const { return _surfaces.size(); }

 private:
  struct TextureEntry {
    std::weak_ptr<Texture2D> source;
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  struct SurfaceEntry {
    std::weak_ptr<detail::Liveness> owner;  // the PaintableTexture
    const PaintSurface* surface = nullptr;
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  struct SpriteEntry {
    GLuint id = 0;  // 0: failed, drawn plain
  };

  std::unordered_map<const Texture2D*, TextureEntry> _textures;
  std::unordered_map<uint64_t, SurfaceEntry> _surfaces;  // by component id, never reused
  std::unordered_map<std::string, SpriteEntry> _sprites;  // pictures from resources, kept
  std::unordered_map<std::string, GLuint> _cameraTargets;  // owned by the renderer
  GLuint _white = 0;
  GLuint _clear = 0;
  GLuint _softDot = 0;
};

}  // namespace Platform
