/*
 * Holds greyscale masks and answers how much paint passes at a point of a surface. FromAxes
 * inverts the placement once, so each later lookup costs one matrix product: Value maps surface UV
 * to mask UV, and ValueAtMaskUv reads the image or, without one, tests a plain rectangle. Placed
 * only turns a centre, size and angle into the two axes that FromAxes takes.
 */
#include "platform/paint/paint_stencil.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Negative sides become 0 before the cast to size_t, which would turn them into a huge count. The
// sides are declared before _values, so it is sized from the clamped ones.
MaskImage::MaskImage(int width, int height, uint8_t fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _values(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill) {
  // Without this a 0 x 5 mask would hold no values yet report a height of 5.
  if (_values.empty()) _width = _height = 0;
}

MaskImage MaskImage::FromRgba(const RgbaImage& image, MaskChannel channel) {
  if (!image.Valid()) return {};
  MaskImage mask(image.width, image.height, 0);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba8& p = image.pixels[i];
    switch (channel) {
      case MaskChannel::Alpha: mask._values[i] = p.a; break;
      case MaskChannel::Red: mask._values[i] = p.r; break;
      case MaskChannel::Luminance:
        // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure
        // red gives 76.
        mask._values[i] = static_cast<uint8_t>((p.r * 299 + p.g * 587 + p.b * 114 + 500) / 1000);
        break;
    }
  }
  return mask;
}

void MaskImage::FillRect(glm::vec2 uv0, glm::vec2 uv1, uint8_t v) {
  for (int y = 0; y < _height; ++y) {
    float cv = (static_cast<float>(y) + 0.5f) / static_cast<float>(_height);
    // The half-open test lets rectangles that share an edge meet without overlap: in 4 rows, v
    // from 0 to 0.5 takes the centres 0.125 and 0.375 and leaves 0.625 to the next one.
    if (cv < uv0.y || cv >= uv1.y) continue;
    for (int x = 0; x < _width; ++x) {
      float cu = (static_cast<float>(x) + 0.5f) / static_cast<float>(_width);
      if (cu >= uv0.x && cu < uv1.x) Set(x, y, v);
    }
  }
}

float MaskImage::Sample(glm::vec2 uv) const {
  // Written so that NaN fails the range test and reads 0.
  if (_values.empty() || !(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) return 0.0f;
  // The half texel shift puts whole numbers on texel centres: at width 4, u = 0.5 gives 1.5,
  // halfway between texels 1 and 2.
  float fx = uv.x * static_cast<float>(_width) - 0.5f;
  float fy = uv.y * static_cast<float>(_height) - 0.5f;
  int x0 = static_cast<int>(std::floor(fx));
  int y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0);
  float ty = fy - static_cast<float>(y0);
  // At u = 0 the left neighbour is column -1; both clamp to column 0, so the border repeats its
  // outer texel.
  int xa = std::clamp(x0, 0, _width - 1), xb = std::clamp(x0 + 1, 0, _width - 1);
  int ya = std::clamp(y0, 0, _height - 1), yb = std::clamp(y0 + 1, 0, _height - 1);
  float top = At(xa, ya) + (At(xb, ya) - At(xa, ya)) * tx;
  float bottom = At(xa, yb) + (At(xb, yb) - At(xa, yb)) * tx;
  return (top + (bottom - top) * ty) / 255.0f;
}

PaintStencil PaintStencil::Placed(std::shared_ptr<const MaskImage> image, glm::vec2 centreUv, glm::vec2 sizeUv,
                                  float degrees, bool inverted) {
  float a = glm::radians(degrees);
  glm::vec2 u(std::cos(a), std::sin(a));
  // This is u turned by 90 degrees toward +v, so at 0 degrees the axes are (1, 0) and (0, 1).
  glm::vec2 v(-u.y, u.x);
  return FromAxes(std::move(image), centreUv, u * sizeUv.x, v * sizeUv.y, inverted);
}

PaintStencil PaintStencil::FromAxes(std::shared_ptr<const MaskImage> image, glm::vec2 centreUv, glm::vec2 axisU,
                                    glm::vec2 axisV, bool inverted) {
  PaintStencil s;
  s.image = std::move(image);
  s.inverted = inverted;
  // mask -> surface: uv = centre + (m.x - 0.5) axisU + (m.y - 0.5) axisV; invert it.
  glm::mat3 maskToSurface(glm::vec3(axisU, 0.0f), glm::vec3(axisV, 0.0f),
                          glm::vec3(centreUv - 0.5f * axisU - 0.5f * axisV, 1.0f));
  // The determinant is the signed area of the mask in surface UV: 0.5 by 0.2 gives 0.1. Near 0
  // there is no usable inverse. A mirrored placement is negative and still valid, hence the abs
  // below. A NaN or infinite axis shows up here as well, so only the centre needs its own test.
  float det = axisU.x * axisV.y - axisU.y * axisV.x;
  bool finite = std::isfinite(det) && std::isfinite(centreUv.x) && std::isfinite(centreUv.y);
  if (!finite || std::abs(det) < 1e-12f) {
    s.degenerate = true;
    return s;
  }
  s.surfaceToMask = glm::inverse(maskToSurface);
  return s;
}

float PaintStencil::ValueAtMaskUv(glm::vec2 m) const {
  float v;
  if (degenerate) v = 0.0f;
  else if (image) v = image->Sample(m);
  else v = (m.x >= 0.0f && m.x <= 1.0f && m.y >= 0.0f && m.y <= 1.0f) ? 1.0f : 0.0f;
  // Inverting last also flips the 0 read outside the mask, so paint passes there in full.
  return inverted ? 1.0f - v : v;
}

float PaintStencil::Value(glm::vec2 surfaceUv) const { return ValueAtMaskUv(MaskUv(surfaceUv)); }

}  // namespace Platform
