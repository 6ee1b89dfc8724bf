#include "platform/paint/texel_difference_counter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {
int ToleranceBytes(float t) {
  if (!(t > 0.0f)) return 0;  // also NaN
  if (t >= 1.0f) return 255;
  return static_cast<int>(std::lround(t * 255.0f));
}

float Centre(int i, int size) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(size); }

// The one test for "this texel centre is in the region's span", shared by the span scan and the
// per-texel test so both agree to the last bit.
bool InSpan(float c, float start, float extent) { return c >= start && c < start + extent; }
}  // namespace

void TexelDifferenceCounter::SetReferenceColor(Rgba8 colour) {
  _referenceColour = colour;
  _useImage = false;
}

void TexelDifferenceCounter::SetReferenceImage(RgbaImage image) {
  _referenceImage = std::move(image);
  _referenceSized = {};
  _useImage = _referenceImage.Valid();
}

void TexelDifferenceCounter::SetTolerance(glm::vec4 t) {
  for (int i = 0; i < 4; ++i) _tol[i] = ToleranceBytes(t[i]);
}

void TexelDifferenceCounter::SetRegion(glm::vec4 uvRect) { _region = uvRect; }

void TexelDifferenceCounter::SetRegionMask(std::shared_ptr<const MaskImage> mask) { _regionMask = std::move(mask); }

IntRect TexelDifferenceCounter::RegionRect(int width, int height) const {
  IntRect r{width, height, 0, 0};
  for (int x = 0; x < width; ++x)
    if (InSpan(Centre(x, width), _region.x, _region.z)) {
      r.x0 = std::min(r.x0, x);
      r.x1 = x + 1;
    }
  for (int y = 0; y < height; ++y)
    if (InSpan(Centre(y, height), _region.y, _region.w)) {
      r.y0 = std::min(r.y0, y);
      r.y1 = y + 1;
    }
  return r.Empty() ? IntRect{} : r;
}

bool TexelDifferenceCounter::Counted(int x, int y, int width, int height) const {
  glm::vec2 uv(Centre(x, width), Centre(y, height));
  if (!InSpan(uv.x, _region.x, _region.z) || !InSpan(uv.y, _region.y, _region.w)) return false;
  return !_regionMask || _regionMask->Sample(uv) >= 0.5f;
}

const Rgba8* TexelDifferenceCounter::ReferenceFor(int width, int height) {
  if (!_useImage) return nullptr;
  if (_referenceImage.width == width && _referenceImage.height == height) return _referenceImage.pixels.data();
  if (_referenceSized.width != width || _referenceSized.height != height)
    _referenceSized = _referenceImage.Resampled(width, height);
  return _referenceSized.pixels.data();
}

void TexelDifferenceCounter::Reset(const PaintSurface& surface) {
  _width = surface.width();
  _height = surface.height();
  _regionRect = RegionRect(_width, _height);
  _state.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
  _count = 0;
  _total = 0;
  const Rgba8* reference = ReferenceFor(_width, _height);
  const Rgba8* texels = surface.Pixels().data();
  for (int y = _regionRect.y0; y < _regionRect.y1; ++y)
    for (int x = _regionRect.x0; x < _regionRect.x1; ++x) {
      if (!Counted(x, y, _width, _height)) continue;
      size_t i = surface.Index(x, y);
      bool differs = Differs(texels[i], reference ? reference[i] : _referenceColour);
      _state[i] = kCounted | (differs ? kDiffers : 0);
      ++_total;
      _count += differs ? 1 : 0;
    }
}

void TexelDifferenceCounter::Update(const PaintSurface& surface, const IntRect& changed) {
  if (surface.width() != _width || surface.height() != _height || _state.size() != surface.texelCount()) {
    Reset(surface);
    return;
  }
  const IntRect r = changed.Intersect(_regionRect);
  if (r.Empty()) return;
  const Rgba8* texels = surface.Pixels().data();
  const Rgba8* reference = ReferenceFor(_width, _height);
  // Branch-free per texel (the compiler can use vector instructions): a texel not counted
  // keeps state 0; a counted one takes kCounted | differs, and the count moves by the change of
  // its kDiffers bit.
  const int t0 = _tol[0], t1 = _tol[1], t2 = _tol[2], t3 = _tol[3];
  auto differs = [&](Rgba8 p, Rgba8 q) -> uint8_t {
    return static_cast<uint8_t>((std::abs(p.r - q.r) > t0) | (std::abs(p.g - q.g) > t1) | (std::abs(p.b - q.b) > t2) |
                                (std::abs(p.a - q.a) > t3));
  };
  int delta = 0;
  if (reference) {
    for (int y = r.y0; y < r.y1; ++y) {
      const size_t rowStart = surface.Index(0, y);
      uint8_t* state = _state.data() + rowStart;
      const Rgba8* row = texels + rowStart;
      const Rgba8* refRow = reference + rowStart;
      for (int x = r.x0; x < r.x1; ++x) {
        const uint8_t s = state[x];
        const uint8_t counted = s & kCounted;
        const uint8_t now = static_cast<uint8_t>(counted | ((counted & differs(row[x], refRow[x])) << 1));
        state[x] = now;
        delta += (now >> 1) - (s >> 1);
      }
    }
    _count += delta;
    return;
  }
  // Against one colour a channel matches in [reference - tolerance, reference + tolerance]
  // (clipped to 0..255). A texel is tested as one 32-bit word with two channels in each 16-bit
  // half: adding 255 - high carries into bit 8 of a half exactly when the channel is above the
  // range, and adding 256 - low carries exactly when it is not below it; no sum leaves its half.
  uint8_t refBytes[4] = {_referenceColour.r, _referenceColour.g, _referenceColour.b, _referenceColour.a};
  uint8_t aboveAdd[4], belowAdd[4];
  for (int ch = 0; ch < 4; ++ch) {
    const int low = std::max(0, refBytes[ch] - _tol[ch]), high = std::min(255, refBytes[ch] + _tol[ch]);
    aboveAdd[ch] = static_cast<uint8_t>(255 - high);
    belowAdd[ch] = static_cast<uint8_t>(256 - low - 1);  // 256 - low, less the carry bit: added below with it
  }
  // Words in the texels' byte order: channel bytes placed with memcpy, then split into halves.
  uint32_t aboveWord, belowWord;
  std::memcpy(&aboveWord, aboveAdd, 4);
  std::memcpy(&belowWord, belowAdd, 4);
  constexpr uint32_t kEven = 0x00FF00FFu, kCarry = 0x01000100u;
  const uint32_t aboveEven = aboveWord & kEven, aboveOdd = (aboveWord >> 8) & kEven;
  const uint32_t belowEven = (belowWord & kEven) + 0x00010001u, belowOdd = ((belowWord >> 8) & kEven) + 0x00010001u;
  for (int y = r.y0; y < r.y1; ++y) {
    const size_t rowStart = surface.Index(0, y);
    uint8_t* state = _state.data() + rowStart;
    const Rgba8* row = texels + rowStart;
    for (int x = r.x0; x < r.x1; ++x) {
      uint32_t t;
      std::memcpy(&t, &row[x], 4);
      const uint32_t even = t & kEven, odd = (t >> 8) & kEven;
      const uint32_t off = ((even + aboveEven) & kCarry) | (~(even + belowEven) & kCarry) | ((odd + aboveOdd) & kCarry) |
                           (~(odd + belowOdd) & kCarry);
      const uint8_t s = state[x];
      const uint8_t counted = s & kCounted;
      const uint8_t now = static_cast<uint8_t>(counted | ((counted & (off != 0 ? 1 : 0)) << 1));
      state[x] = now;
      delta += (now >> 1) - (s >> 1);
    }
  }
  _count += delta;
}

int TexelDifferenceCounter::CountFromScratch(const PaintSurface& surface) const {
  const int w = surface.width(), h = surface.height();
  RgbaImage sized;
  const Rgba8* reference = nullptr;
  if (_useImage) {
    sized = (_referenceImage.width == w && _referenceImage.height == h) ? _referenceImage
                                                                         : _referenceImage.Resampled(w, h);
    reference = sized.pixels.data();
  }
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Counted(x, y, w, h)) continue;
      size_t i = surface.Index(x, y);
      count += Differs(surface.Pixels()[i], reference ? reference[i] : _referenceColour) ? 1 : 0;
    }
  return count;
}

int TexelDifferenceCounter::Recount(const PaintSurface& surface) {
  Reset(surface);
  return _count;
}

}  // namespace Platform
