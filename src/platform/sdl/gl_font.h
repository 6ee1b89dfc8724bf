#pragma once
// A font rasterised once by FreeType into one GL texture atlas (single channel coverage),
// drawn at any size by scaling its quads. Covers Basic Latin, Latin-1 and Cyrillic, which
// the game's texts use; other code points draw as '?'.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace Platform {

struct GlyphQuad {
  glm::vec2 min, max;      // screen pixels
  glm::vec2 uvMin, uvMax;  // atlas coordinates
};

class GlFont {
 public:
  ~GlFont();
  // False with one log line naming the file when it is missing or not a font.
  bool Load(const std::filesystem::path& ttf, int bakeSize = 48);
  bool loaded() const { return _texture != 0; }
  GLuint texture() const { return _texture; }

  // Width of one line of UTF-8 text at a pixel size.
  float Measure(std::string_view utf8, float size) const;
  float LineHeight(float size) const { return _lineHeight * size / static_cast<float>(_bakeSize); }
  float Ascent(float size) const { return _ascent * size / static_cast<float>(_bakeSize); }
  // Quads of one line whose baseline starts at `origin` (pixels, y up).
  void Layout(std::string_view utf8, float size, glm::vec2 origin, std::vector<GlyphQuad>& out) const;

  static std::vector<uint32_t> DecodeUtf8(std::string_view text);

 private:
  struct Glyph {
    glm::vec2 uvMin, uvMax;
    glm::vec2 size;     // bitmap size in baked pixels
    glm::vec2 bearing;  // left, top
    float advance = 0;
  };
  const Glyph* Find(uint32_t codepoint) const;

  GLuint _texture = 0;
  int _bakeSize = 48;
  float _lineHeight = 0, _ascent = 0;
  std::unordered_map<uint32_t, Glyph> _glyphs;
};

}  // namespace Platform
