#pragma once
// The rich-text tags of 3D texts, read without a font: which characters a TextMesh shows and
// in which colour. The renderer lays these glyphs out; the headless frame record reports the
// same characters as the text the player reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

// A glyph of rich text with the colour it is drawn in; '\n' breaks lines.
struct StyledGlyph {
  uint32_t codepoint;
  glm::vec4 color;
};
// Reads <b>, <i>, <size=..>, <color=#RRGGBB[AA]> and <color=name> (with their closing tags)
// out of the text: colour tags change the colour of what they enclose, the others are
// dropped. A '<' that starts no known tag is drawn. Without rich text every character is
// drawn in `colour`. '\r' is never drawn.
void ParseRichText(std::string_view text, bool richText, const glm::vec4& colour, std::vector<StyledGlyph>& out);

// The characters a rich text shows, tags read out, as UTF-8.
std::string RichTextShown(std::string_view text, bool richText);

// Decodes one UTF-8 code point at `i` and advances `i`; a malformed lead byte, or one cut off
// by the end of the text, reads as '?' (what the font draws for what it lacks).
uint32_t NextGlyphCodepoint(std::string_view text, size_t& i);
void AppendUtf8(uint32_t codepoint, std::string& out);

}  // namespace Platform
