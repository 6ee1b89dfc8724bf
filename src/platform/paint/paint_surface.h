#pragma once
// The pixels of a paintable texture: a CPU RGBA8 image that brushes write into, with a version
// number and a dirty rectangle so that a renderer sends only what changed.
//
// Layout: row-major, 4 bytes a texel (r, g, b, a), no padding between rows. Texel (x, y) covers
// [x, x + 1) x [y, y + 1) of texel space; texel space is UV space times (width, height), and
// row 0 is the v = 0 edge of the surface. That is GL's texture convention, so the buffer
// uploads as it is, without flipping rows.
//
// Uploading (one uploader per surface: it owns the dirty rectangle):
//
//   if (surface.version() != uploadedVersion) {
//     IntRect r = surface.TakeDirtyRect();
//     glPixelStorei(GL_UNPACK_ROW_LENGTH, surface.width());
//     glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.width(), r.height(),
//                     GL_RGBA, GL_UNSIGNED_BYTE, surface.TexelData(r.x0, r.y0));
//     glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
//     uploadedVersion = surface.version();
//   }
//
// A new surface starts with the whole image dirty, so the first upload sends everything (a
// renderer that creates its GL texture with glTexImage2D may just call TakeDirtyRect then).
//
// Every write goes through this class (Clear, SetPixels, brush stamps) or is reported with
// MarkChanged. Observers (change counters) hear of every changed rectangle synchronously, inside
// the call that changed it. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};
static_assert(sizeof(Rgba8) == 4, "texels are uploaded as tightly packed RGBA8");

// A colour of floats 0..1 as bytes (clamped; NaN reads 0).
Rgba8 ToRgba8(const glm::vec4& colour);
glm::vec4 ToColour(Rgba8 texel);

// Half-open texel rectangle [x0, x1) x [y0, y1). Empty when either side has no extent.
struct IntRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  int width() const { return x1 > x0 ? x1 - x0 : 0; }
  int height() const { return y1 > y0 ? y1 - y0 : 0; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  bool Contains(const IntRect& other) const {
    return other.Empty() || (other.x0 >= x0 && other.y0 >= y0 && other.x1 <= x1 && other.y1 <= y1);
  }
  IntRect Intersect(const IntRect& other) const;
  // The smallest rectangle holding both; an empty side does not count.
  IntRect Union(const IntRect& other) const;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

// A plain image: what loaders hand over and what surfaces are filled from.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  // width * height, row 0 first

  RgbaImage() = default;
  RgbaImage(int w, int h, Rgba8 fill = {});
  bool Valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
  }
  // Nearest-texel resampling to another size.
  RgbaImage Resampled(int w, int h) const;
};

class PaintSurface;

class PaintSurfaceObserver {
 public:
  virtual ~PaintSurfaceObserver() = default;
  // `changed` is inside the surface and not empty.
  virtual void OnSurfaceChanged(const PaintSurface& surface, const IntRect& changed) = 0;
  // The surface is being destroyed; it must not be touched afterwards.
  virtual void OnSurfaceDestroyed(const PaintSurface& surface) = 0;
};

class PaintSurface {
 public:
  static constexpr int kMaxSide = 8192;  // 256 MiB of texels: beyond it is a data error

  // A size below 1 or above kMaxSide is clamped, with one warning naming `owner`.
  PaintSurface(int width, int height, Rgba8 fill = {255, 255, 255, 255}, const std::string& owner = "paint surface");
  explicit PaintSurface(const RgbaImage& image, const std::string& owner = "paint surface");
  ~PaintSurface();
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  IntRect bounds() const { return {0, 0, _width, _height}; }
  size_t texelCount() const { return _pixels.size(); }

  std::span<const Rgba8> Pixels() const { return _pixels; }
  Rgba8 At(int x, int y) const { return _pixels[Index(x, y)]; }
  const Rgba8* TexelData(int x, int y) const { return &_pixels[Index(x, y)]; }
  // Direct write access for brushes; whoever writes must report the rectangle with MarkChanged.
  Rgba8* MutableTexels() { return _pixels.data(); }
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x); }

  void Clear(Rgba8 colour);
  // Copies the image in, resampled (nearest texel) when its size differs.
  void SetPixels(const RgbaImage& image);
  void SetTexel(int x, int y, Rgba8 value);
  RgbaImage Snapshot() const;

  // Reports written texels: clips to the surface, bumps the version, grows the dirty rectangle
  // and tells the observers. An empty rectangle does nothing.
  void MarkChanged(const IntRect& rect);

  // Increases with every reported change; a renderer compares it with what it uploaded.
  uint64_t version() const { return _version; }
  // Texels changed since the last TakeDirtyRect.
  const IntRect& dirtyRect() const { return _dirty; }
  IntRect TakeDirtyRect();

  void AddObserver(PaintSurfaceObserver* observer);
  void RemoveObserver(PaintSurfaceObserver* observer);

 private:
  int _width = 1;
  int _height = 1;
  std::vector<Rgba8> _pixels;
  uint64_t _version = 1;
  IntRect _dirty;
  std::vector<PaintSurfaceObserver*> _observers;
};

// Clamps a texture size to 1..PaintSurface::kMaxSide per side; returns false (and logs one
// warning naming `owner`) when it had to.
bool ClampSurfaceSize(int& width, int& height, const std::string& owner);

}  // namespace Platform
