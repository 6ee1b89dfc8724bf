#pragma once
// A font rasterised once by FreeType into one GL texture atlas (single channel coverage),
// drawn at any size by scaling its quads. Covers Basic Latin, Latin-1 and Cyrillic, which
// the game's texts use; other code points draw as '?'.
//
// The atlas also holds a small block of full coverage (whiteUv()): a plain-colour UI quad
// samples it, so plain images and text share one texture and one draw call.
//
// Metrics (advances, line height, ascent) are kept apart from the GL texture in a
// FontMetricsTable, shared with the UI's text layout (GlFontMetrics): the lines the UI hands
// the renderer are measured with the very glyphs it draws.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/ui/font_metrics.h"

namespace Platform {

struct GlyphQuad {
  glm::vec2 min, max;      // screen pixels
  glm::vec2 uvMin, uvMax;  // atlas coordinates
};

// What layout needs of a font, in pixels of its bake size.
struct FontMetricsTable {
  int bakeSize = 48;
  float lineHeight = 0;
  float ascent = 0;
  float fallbackAdvance = 0;  // of '?', which unknown code points draw as
  std::unordered_map<uint32_t, float> advances;

  float Advance(uint32_t codepoint) const {
    auto it = advances.find(codepoint);
    return it == advances.end() ? fallbackAdvance : it->second;
  }
};

// The UI's text metrics from a loaded font; every font name measures with it.
class GlFontMetrics : public UI::FontMetrics {
 public:
  explicit GlFontMetrics(std::shared_ptr<const FontMetricsTable> table) : _table(std::move(table)) {}
  float Advance(const std::string& font, uint32_t codepoint, float pixelSize) const override;
  float LineHeight(const std::string& font, float pixelSize) const override;
  float Ascent(const std::string& font, float pixelSize) const override;

 private:
  std::shared_ptr<const FontMetricsTable> _table;
};

class GlFont {
 public:
  struct Glyph {
    glm::vec2 uvMin, uvMax;
    glm::vec2 size;     // bitmap size in baked pixels
    glm::vec2 bearing;  // left, top
    float advance = 0;
  };

  GlFont() = default;
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  // False with one log line naming the file when it is missing or not a font.
  bool Load(const std::filesystem::path& ttf, int bakeSize = 48);
  bool loaded() const { return _texture != 0; }
  GLuint texture() const { return _texture; }
  int bakeSize() const { return _bakeSize; }
  // The centre of the full-coverage block.
  glm::vec2 whiteUv() const { return _whiteUv; }
  const std::shared_ptr<const FontMetricsTable>& metrics() const { return _metrics; }

  // Width of one line of UTF-8 text at a pixel size.
  float Measure(std::string_view utf8, float size) const;
  float LineHeight(float size) const { return _lineHeight * size / static_cast<float>(_bakeSize); }
  float Ascent(float size) const { return _ascent * size / static_cast<float>(_bakeSize); }
  // Quads of one line whose baseline starts at `origin` (pixels, y up). Appends; never
  // allocates beyond growing `out`.
  void Layout(std::string_view utf8, float size, glm::vec2 origin, std::vector<GlyphQuad>& out) const;
  // The glyph of a code point, '?' for one the atlas lacks, null when not even that exists.
  const Glyph* Find(uint32_t codepoint) const;

  static std::vector<uint32_t> DecodeUtf8(std::string_view text);
  // Decodes one code point at `i` and advances `i`; a malformed lead byte reads as '?'.
  static uint32_t NextCodepoint(std::string_view text, size_t& i);

 private:
  GLuint _texture = 0;
  int _bakeSize = 48;
  float _lineHeight = 0, _ascent = 0;
  glm::vec2 _whiteUv{0.0f};
  std::unordered_map<uint32_t, Glyph> _glyphs;
  std::shared_ptr<const FontMetricsTable> _metrics;
};

}  // namespace Platform
