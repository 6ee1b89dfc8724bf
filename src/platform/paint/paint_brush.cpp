#include "platform/paint/paint_brush.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(glm::vec4 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

uint8_t Byte(float v) {
  if (v <= 0.0f) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(v + 0.5f);
}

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
  const float hardness = std::clamp(brush.hardness, 0.0f, 1.0f);
  const glm::vec4 colour = glm::clamp(brush.color, 0.0f, 1.0f) * 255.0f;
  const float alpha = colour.w / 255.0f;

  const int w = surface.width(), h = surface.height();
  const float rx = shape.radius.x, ry = shape.radius.y;
  const float planeShare = 1.0f - depth * depth;  // (radius of the cut / radius)²

  int yFirst, yLast;
  TexelSpan(shape.centre.y, static_cast<double>(ry) * std::sqrt(planeShare), h, yFirst, yLast);

  Rgba8* texels = surface.MutableTexels();
  IntRect changed{w, h, 0, 0};
  bool any = false;
  const float invW = 1.0f / static_cast<float>(w), invH = 1.0f / static_cast<float>(h);

  for (int y = yFirst; y < yLast; ++y) {
    const float dy = (static_cast<float>(y) + 0.5f - shape.centre.y) / ry;
    const float rowShare = planeShare - dy * dy;
    if (rowShare <= 0.0f) continue;
    int xFirst, xLast;
    TexelSpan(shape.centre.x, static_cast<double>(rx) * std::sqrt(rowShare), w, xFirst, xLast);
    const float q0 = depth * depth + dy * dy;
    const float v = (static_cast<float>(y) + 0.5f) * invH;
    Rgba8* row = texels + surface.Index(0, y);
    for (int x = xFirst; x < xLast; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - shape.centre.x) / rx;
      const float q = q0 + dx * dx;
      if (q >= 1.0f) continue;
      float k = strength * BrushFalloff(std::sqrt(q), hardness);
      for (const PaintStencil& s : stencils) {
        if (k <= 0.0f) break;
        k *= s.Value({(static_cast<float>(x) + 0.5f) * invW, v});
      }
      if (k <= 0.0f) continue;

      Rgba8& t = row[x];
      const Rgba8 before = t;
      switch (brush.blend) {
        case PaintBlend::AlphaBlend: {
          const float a = k * alpha;
          t.r = Byte(t.r + (colour.x - t.r) * a);
          t.g = Byte(t.g + (colour.y - t.g) * a);
          t.b = Byte(t.b + (colour.z - t.b) * a);
          t.a = Byte(t.a + (255.0f - t.a) * a);
          break;
        }
        case PaintBlend::Replace:
          t.r = Byte(t.r + (colour.x - t.r) * k);
          t.g = Byte(t.g + (colour.y - t.g) * k);
          t.b = Byte(t.b + (colour.z - t.b) * k);
          t.a = Byte(t.a + (colour.w - t.a) * k);
          break;
        case PaintBlend::Multiply: {
          const float m = k * alpha;
          t.r = Byte(t.r * (1.0f - m + m * colour.x / 255.0f));
          t.g = Byte(t.g * (1.0f - m + m * colour.y / 255.0f));
          t.b = Byte(t.b * (1.0f - m + m * colour.z / 255.0f));
          break;
        }
        case PaintBlend::Erase:
          t.a = Byte(t.a - 255.0f * k * alpha);
          break;
      }
      if (t == before) continue;
      any = true;
      changed.x0 = std::min(changed.x0, x);
      changed.x1 = std::max(changed.x1, x + 1);
      changed.y0 = std::min(changed.y0, y);
      changed.y1 = std::max(changed.y1, y + 1);
    }
  }
  if (!any) return {};
  surface.MarkChanged(changed);
  return changed;
}

}  // namespace Platform
