/*
 * Splits text at line breaks, wraps each paragraph by summed glyph advances, then places the lines
 * in the rect by alignment. LayoutRequest picks one layout at a fixed size or a search over sizes,
 * which runs LayoutText repeatedly and looks at its fits flag. TextLayoutCache sits in front of it
 * and keeps one result per owner; its caller must call EndFrame after asking for the labels in
 * use, since that is what drops the others.
 */
#include "platform/ui/text_layout.h"

#include <cmath>

namespace Platform::UI {

namespace {

constexpr float kSlack = 0.01f;  // pixels: rounding in a sum of advances never breaks a fit

// A line being built. The width is kept in step with the text by adding and subtracting advances,
// so the text is not measured again for each word.
struct Measured {
  std::string text;
  float width = 0;
};

float Width(const std::string& s, const TextLayoutInput& in, const FontMetrics& m) {
  float w = 0;
  for (size_t i = 0; i < s.size();) w += m.Advance(in.font, NextCodepoint(s, i), in.pixelSize);
  return w;
}

void TrimTrailingSpaces(Measured& line, const TextLayoutInput& in, const FontMetrics& m) {
  while (!line.text.empty() && line.text.back() == ' ') {
    line.text.pop_back();
    line.width -= m.Advance(in.font, ' ', in.pixelSize);
  }
}

// Greedy wrapping of one paragraph (no "\n" inside) to maxWidth.
void WrapParagraph(const std::string& para, const TextLayoutInput& in, const FontMetrics& m, float maxWidth,
                   std::vector<Measured>& out) {
  Measured line;
  auto emit = [&](bool trim) {
    if (trim) TrimTrailingSpaces(line, in, m);
    out.push_back(std::move(line));
    // The move leaves the old width behind and the string unspecified, so the next line needs an
    // explicit reset.
    line = {};
  };
  size_t i = 0;
  while (i < para.size()) {
    // A run of spaces, then a word.
    std::string spaces;
    while (i < para.size() && para[i] == ' ') spaces += para[i++];
    std::string word;
    size_t j = i;
    while (j < para.size() && para[j] != ' ') ++j;
    word = para.substr(i, j - i);
    i = j;

    float spacesW = Width(spaces, in, m);
    float wordW = Width(word, in, m);
    // With maxWidth 100, a line of 60, a space of 5 and a word of 40 make 105, so the word goes to
    // the next line. An empty line never breaks here, as that would only add a blank one.
    if (!line.text.empty() && line.width + spacesW + wordW > maxWidth + kSlack) {
      emit(true);
      spaces.clear();  // the break swallows the spaces before the word
      spacesW = 0;
    }
    line.text += spaces;
    line.width += spacesW;
    if (line.width + wordW <= maxWidth + kSlack) {
      line.text += word;
      line.width += wordW;
      continue;
    }
    // The word is longer than a whole line: break it where it overflows.
    for (size_t k = 0; k < word.size();) {
      size_t start = k;
      uint32_t cp = NextCodepoint(word, k);
      float adv = m.Advance(in.font, cp, in.pixelSize);
      // An empty line takes its glyph even when that glyph is too wide, so a very narrow rect gets
      // one glyph per line instead of blank lines.
      if (!line.text.empty() && line.width + adv > maxWidth + kSlack) emit(true);
      line.text.append(word, start, k - start);
      line.width += adv;
    }
  }
  // Runs for an empty paragraph too, which keeps blank lines: "a\n\nb" gives three lines.
  emit(true);
}

}  // namespace

// The lead byte gives the number of continuation bytes, and each of those adds six bits: C3 A9
// gives 3, then 3 * 64 + 41 = 233 (U+00E9). `i` must be below s.size(). It moves forward on every
// path, which is what ends the loops that call this.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  constexpr uint32_t kReplacement = 0xFFFD;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut off at the end of the string
    i = s.size();
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Stops at the byte that broke the sequence without consuming it, so a plain letter after a
      // damaged lead byte is still read.
      i += static_cast<size_t>(k);
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

TextLayout LayoutText(const TextLayoutInput& in, const FontMetrics& m) {
  TextLayout out;
  out.pixelSize = in.pixelSize;
  if (in.text.empty() || in.pixelSize <= 0) return out;

  const float maxWidth = in.rect.width();
  std::vector<Measured> lines;
  size_t start = 0;
  while (true) {
    size_t nl = in.text.find('\n', start);
    std::string para = in.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Drops the "\r" of a "\r\n" break, which would otherwise be measured and drawn as a glyph.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (in.wrap && maxWidth > 0) {
      WrapParagraph(para, in, m, maxWidth, lines);
    } else {
      lines.push_back({para, Width(para, in, m)});
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  const float lineHeight = m.LineHeight(in.font, in.pixelSize) * in.lineSpacing;
  const float ascent = m.Ascent(in.font, in.pixelSize);
  const float rectHeight = in.rect.height();
  size_t keep = lines.size();
  if (in.truncate && lineHeight > 0) {
    // Only whole lines count: a height of 100 with lines of 30 keeps 3, and the block is then 90
    // high. A rect shorter than one line keeps none.
    keep = static_cast<size_t>(std::max(0.0f, std::floor((rectHeight + kSlack) / lineHeight)));
    keep = std::min(keep, lines.size());
  }
  out.height = lineHeight * static_cast<float>(keep);
  // Counts all the lines, including those truncation drops, so best fit picks a smaller size
  // rather than accept lost text.
  out.fits = lineHeight * static_cast<float>(lines.size()) <= rectHeight + kSlack;
  for (const Measured& l : lines)
    if (l.width > maxWidth + kSlack) out.fits = false;

  // Relies on the order of TextAnchor, three columns to a row: LowerCenter is 7, so column 1 and
  // row 2.
  int column = static_cast<int>(in.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(in.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float top = row == 0 ? in.rect.max.y : row == 1 ? in.rect.center().y + out.height * 0.5f : in.rect.min.y + out.height;
  for (size_t i = 0; i < keep; ++i) {
    TextLine line;
    line.width = lines[i].width;
    float x = column == 0 ? in.rect.min.x : column == 1 ? in.rect.center().x - line.width * 0.5f : in.rect.max.x - line.width;
    // Screen y grows upwards here, so lines go down by subtraction. With top 200, line height 30
    // and ascent 24, the first baseline is at 176 and the second at 146.
    line.origin = {x, top - lineHeight * static_cast<float>(i) - ascent};
    line.text = std::move(lines[i].text);
    out.lines.push_back(std::move(line));
  }
  return out;
}

// A binary search, which counts on every size below a fitting one fitting too. For 10 to 40 it
// tries 25 first, then 33 if that fits or 17 if not.
TextLayout LayoutTextBestFit(TextLayoutInput in, int minSize, int maxSize, float unitScale, const FontMetrics& m) {
  if (maxSize < minSize) maxSize = minSize;
  int lo = minSize, hi = maxSize, best = minSize;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    in.pixelSize = static_cast<float>(mid) * unitScale;
    if (LayoutText(in, m).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // The last size tried may be one that did not fit, so the best one is laid out again.
  in.pixelSize = static_cast<float>(best) * unitScale;
  return LayoutText(in, m);
}

TextLayout LayoutRequest(const TextLayoutRequest& r, const FontMetrics& m) {
  TextLayoutInput in;
  in.text = r.text;
  in.font = r.font;
  in.lineSpacing = r.lineSpacing;
  in.rect = r.rect;
  in.alignment = r.alignment;
  in.wrap = r.wrap;
  in.truncate = r.truncate;
  if (r.bestFit) return LayoutTextBestFit(std::move(in), r.minSize, r.maxSize, r.unitScale, m);
  in.pixelSize = r.pixelSize;
  return LayoutText(in, m);
}

namespace {

bool SameRule(const TextLayoutRequest& a, const TextLayoutRequest& b) {
  if (a.lineSpacing != b.lineSpacing || a.rect != b.rect || a.alignment != b.alignment || a.wrap != b.wrap ||
      a.truncate != b.truncate || a.bestFit != b.bestFit)
    return false;
  // Only the size fields in use are compared: under best fit a changed pixelSize keeps the layout.
  // The strings are left to the caller.
  if (a.bestFit) return a.minSize == b.minSize && a.maxSize == b.maxSize && a.unitScale == b.unitScale;
  return a.pixelSize == b.pixelSize;
}

}  // namespace

const TextLayout& TextLayoutCache::Get(uint64_t owner, const TextLayoutRequest& request, const FontMetrics& metrics) {
  Entry& e = _entries[owner];
  e.used = true;
  const uint64_t generation = FontMetricsGeneration();
  if (e.metrics == &metrics && e.generation == generation && SameRule(e.request, request) && e.text == request.text &&
      e.font == request.font)
    return e.layout;
  e.text = request.text;
  e.font = request.font;
  e.request = request;
  // The copied views still point at the caller's strings, which may be gone by the next frame, so
  // they are turned to the entry's own copies. The returned reference lasts until this owner is
  // laid out again or dropped.
  e.request.text = e.text;
  e.request.font = e.font;
  e.metrics = &metrics;
  e.generation = generation;
  e.layout = LayoutRequest(request, metrics);
  ++_layouts;
  return e.layout;
}

void TextLayoutCache::EndFrame() {
  std::erase_if(_entries, [](auto& kv) { return !kv.second.used; });
  // Clears the marks only after the sweep; the other way round, every entry would be erased.
  for (auto& [owner, e] : _entries) e.used = false;
}

}  // namespace Platform::UI
