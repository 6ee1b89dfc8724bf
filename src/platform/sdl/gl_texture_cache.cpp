/*
 * Uploads pixels to GL when somebody asks for them and hands back the GL name, uploading again
 * only when the source has changed. The two Get overloads compare the stored version and size with
 * the source and then reuse, patch or replace the texture; Sprite resolves a name to a camera
 * target, a library texture or a picture file and goes through Get for library textures. Init has
 * to run before the built-in textures are used. Sweep drops entries whose source has gone, while
 * sprite pictures stay until the destructor.
 */
#include "platform/sdl/gl_texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/material_library.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/texture2d.h"
#include "platform/resources/image_resources.h"

namespace Platform {

namespace {

GLuint MakeTexture(int width, int height, const void* rgba, bool clamp, bool nearest) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // Only one mip level exists, and GL's default minifying filter expects a whole chain, so without
  // this the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

void Delete(GLuint& id) {
  if (id) glDeleteTextures(1, &id);
  id = 0;
}

}  // namespace

// Camera targets are left alone because the renderer deletes them. The GL context must still be
// current here.
GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : _textures) Delete(e.id);
  for (auto& [key, e] : _surfaces) Delete(e.id);
  for (auto& [key, e] : _sprites) Delete(e.id);
  Delete(_white);
  Delete(_clear);
  Delete(_softDot);
}

void GlTextureCache::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  _white = MakeTexture(1, 1, white, false, true);
  const uint8_t clear[4] = {0, 0, 0, 0};
  _clear = MakeTexture(1, 1, clear, false, true);

  // A white dot whose alpha falls off smoothly to the rim: the default particle.
  constexpr int kSide = 64;
  std::vector<uint8_t> dot(static_cast<size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Maps texel centres to -1..1, so the dot is symmetric: x = 0 gives about -0.984 and x = 63
      // gives about 0.984.
      float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
      float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Smoothstep flattens the slope at the centre and at the rim. Halfway out a stays 0.5 (alpha
      // 128), while a = 0.25 drops to about 0.156 (alpha 40).
      a = a * a * (3.0f - 2.0f * a);
      uint8_t* p = &dot[(static_cast<size_t>(y) * kSide + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  _softDot = MakeTexture(kSide, kSide, dot.data(), true, false);
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return 0;
  // A texture seen for the first time gets an empty entry here; its id of 0 then forces the full
  // upload below.
  TextureEntry& e = _textures[texture.get()];
  bool same = e.id != 0 && e.source.lock() == texture;
  if (same && e.version == texture->version()) return e.id;
  bool clamp = texture->wrap == TextureWrap::Clamp;
  bool nearest = texture->filter == TextureFilter::Point;
  // A new size needs new storage, so the GL name can change from one call to the next; callers
  // should ask again rather than keep it. With the same size the storage and the name are reused.
  if (!same || e.width != texture->width() || e.height != texture->height()) {
    Delete(e.id);
    e.id = MakeTexture(texture->width(), texture->height(), texture->pixels().data(), clamp, nearest);
  } else {
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture->pixels().data());
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  e.source = texture;
  e.version = texture->version();
  e.width = texture->width();
  e.height = texture->height();
  return e.id;
}

GLuint GlTextureCache::Get(PaintableTexture& paintable) {
  PaintSurface& surface = paintable.surface();
  SurfaceEntry& e = _surfaces[paintable.id()];
  if (e.id == 0 || e.surface != &surface || e.width != surface.width() || e.height != surface.height()) {
    // New, or the component's surface was replaced: send it whole.
    Delete(e.id);
    // The result is dropped on purpose: the whole surface goes up next, which covers whatever was
    // pending.
    surface.TakeDirtyRect();
    e.id = MakeTexture(surface.width(), surface.height(), surface.TexelData(0, 0), true, false);
    e.owner = paintable.liveness();
    e.surface = &surface;
    e.width = surface.width();
    e.height = surface.height();
    e.version = surface.version();
    return e.id;
  }
  if (e.version != surface.version()) {
    IntRect r = surface.TakeDirtyRect();
    if (!r.Empty()) {
      glBindTexture(GL_TEXTURE_2D, e.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // The rectangle's rows lie a full surface width apart in memory. For a 10 texel wide
      // rectangle in a 256 wide surface, GL must step 256 texels a row, not 10. It is set back to
      // 0 afterwards because the other uploads pass tightly packed rows.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, surface.width());
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.width(), r.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                      surface.TexelData(r.x0, r.y0));
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    e.version = surface.version();
  }
  return e.id;
}

// The order of the lookups matters. Camera targets win over everything, and the library is asked
// on each call before the stored pictures, so a texture that appears there later replaces a
// picture already loaded under that name.
GLuint GlTextureCache::Sprite(Engine& engine, const std::string& name) {
  if (name.empty()) return 0;
  if (auto target = _cameraTargets.find(name); target != _cameraTargets.end()) return target->second;
  // Returning here keeps a camera that has not drawn yet from being looked up as a file and
  // remembered as a failure.
  if (name.rfind("camera:", 0) == 0) return _clear;
  if (MaterialLibrary* library = engine.FindSystem<MaterialLibrary>())
    if (std::shared_ptr<Texture2D> texture = library->FindTexture(name)) return Get(texture);
  auto it = _sprites.find(name);
  if (it != _sprites.end()) return it->second.id;
  SpriteEntry entry;
  std::string error;
  if (std::optional<RgbaImage> image = LoadImageResource(name, error)) {
    entry.id = MakeTexture(image->width, image->height, image->pixels.data(), true, false);
  } else {
    Log::Error("sprite \"" + name + "\": " + error + "; drawn without its picture");
  }
  _sprites.emplace(name, entry);
  return entry.id;
}

void GlTextureCache::Sweep() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    Delete(it->second.id);
    it = _textures.erase(it);
  }
  for (auto it = _surfaces.begin(); it != _surfaces.end();) {
    std::shared_ptr<detail::Liveness> owner = it->second.owner.lock();
    // A handle that still locks is not enough: the record can outlive the component while
    // something else holds it, so its target is checked too.
    if (owner && owner->target) {
      ++it;
      continue;
    }
    Delete(it->second.id);
    it = _surfaces.erase(it);
  }
}

}  // namespace Platform
