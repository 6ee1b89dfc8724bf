/*
 * Turns text with inline tags into a flat list of code points, each with its colour, and back into
 * plain UTF-8. ParseRichText walks the bytes once: at a '<' it lets ReadTag consume a known tag,
 * which may push or pop the colour stack; otherwise it decodes one code point and gives it the
 * colour on top. RichTextShown runs the same parse and drops the colours, so both agree on which
 * characters appear.
 */
#include "platform/render/rich_text.h"

namespace Platform {

// The caller must keep i below s.size(), as the lead byte is read unchecked. i moves by at least
// one byte, so a loop over the text ends. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9 and move i
// by two.
uint32_t NextGlyphCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3Fu); };
  uint32_t cp = '?';
  size_t len = 1;
  if (c < 0x80) cp = c;
  else if ((c >> 5) == 0x6 && i + 1 < s.size()) cp = ((c & 0x1Fu) << 6) | cont(1), len = 2;
  else if ((c >> 4) == 0xE && i + 2 < s.size()) cp = ((c & 0x0Fu) << 12) | (cont(1) << 6) | cont(2), len = 3;
  else if ((c >> 3) == 0x1E && i + 3 < s.size())
    cp = ((c & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3), len = 4;
  i += len;
  return cp;
}

void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

struct NamedColour {
  const char* name;
  glm::vec4 colour;
};
constexpr NamedColour kNamedColours[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},      {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},     {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColourValue(std::string_view v, glm::vec4& out) {
  if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    glm::vec4 c(1.0f);
    // k counts the digit pairs after '#': three for 7 characters, four for 9. With three, alpha
    // keeps the 1 set above. The pair "80" gives 128 / 255, about 0.5.
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
      int hi = HexDigit(v[1 + k * 2]), lo = HexDigit(v[2 + k * 2]);
      if (hi < 0 || lo < 0) return false;
      c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = c;
    return true;
  }
  for (const NamedColour& n : kNamedColours)
    if (v == n.name) {
      out = n.colour;
      return true;
    }
  return false;
}

// The length of the known tag at the start of `rest` (which begins with '<'), or 0. A colour
// tag pushes its colour; a closing colour tag pops one.
size_t ReadTag(std::string_view rest, std::vector<glm::vec4>& colours) {
  size_t close = rest.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view tag = rest.substr(1, close - 1);
  if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size=")) return close + 1;
  if (tag == "/color") {
    // The bottom entry is the component's own colour and stays, so a surplus closing tag changes
    // nothing and colours.back() remains valid for the glyphs that follow. The tag itself is still
    // consumed.
    if (colours.size() > 1) colours.pop_back();
    return close + 1;
  }
  if (tag.starts_with("color=")) {
    glm::vec4 c;
    // An unreadable colour leaves the stack alone and returns 0, so the caller draws the tag as
    // ordinary characters.
    if (!ParseColourValue(tag.substr(6), c)) return 0;
    colours.push_back(c);
    return close + 1;
  }
  return 0;
}

}  // namespace

void ParseRichText(std::string_view text, bool richText, const glm::vec4& colour, std::vector<StyledGlyph>& out) {
  out.clear();
  // The colour stack's bottom is the component's colour. It is kept between calls, so it
  // grows once and parsing allocates nothing afterwards.
  thread_local std::vector<glm::vec4> colours;
  // Resets the stack to one entry, which also drops colours left over from tags the previous text
  // never closed.
  colours.assign(1, colour);
  for (size_t i = 0; i < text.size();) {
    if (richText && text[i] == '<') {
      if (size_t len = ReadTag(text.substr(i), colours)) {
        i += len;
        continue;
      }
    }
    uint32_t cp = NextGlyphCodepoint(text, i);
    if (cp == '\r') continue;
    // A tag's colour replaces the component's, as alpha does.
    out.push_back({cp, colours.back()});
  }
}

std::string RichTextShown(std::string_view text, bool richText) {
  std::vector<StyledGlyph> glyphs;
  ParseRichText(text, richText, glm::vec4(1.0f), glyphs);
  std::string out;
  for (const StyledGlyph& g : glyphs) AppendUtf8(g.codepoint, out);
  return out;
}

}  // namespace Platform
