#pragma once
// Breaks a text into positioned lines for a rect. Pure: the same inputs and metrics give the
// same lines, so the draw list and tests agree with what the renderer draws.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/font_metrics.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace Platform::UI {

struct TextLine {
  std::string text;    // UTF-8, without the break that ended it
  glm::vec2 origin;    // left end of the baseline, screen pixels
  float width = 0;     // advance of the whole line, pixels
};

struct TextLayoutInput {
  std::string text;
  std::string font;
  float pixelSize = 0;          // font size in pixels
  float lineSpacing = 1.0f;
  Rect rect;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = false;
};

struct TextLayout {
  float pixelSize = 0;
  std::vector<TextLine> lines;
  float height = 0;  // of the block of lines, pixels
  bool fits = true;  // every line within the rect (width when wrapping, and height)
};

TextLayout LayoutText(const TextLayoutInput& in, const FontMetrics& metrics);
// Best fit: the largest whole canvas-unit size in [minSize, maxSize] whose layout fits
// (pixelSize = size × unitScale); minSize when none does.
TextLayout LayoutTextBestFit(TextLayoutInput in, int minSize, int maxSize, float unitScale, const FontMetrics& metrics);

// Decodes one UTF-8 code point at `i` and advances `i`; a malformed byte reads as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace Platform::UI
