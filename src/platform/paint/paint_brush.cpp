#include "platform/paint/paint_brush.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(glm::vec4 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

// Rounds to the nearest byte; min/max compile to branch-free instructions.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 255.0f) + 0.5f); }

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

// What a stamp needs per texel, copied out of the caller's structs: the inner loop writes bytes,
// and a byte store may alias anything, so values read through references would be reloaded
// after every texel.
struct StampKernel {
  float cx, cy;          // centre, texels
  float invRx, invRy;    // 1 / radius
  float depthSquared;
  float planeShare;      // 1 - depth²
  float strength;
  float hardness, hardSquared, invSoft;
  float r, g, b, a;      // colour, bytes as floats
  float alpha;           // colour alpha, 0..1
  float invW, invH;
  std::span<const PaintStencil> stencils;
};

template <PaintBlend kBlend>
inline Rgba8 Blend(Rgba8 t, float k, const StampKernel& c) {
  Rgba8 out = t;
  if constexpr (kBlend == PaintBlend::AlphaBlend) {
    const float m = k * c.alpha;
    out.r = Byte(t.r + (c.r - t.r) * m);
    out.g = Byte(t.g + (c.g - t.g) * m);
    out.b = Byte(t.b + (c.b - t.b) * m);
    out.a = Byte(t.a + (255.0f - t.a) * m);
  } else if constexpr (kBlend == PaintBlend::Replace) {
    out.r = Byte(t.r + (c.r - t.r) * k);
    out.g = Byte(t.g + (c.g - t.g) * k);
    out.b = Byte(t.b + (c.b - t.b) * k);
    out.a = Byte(t.a + (c.a - t.a) * k);
  } else if constexpr (kBlend == PaintBlend::Multiply) {
    const float m = k * c.alpha;
    out.r = Byte(t.r * (1.0f - m + m * c.r * (1.0f / 255.0f)));
    out.g = Byte(t.g * (1.0f - m + m * c.g * (1.0f / 255.0f)));
    out.b = Byte(t.b * (1.0f - m + m * c.b * (1.0f / 255.0f)));
  } else {
    out.a = Byte(t.a - 255.0f * k * c.alpha);
  }
  return out;
}

// Paints the texels of rows [yFirst, yLast) inside the ellipse; returns the changed bounds.
template <PaintBlend kBlend>
IntRect PaintRows(Rgba8* texels, int w, int yFirst, int yLast, double rx, const StampKernel c) {
  IntRect changed{w, yLast, 0, 0};
  bool any = false;
  for (int y = yFirst; y < yLast; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f - c.cy) * c.invRy;
    const float rowShare = c.planeShare - dy * dy;
    if (rowShare <= 0.0f) continue;
    int xFirst, xLast;
    TexelSpan(c.cx, rx * std::sqrt(rowShare), w, xFirst, xLast);
    const float q0 = c.depthSquared + dy * dy;
    const float v = (static_cast<float>(y) + 0.5f) * c.invH;
    Rgba8* row = texels + static_cast<size_t>(y) * static_cast<size_t>(w);
    int rowFirst = xLast, rowLast = xFirst - 1;  // changed texels of this row
    for (int x = xFirst; x < xLast; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - c.cx) * c.invRx;
      const float q = q0 + dx * dx;
      if (q >= 1.0f) continue;
      float k = c.strength;
      if (q > c.hardSquared) {  // inside the hard core no square root is needed
        const float f = (std::sqrt(q) - c.hardness) * c.invSoft;
        k *= 1.0f - f * f * (3.0f - 2.0f * f);
      }
      for (const PaintStencil& s : c.stencils) {
        if (k <= 0.0f) break;
        k *= s.Value({(static_cast<float>(x) + 0.5f) * c.invW, v});
      }
      if (k <= 0.0f) continue;
      const Rgba8 before = row[x];
      const Rgba8 after = Blend<kBlend>(before, k, c);
      if (after == before) continue;
      row[x] = after;
      rowFirst = std::min(rowFirst, x);
      rowLast = x;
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
  c.hardSquared = c.hardness * c.hardness;
  c.invSoft = c.hardness < 1.0f ? 1.0f / (1.0f - c.hardness) : 0.0f;
  const glm::vec4 colour = glm::clamp(brush.color, 0.0f, 1.0f) * 255.0f;
  c.r = colour.x;
  c.g = colour.y;
  c.b = colour.z;
  c.a = colour.w;
  c.alpha = colour.w / 255.0f;
  c.invW = 1.0f / static_cast<float>(surface.width());
  c.invH = 1.0f / static_cast<float>(surface.height());
  c.stencils = stencils;

  int yFirst, yLast;
  TexelSpan(shape.centre.y, static_cast<double>(shape.radius.y) * std::sqrt(c.planeShare), surface.height(), yFirst,
            yLast);
  Rgba8* texels = surface.MutableTexels();
  const int w = surface.width();
  const double rx = shape.radius.x;
  IntRect changed;
  switch (brush.blend) {
    case PaintBlend::AlphaBlend: changed = PaintRows<PaintBlend::AlphaBlend>(texels, w, yFirst, yLast, rx, c); break;
    case PaintBlend::Replace: changed = PaintRows<PaintBlend::Replace>(texels, w, yFirst, yLast, rx, c); break;
    case PaintBlend::Multiply: changed = PaintRows<PaintBlend::Multiply>(texels, w, yFirst, yLast, rx, c); break;
    case PaintBlend::Erase: changed = PaintRows<PaintBlend::Erase>(texels, w, yFirst, yLast, rx, c); break;
  }
  surface.MarkChanged(changed);
  return changed;
}

}  // namespace Platform
