/*
 * Stores the texels of a surface and keeps account of what changed. Clear, SetPixels and SetTexel
 * write first and then call MarkChanged, which raises the version, grows the dirty rectangle and
 * tells the observers; code that writes through MutableTexels has to make that call itself.
 * TakeDirtyRect empties the rectangle but leaves the version alone, so an uploader has to remember
 * the version it sent.
 */
#include "platform/paint/paint_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace Platform {

namespace {
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // Adding 0.5 rounds to nearest, so 0.5 becomes 128 and a byte that went through ToColour comes
  // back unchanged.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

Rgba8 ToRgba8(const glm::vec4& c) { return {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)}; }

glm::vec4 ToColour(Rgba8 t) { return glm::vec4(t.r, t.g, t.b, t.a) / 255.0f; }

IntRect IntRect::Intersect(const IntRect& o) const {
  IntRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Rectangles that do not meet give crossed edges, such as x0 = 5 with x1 = 3. They are reduced
  // to the zero rectangle, so empty results compare equal.
  return r.Empty() ? IntRect{} : r;
}

IntRect IntRect::Union(const IntRect& o) const {
  // The corners of an empty rectangle must not count: joining the default one at (0, 0) with {10,
  // 10, 12, 12} would otherwise give a rectangle that starts at 0.
  if (Empty()) return o.Empty() ? IntRect{} : o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

RgbaImage::RgbaImage(int w, int h, Rgba8 fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

RgbaImage RgbaImage::Resampled(int w, int h) const {
  RgbaImage out(w, h);
  if (!Valid() || out.pixels.empty()) return out;
  for (int y = 0; y < out.height; ++y) {
    // Picks the source row under the centre of the output row, (y + 0.5) * height / out.height, in
    // whole numbers. Going from 4 rows to 2 reads rows 1 and 3; from 2 to 4 reads 0, 0, 1, 1. The
    // result stays below height, so it needs no clamp.
    int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * height / (2 * static_cast<int64_t>(out.height)));
    for (int x = 0; x < out.width; ++x) {
      int sx = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * width / (2 * static_cast<int64_t>(out.width)));
      out.pixels[static_cast<size_t>(y) * out.width + x] = pixels[static_cast<size_t>(sy) * width + sx];
    }
  }
  return out;
}

bool ClampSurfaceSize(int& width, int& height, const std::string& owner) {
  int w = std::clamp(width, 1, PaintSurface::kMaxSide);
  int h = std::clamp(height, 1, PaintSurface::kMaxSide);
  if (w == width && h == height) return true;
  Log::Warning(owner + ": texture size " + std::to_string(width) + " x " + std::to_string(height) +
               " is outside 1.." + std::to_string(PaintSurface::kMaxSide) + " per side; using " +
               std::to_string(w) + " x " + std::to_string(h));
  width = w;
  height = h;
  return false;
}

PaintSurface::PaintSurface(int width, int height, Rgba8 fill, const std::string& owner) {
  // Changes both parameters in place, so the lines below see sides of at least 1 and the buffer is
  // never empty.
  ClampSurfaceSize(width, height, owner);
  _width = width;
  _height = height;
  _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  _dirty = bounds();
}

// An invalid image passes 0 x 0, which is clamped with a warning to a single white texel. A side
// above kMaxSide is clamped too, and SetPixels then resamples the image to fit.
PaintSurface::PaintSurface(const RgbaImage& image, const std::string& owner)
    : PaintSurface(image.Valid() ? image.width : 0, image.Valid() ? image.height : 0, Rgba8{255, 255, 255, 255}, owner) {
  if (image.Valid()) SetPixels(image);
  _dirty = bounds();
}

PaintSurface::~PaintSurface() {
  // Observers unregister themselves in the callback; walk a copy.
  std::vector<PaintSurfaceObserver*> observers = std::move(_observers);
  // A moved-from vector has no promised contents. Emptying it means a RemoveObserver call from a
  // callback finds nothing to erase.
  _observers.clear();
  for (PaintSurfaceObserver* o : observers) o->OnSurfaceDestroyed(*this);
}

void PaintSurface::Clear(Rgba8 colour) {
  std::fill(_pixels.begin(), _pixels.end(), colour);
  MarkChanged(bounds());
}

void PaintSurface::SetPixels(const RgbaImage& image) {
  if (!image.Valid()) return;
  if (image.width == _width && image.height == _height) {
    // Copied into the existing buffer, not assigned: the size is fixed for the surface's life, and
    // pointers from TexelData stay valid.
    std::copy(image.pixels.begin(), image.pixels.end(), _pixels.begin());
  } else {
    RgbaImage scaled = image.Resampled(_width, _height);
    std::copy(scaled.pixels.begin(), scaled.pixels.end(), _pixels.begin());
  }
  MarkChanged(bounds());
}

void PaintSurface::SetTexel(int x, int y, Rgba8 value) {
  // Index does not check its input: x equal to the width would land on the first texel of the next
  // row.
  if (!bounds().Contains(x, y)) return;
  _pixels[Index(x, y)] = value;
  MarkChanged({x, y, x + 1, y + 1});
}

RgbaImage PaintSurface::Snapshot() const {
  RgbaImage image;
  image.width = _width;
  image.height = _height;
  image.pixels = _pixels;
  return image;
}

void PaintSurface::MarkChanged(const IntRect& rect) {
  IntRect r = rect.Intersect(bounds());
  if (r.Empty()) return;
  // Version and dirty rectangle are brought up to date before the callbacks, so an observer that
  // reads them sees this change included.
  ++_version;
  _dirty = _dirty.Union(r);
  // An observer may remove itself (or another) while being told; index into a stable copy.
  std::vector<PaintSurfaceObserver*> observers = _observers;
  // Looking each one up in the current list skips an observer removed by an earlier callback; its
  // pointer is compared but not followed, as it may be gone. One added meanwhile hears from the
  // next change on.
  for (PaintSurfaceObserver* o : observers)
    if (std::find(_observers.begin(), _observers.end(), o) != _observers.end()) o->OnSurfaceChanged(*this, r);
}

IntRect PaintSurface::TakeDirtyRect() {
  IntRect r = _dirty;
  _dirty = {};
  return r;
}

void PaintSurface::AddObserver(PaintSurfaceObserver* observer) {
  // A repeated registration is ignored, so an observer hears of each change once. The list does
  // not own its observers.
  if (observer && std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
    _observers.push_back(observer);
}

void PaintSurface::RemoveObserver(PaintSurfaceObserver* observer) {
  _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

}  // namespace Platform
