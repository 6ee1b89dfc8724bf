/*
 * Renders a fixed set of characters with FreeType into one texture at a single bake size, then
 * measures and lays out text by scaling those glyphs. Load must run first and builds the glyph
 * map, the texture and a metrics table; Measure and Layout walk the UTF-8 text through
 * NextCodepoint and Find. GlFontMetrics does the same scaling from a metrics table, without the
 * texture. Load and the destructor make OpenGL calls, so they need a current context.
 */
#include "platform/sdl/gl_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/log.h"
#include "platform/render/rich_text.h"

namespace Platform {

GlFont::~GlFont() {
  if (_texture) glDeleteTextures(1, &_texture);
}

uint32_t GlFont::NextCodepoint(std::string_view s, size_t& i) { return NextGlyphCodepoint(s, i); }

std::vector<uint32_t> GlFont::DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) out.push_back(NextCodepoint(s, i));
  return out;
}

// The font name is ignored: one table answers for all names. An advance of 20 baked at 48 gives 10
// at pixel size 24.
float GlFontMetrics::Advance(const std::string&, uint32_t codepoint, float pixelSize) const {
  return _table->Advance(codepoint) * pixelSize / static_cast<float>(_table->bakeSize);
}

float GlFontMetrics::LineHeight(const std::string&, float pixelSize) const {
  return _table->lineHeight * pixelSize / static_cast<float>(_table->bakeSize);
}

float GlFontMetrics::Ascent(const std::string&, float pixelSize) const {
  return _table->ascent * pixelSize / static_cast<float>(_table->bakeSize);
}

bool GlFont::Load(const std::filesystem::path& ttf, int bakeSize) {
  if (_texture) glDeleteTextures(1, &_texture);
  _texture = 0;
  // After a failed load the font has no glyphs, so Measure returns 0 and Layout adds no quads.
  _glyphs.clear();
  _metrics.reset();
  _bakeSize = bakeSize;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) {
    Log::Error("font: FreeType could not start");
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, ttf.string().c_str(), 0, &face)) {
    Log::Error("font: " + ttf.string() + " is missing or not a font; texts will not be drawn");
    FT_Done_FreeType(library);
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(bakeSize));
  // FreeType gives these metrics in 1/64 pixel, so 3584 means 56 pixels.
  _lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  _ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;

  std::vector<uint32_t> codepoints;
  // This range holds '?', the fallback of Find, and comes first so that a full atlas cannot push
  // it out.
  for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
  for (uint32_t c = 0x400; c < 0x460; ++c) codepoints.push_back(c);
  for (uint32_t c : {0x2014u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu}) codepoints.push_back(c);

  const int atlas = 1024;
  std::vector<unsigned char> pixels(static_cast<size_t>(atlas) * atlas, 0);
  // The full-coverage block: 4 x 4 texels, sampled at its centre so bilinear filtering
  // never reaches the empty border around it.
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 5; ++x) pixels[static_cast<size_t>(y) * atlas + x] = 255;
  // The block covers texels 1 to 4, from edge 1 to edge 5, so its centre lies at 3.
  _whiteUv = glm::vec2(3.0f) / static_cast<float>(atlas);
  // The pen starts right of the block, in the same row, and rowHeight 4 keeps the next row below
  // it.
  int penX = 6, penY = 1, rowHeight = 4;
  for (uint32_t cp : codepoints) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = face->glyph;
    int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    // Glyphs fill rows from left to right with one empty texel between them, so filtering does not
    // pick up a neighbour. At penX 1003 a glyph 20 wide reaches 1024 and starts a new row.
    if (penX + w + 1 >= atlas) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    if (penY + h + 1 >= atlas) break;  // atlas full: the rest draw as '?'
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>(penY + y) * atlas + penX + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    Glyph glyph;
    glyph.uvMin = glm::vec2(penX, penY) / static_cast<float>(atlas);
    glyph.uvMax = glm::vec2(penX + w, penY + h) / static_cast<float>(atlas);
    glyph.size = glm::vec2(w, h);
    // Distances from the pen position on the baseline: right to the bitmap's left edge and up to
    // its top row.
    glyph.bearing = glm::vec2(g->bitmap_left, g->bitmap_top);
    glyph.advance = static_cast<float>(g->advance.x) / 64.0f;
    _glyphs[cp] = glyph;
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  auto table = std::make_shared<FontMetricsTable>();
  table->bakeSize = bakeSize;
  table->lineHeight = _lineHeight;
  table->ascent = _ascent;
  for (const auto& [cp, glyph] : _glyphs) table->advances.emplace(cp, glyph.advance);
  // Has to follow the loop above, which fills in the advance of '?' that is looked up here.
  table->fallbackAdvance = table->Advance('?');
  _metrics = std::move(table);

  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Rows of pixels are packed one byte per texel without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas, atlas, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  // No mipmaps are uploaded, and the default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Null only when '?' is missing too; callers then skip the character without advancing.
const GlFont::Glyph* GlFont::Find(uint32_t cp) const {
  auto it = _glyphs.find(cp);
  if (it != _glyphs.end()) return &it->second;
  it = _glyphs.find('?');
  return it == _glyphs.end() ? nullptr : &it->second;
}

float GlFont::Measure(std::string_view utf8, float size) const {
  float scale = size / static_cast<float>(_bakeSize);
  float width = 0;
  for (size_t i = 0; i < utf8.size();)
    if (const Glyph* g = Find(NextCodepoint(utf8, i))) width += g->advance * scale;
  return width;
}

// Appends to out without clearing it. The origin is the left end of the baseline: at scale 0.5,
// with origin.y 100, bearing 36 and height 40, a quad spans y 98 to 118.
void GlFont::Layout(std::string_view utf8, float size, glm::vec2 origin, std::vector<GlyphQuad>& out) const {
  float scale = size / static_cast<float>(_bakeSize);
  float x = origin.x;
  for (size_t i = 0; i < utf8.size();) {
    const Glyph* g = Find(NextCodepoint(utf8, i));
    if (!g) continue;
    // A space has no bitmap and gets no quad, but its advance below still moves x.
    if (g->size.x > 0 && g->size.y > 0) {
      // Atlas rows run top-down from the glyph's top; screen y runs up.
      glm::vec2 topLeft(x + g->bearing.x * scale, origin.y + g->bearing.y * scale);
      GlyphQuad q;
      q.min = glm::vec2(topLeft.x, topLeft.y - g->size.y * scale);
      q.max = glm::vec2(topLeft.x + g->size.x * scale, topLeft.y);
      q.uvMin = glm::vec2(g->uvMin.x, g->uvMax.y);  // bottom of the bitmap
      q.uvMax = glm::vec2(g->uvMax.x, g->uvMin.y);
      out.push_back(q);
    }
    x += g->advance * scale;
  }
}

}  // namespace Platform
