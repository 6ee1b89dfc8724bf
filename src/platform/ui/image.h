#pragma once
// An image: a sprite (a texture name the renderer resolves; empty = a plain colour quad)
// stretched over the element's rect, optionally filled.
//
// With type Filled, fillAmount (0..1) shows part of it: Horizontal from the left (origin 0)
// or right (1), Vertical from the bottom (0) or top (1), Radial360 a pie from the bottom (0),
// right (1), top (2) or left (3), clockwise or not. Other types ignore fillAmount; a bar
// that should shrink must be Filled.

#include <string>

#include "platform/ui/graphic.h"

namespace Platform::UI {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

}  // namespace Platform::UI
