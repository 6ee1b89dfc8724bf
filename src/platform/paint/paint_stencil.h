#pragma once
// Masks that decide where paint passes. A MaskImage is a greyscale image (0 blocks, 255 lets
// everything through); a PaintStencil places one on a surface in UV space, so it can be moved,
// scaled and turned (the painter's pattern follows the finger) and can be of any size: it is
// sampled, never required to match the surface's texel grid.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/field_codec.h"

#include "platform/paint/paint_surface.h"

namespace Platform {

enum class MaskChannel : int { Alpha, Luminance, Red };

class MaskImage {
 public:
  MaskImage() = default;
  MaskImage(int width, int height, uint8_t fill = 255);
  // One channel of an RGBA image (for instance the alpha of a face picture).
  static MaskImage FromRgba(const RgbaImage& image, MaskChannel channel = MaskChannel::Alpha);

  int width() const { return _width; }
  int height() const { return _height; }
  bool Empty() const { return _values.empty(); }
  uint8_t At(int x, int y) const { return _values[static_cast<size_t>(y) * _width + x]; }
  void Set(int x, int y, uint8_t v) { _values[static_cast<size_t>(y) * _width + x] = v; }
  // Fills the texels whose centres lie in [uv0, uv1) of the image's UV space.
  void FillRect(glm::vec2 uv0, glm::vec2 uv1, uint8_t v);

  // Bilinear between texel centres (clamped at the border inside the image); 0 outside [0,1]².
  // Rows follow the surface convention: row 0 at v = 0.
  float Sample(glm::vec2 uv) const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _values;
};

// A mask image laid on a surface. Surface UV maps to mask UV through an affine map; the mask
// covers mask UV [0,1]². Outside it the mask reads 0 (paint is held back), so a stencil both
// shapes and confines the paint; `inverted` flips both (1 - value).
struct PaintStencil {
  std::shared_ptr<const MaskImage> image;  // none: a solid rectangle (1 inside, 0 outside)
  glm::mat3 surfaceToMask{1.0f};           // homogeneous 2D: maskUv = (M * (uv, 1)).xy
  bool inverted = false;
  bool degenerate = false;                 // the placement has no area: holds everything back

  // The mask's centre and full size in surface UV, turned by `degrees` (counter-clockwise from
  // +u toward +v).
  static PaintStencil Placed(std::shared_ptr<const MaskImage> image, glm::vec2 centreUv, glm::vec2 sizeUv,
                             float degrees = 0.0f, bool inverted = false);
  // The mask's UV square spans centre ± axisU/2 ± axisV/2 in surface UV.
  static PaintStencil FromAxes(std::shared_ptr<const MaskImage> image, glm::vec2 centreUv, glm::vec2 axisU,
                               glm::vec2 axisV, bool inverted = false);

  glm::vec2 MaskUv(glm::vec2 surfaceUv) const { return glm::vec2(surfaceToMask * glm::vec3(surfaceUv, 1.0f)); }
  // How much paint passes at this point of the surface, 0..1.
  float Value(glm::vec2 surfaceUv) const;
  // The value at a mask UV already mapped (brushes step mask UV along a row).
  float ValueAtMaskUv(glm::vec2 maskUv) const;
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::MaskChannel, {{Platform::MaskChannel::Alpha, "Alpha"},
                                            {Platform::MaskChannel::Luminance, "Luminance"},
                                            {Platform::MaskChannel::Red, "Red"}});
