#pragma once
// A text label laid out in the element's rect. fontSize is in canvas units (it scales with
// the canvas like everything else). With resizeTextForBestFit the largest whole size from
// resizeTextMinSize to resizeTextMaxSize that fits the rect is used. Lines wrap at spaces
// (or anywhere inside a word longer than the line) when horizontalOverflow is Wrap, and
// break at "\n" always. verticalOverflow Truncate drops the lines that do not fit; the
// default, Overflow, keeps them (so an estimate of the glyph metrics that runs a little
// large never makes a label vanish).
//
// Text is not a raycast target by default: labels on buttons would otherwise need to be
// switched off one by one, and the button's own image takes the press anyway.

#include <string>

#include "platform/ui/graphic.h"

namespace Platform::UI {

enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::string font;  // a font name the renderer resolves; empty = the default font
  int fontSize = 40;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

}  // namespace Platform::UI
