#pragma once
// Breaks a text into positioned lines for a rect. Pure: the same inputs and metrics give the
// same lines, so the draw list and tests agree with what the renderer draws.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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

// What a label asks to be laid out: the input (strings viewed, not copied) and its size rule.
struct TextLayoutRequest {
  std::string_view text;
  std::string_view font;
  float lineSpacing = 1.0f;
  Rect rect;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = false;
  float pixelSize = 0;      // without best fit
  bool bestFit = false;     // else LayoutTextBestFit over these:
  int minSize = 0, maxSize = 0;
  float unitScale = 1.0f;
};
// LayoutText or LayoutTextBestFit, as the request says.
TextLayout LayoutRequest(const TextLayoutRequest& request, const FontMetrics& metrics);

// Layouts kept between frames, one per owner (a label's id): the same request with the same
// metrics returns the kept layout without laying the text out again; any change to the text,
// font, size rule, spacing, rect, alignment, wrapping or truncation, or new metrics installed
// (FontMetricsGeneration), lays it out anew. Owners not asked for since the last EndFrame are
// dropped then, so destroyed labels do not pile up.
class TextLayoutCache {
 public:
  const TextLayout& Get(uint64_t owner, const TextLayoutRequest& request, const FontMetrics& metrics);
  void EndFrame();
  size_t size() const { return _entries.size(); }
  uint64_t layouts() const { return _layouts; }  // layouts computed since construction

 private:
  struct Entry {
    std::string text, font;
    TextLayoutRequest request;  // its views point into text and font above
    const FontMetrics* metrics = nullptr;
    uint64_t generation = 0;
    TextLayout layout;
    bool used = false;
  };
  std::unordered_map<uint64_t, Entry> _entries;
  uint64_t _layouts = 0;
};

// Decodes one UTF-8 code point at `i` and advances `i`; a malformed byte reads as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace Platform::UI
