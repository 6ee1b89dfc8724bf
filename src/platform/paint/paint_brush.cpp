#include "platform/paint/paint_brush.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(glm::vec4 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

// A range of texel indexes, clipped to [0, size), holding every texel whose centre lies within
// (c - e, c + e); it may hold one more on each side, which the exact per-texel test drops.
// Computed in double and clamped before the cast, so a far-away centre cannot overflow.
void TexelSpan(double c, double e, int size, int& first, int& last) {
  double lo = std::floor(c - e - 0.5);
  double hi = std::ceil(c + e - 0.5) + 1.0;
  first = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(size)));
  last = static_cast<int>(std::clamp(hi, 0.0, static_cast<double>(size)));
}

}  // namespace

float BrushFalloff(float t, float hardness) {
  if (t >= 1.0f) return 0.0f;
  if (t <= hardness) return 1.0f;
  float s = (t - hardness) / (1.0f - hardness);
  return 1.0f - s * s * (3.0f - 2.0f * s);
}

namespace {

// The stamp works row by row. For each row it solves the span of texels inside the ellipse,
// looks up each texel's weight in a table of the falloff made once per stamp (see
// WeightTable), scales it by the stencils when there are any, and blends the whole span into a
// scratch row with integer arithmetic and no per-texel branch. Only then is the scratch
// compared with the texture from both ends: the first and last texels that differ bound what
// changed, and just that run is copied back. Loops without branches let the compiler use
// vector instructions.
//
// Weights are 8.8 fixed point: w = round(m * 256) in 0..256, and a channel t moving toward c
// becomes (t * (256 - w) + c * w + 128) >> 8, which is t at w = 0 and exactly c at w = 256
// and never leaves 0..255. Every such sum fits 16 bits, so a texel is blended as one 32-bit
// word holding two channels in each half ("SIMD within a register"): the same arithmetic on
// every channel, whichever byte order the platform has.

constexpr int kChunk = 512;  // texels blended per pass over a span; the scratch lives on the stack
constexpr uint32_t kEvenBytes = 0x00FF00FFu;
constexpr uint32_t kHalfRound = 0x00800080u;

struct StampKernel {
  float cx, cy;          // centre, texels
  float invRx, invRy;    // 1 / radius
  float depthSquared;
  float planeShare;      // 1 - depth²
  float strength;
  float hardness;
  float alpha;           // colour alpha, 0..1: scales every mode but Replace
  Rgba8 colour;          // bytes
  uint32_t target;       // the texel lerped toward, as a word: the colour (alpha 255 for AlphaBlend)
  float invW, invH;
  std::span<const PaintStencil> stencils;
};

// q = (distance / radius)² of texel x's centre, in the 3D sense (the depth included).
inline float Q(float q0, float x, const StampKernel& c) {
  const float dx = (x + 0.5f - c.cx) * c.invRx;
  return q0 + dx * dx;
}

uint32_t Word(Rgba8 t) {
  uint32_t x;
  std::memcpy(&x, &t, 4);
  return x;
}

Rgba8 Texel(uint32_t x) {
  uint8_t bytes[4];
  std::memcpy(bytes, &x, 4);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// All four channels of t toward those of target by w / 256.
uint32_t LerpWord(uint32_t t, uint32_t target, uint32_t w) {
  const uint32_t keep = 256u - w;
  const uint32_t even = ((t & kEvenBytes) * keep + (target & kEvenBytes) * w + kHalfRound) >> 8;
  const uint32_t odd = (((t >> 8) & kEvenBytes) * keep + ((target >> 8) & kEvenBytes) * w + kHalfRound) >> 8;
  return (even & kEvenBytes) | ((odd & kEvenBytes) << 8);
}

// round(t * c / 255) for bytes, without a division.
uint32_t MulBytes(uint32_t t, uint32_t c) {
  const uint32_t x = t * c + 128u;
  return (x + (x >> 8)) >> 8;
}

// One texel blended by weight w.
template <PaintBlend kBlend>
uint32_t BlendTexel(uint32_t texel, uint32_t w, const StampKernel& c) {
  if constexpr (kBlend == PaintBlend::AlphaBlend || kBlend == PaintBlend::Replace) {
    return LerpWord(texel, c.target, w);
  } else if constexpr (kBlend == PaintBlend::Multiply) {
    // Toward the texel times the colour; alpha's target is alpha itself.
    const Rgba8 t = Texel(texel);
    const Rgba8 product{static_cast<uint8_t>(MulBytes(t.r, c.colour.r)), static_cast<uint8_t>(MulBytes(t.g, c.colour.g)),
                        static_cast<uint8_t>(MulBytes(t.b, c.colour.b)), t.a};
    return LerpWord(texel, Word(product), w);
  } else {
    // Erase: the weight is 255 * m in 8.8 fixed point (0..65280), taken off alpha, floored at 0.
    Rgba8 t = Texel(texel);
    const int32_t left = static_cast<int32_t>(t.a) * 256 - static_cast<int32_t>(w) + 128;
    t.a = static_cast<uint8_t>(std::max(left, 0) >> 8);
    return Word(t);
  }
}

// The weight as a function of q, tabulated once per stamp at q = i / size and interpolated
// linearly in between. The strength, the colour's alpha and the falloff are all in the table,
// so a texel costs a few multiplications and two loads. As a function of q the falloff has a
// bounded slope (also at the centre of a soft brush, where it runs like 1 - 3q), so the
// interpolation stays within a small fraction of one byte step. The table has four knots per
// texel of radius (at least 64, at most 4096), so a large soft brush stays smooth.
struct WeightTable {
  static constexpr int kMaxSize = 4096;
  static constexpr float kBelowOne = 1.0f - 1.0f / 16777216.0f;  // the largest float below 1
  float values[kMaxSize + 1];
  int size = 0;
  float scale = 0.0f;  // q to knot index

  template <PaintBlend kBlend>
  void Fill(float radiusTexels, const StampKernel& c) {
    size = 64;
    while (size < kMaxSize && static_cast<float>(size) < 4.0f * radiusTexels) size *= 2;
    scale = static_cast<float>(size);
    const float unit = (kBlend == PaintBlend::Replace ? 1.0f : c.alpha) * (kBlend == PaintBlend::Erase ? 65280.0f : 256.0f);
    for (int i = 0; i <= size; ++i) {
      // The last knot (q = 1, the edge) takes the value from inside: a hard brush is at full
      // strength right up to its edge.
      const float t = std::min(std::sqrt(static_cast<float>(i) / scale), kBelowOne);
      values[i] = c.strength * BrushFalloff(t, c.hardness) * unit;
    }
  }
};

// Texels [x0, x0 + n) of one row (every one inside the ellipse, so q < 1) blended into `out`,
// in three loops the compiler can each keep tight: the table index of every texel (vector
// arithmetic), the table look-ups, then the blends (vector integer arithmetic).
template <PaintBlend kBlend>
void PaintSpan(const Rgba8* row, float q0, float v, int x0, int n, const StampKernel& c, const WeightTable& table,
               uint32_t* out) {
  const float first = static_cast<float>(x0) + 0.5f - c.cx, invRx = c.invRx, scale = table.scale;
  const int last = table.size - 1;
  int32_t index[kChunk];
  float fraction[kChunk];
  for (int i = 0; i < n; ++i) {
    const float dx = (first + static_cast<float>(i)) * invRx;
    const float f = (q0 + dx * dx) * scale;
    const int32_t k = static_cast<int32_t>(f);
    index[i] = k < last ? k : last;
    fraction[i] = f - static_cast<float>(index[i]);
  }
  uint32_t weight[kChunk];
  const float* values = table.values;
  for (int i = 0; i < n; ++i) {
    const float a = values[index[i]], b = values[index[i] + 1];
    weight[i] = static_cast<uint32_t>(a + (b - a) * fraction[i] + 0.5f);
  }
  for (const PaintStencil& stencil : c.stencils)
    for (int i = 0; i < n; ++i)
      if (weight[i] > 0)
        weight[i] = static_cast<uint32_t>(
            static_cast<float>(weight[i]) * stencil.Value({(static_cast<float>(x0 + i) + 0.5f) * c.invW, v}) + 0.5f);
  uint32_t texel[kChunk];
  std::memcpy(texel, static_cast<const void*>(row + x0), static_cast<size_t>(n) * sizeof(uint32_t));
  for (int i = 0; i < n; ++i) out[i] = BlendTexel<kBlend>(texel[i], weight[i], c);
}

// Paints the texels of rows [yFirst, yLast) inside the ellipse; returns the changed bounds.
template <PaintBlend kBlend>
IntRect PaintRows(Rgba8* texels, int w, int yFirst, int yLast, double rx, float radiusTexels, const StampKernel c) {
  WeightTable table;
  table.Fill<kBlend>(radiusTexels, c);
  IntRect changed{w, yLast, 0, 0};
  bool any = false;
  uint32_t painted[kChunk];
  for (int y = yFirst; y < yLast; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f - c.cy) * c.invRy;
    const float rowShare = c.planeShare - dy * dy;
    if (rowShare <= 0.0f) continue;
    int xFirst, xLast;
    TexelSpan(c.cx, rx * std::sqrt(rowShare), w, xFirst, xLast);
    const float q0 = c.depthSquared + dy * dy;
    // The solved span may hold a texel or two beyond the edge: trim with the exact test, so
    // every texel left is inside (q < 1).
    while (xFirst < xLast && !(Q(q0, static_cast<float>(xFirst), c) < 1.0f)) ++xFirst;
    while (xLast > xFirst && !(Q(q0, static_cast<float>(xLast - 1), c) < 1.0f)) --xLast;
    const float v = (static_cast<float>(y) + 0.5f) * c.invH;
    Rgba8* row = texels + static_cast<size_t>(y) * static_cast<size_t>(w);
    int rowFirst = xLast, rowLast = xFirst - 1;  // changed texels of this row
    for (int x0 = xFirst; x0 < xLast; x0 += kChunk) {
      const int n = std::min(kChunk, xLast - x0);
      PaintSpan<kBlend>(row, q0, v, x0, n, c, table, painted);
      const Rgba8* before = row + x0;
      int first = 0, last = n - 1;
      while (first < n && painted[first] == Word(before[first])) ++first;
      if (first == n) continue;
      while (painted[last] == Word(before[last])) --last;
      std::memcpy(static_cast<void*>(row + x0 + first), painted + first, static_cast<size_t>(last + 1 - first) * sizeof(uint32_t));
      rowFirst = std::min(rowFirst, x0 + first);
      rowLast = x0 + last;
    }
    if (rowLast < rowFirst) continue;
    any = true;
    changed.x0 = std::min(changed.x0, rowFirst);
    changed.x1 = std::max(changed.x1, rowLast + 1);
    changed.y0 = std::min(changed.y0, y);
    changed.y1 = y + 1;
  }
  return any ? changed : IntRect{};
}

}  // namespace

IntRect StampBrush(PaintSurface& surface, const StampShape& shape, const BrushSettings& brush,
                   std::span<const PaintStencil> stencils) {
  if (!Finite(shape.centre) || !Finite(shape.radius) || !std::isfinite(shape.depth) || !Finite(brush.color) ||
      !std::isfinite(brush.strength) || !std::isfinite(brush.hardness))
    return {};
  if (!(shape.radius.x > 0.0f) || !(shape.radius.y > 0.0f)) return {};
  const float depth = std::abs(shape.depth);
  if (depth >= 1.0f) return {};
  const float strength = std::min(brush.strength, 1.0f);
  if (!(strength > 0.0f)) return {};

  StampKernel c;
  c.cx = shape.centre.x;
  c.cy = shape.centre.y;
  c.invRx = 1.0f / shape.radius.x;
  c.invRy = 1.0f / shape.radius.y;
  c.depthSquared = depth * depth;
  c.planeShare = 1.0f - c.depthSquared;  // (radius of the cut / radius)²
  c.strength = strength;
  c.hardness = std::clamp(brush.hardness, 0.0f, 1.0f);
  c.colour = ToRgba8(brush.color);
  c.target = Word(brush.blend == PaintBlend::AlphaBlend ? Rgba8{c.colour.r, c.colour.g, c.colour.b, 255} : c.colour);
  c.alpha = std::clamp(brush.color.w, 0.0f, 1.0f);
  c.invW = 1.0f / static_cast<float>(surface.width());
  c.invH = 1.0f / static_cast<float>(surface.height());
  c.stencils = stencils;

  int yFirst, yLast;
  TexelSpan(shape.centre.y, static_cast<double>(shape.radius.y) * std::sqrt(c.planeShare), surface.height(), yFirst,
            yLast);
  Rgba8* texels = surface.MutableTexels();
  const int w = surface.width();
  const double rx = shape.radius.x;
  const float radiusTexels = std::max(shape.radius.x, shape.radius.y);
  IntRect changed;
  switch (brush.blend) {
    case PaintBlend::AlphaBlend: changed = PaintRows<PaintBlend::AlphaBlend>(texels, w, yFirst, yLast, rx, radiusTexels, c); break;
    case PaintBlend::Replace: changed = PaintRows<PaintBlend::Replace>(texels, w, yFirst, yLast, rx, radiusTexels, c); break;
    case PaintBlend::Multiply: changed = PaintRows<PaintBlend::Multiply>(texels, w, yFirst, yLast, rx, radiusTexels, c); break;
    case PaintBlend::Erase: changed = PaintRows<PaintBlend::Erase>(texels, w, yFirst, yLast, rx, radiusTexels, c); break;
  }
  surface.MarkChanged(changed);
  return changed;
}

}  // namespace Platform
