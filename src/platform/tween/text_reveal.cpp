/*
 * Builds the text shown part way through a text tween by cutting both strings into units, then
 * joining a prefix of the target to a filler. Only visible units count toward progress; tags ride
 * along free. The filler is either random picks from a scramble set or the start text past the
 * same number of visible units. Nothing is kept between calls except the state of the caller's
 * random generator.
 */
#include "platform/tween/text_reveal.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace Platform {

namespace {

// One unit of text: a code point, or a whole markup tag.
struct Unit {
  // A view into the string that was split, which must outlive the unit.
  std::string_view text;
  bool tag = false;
};

size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte stands alone rather than swallowing its neighbours
}

std::vector<Unit> SplitUnits(std::string_view s, bool richText) {
  std::vector<Unit> units;
  size_t i = 0;
  while (i < s.size()) {
    if (richText && s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t reopen = s.find('<', i + 1);
      // A '<' opens a tag only if a '>' comes before the next '<': in "1 < 2 <b>" the first one is
      // plain text.
      if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
        units.push_back({s.substr(i, close - i + 1), true});
        i = close + 1;
        continue;
      }
    }
    // A sequence cut off at the end of the string is clamped to the bytes left.
    size_t n = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
    units.push_back({s.substr(i, n), false});
    i += n;
  }
  return units;
}

// For Custom the view points into `options`, so it is valid only while they live.
std::string_view ScrambleSet(const TextTweenOptions& options) {
  switch (options.scramble) {
    case ScrambleMode::All: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    case ScrambleMode::Uppercase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    case ScrambleMode::Lowercase: return "abcdefghijklmnopqrstuvwxyz";
    case ScrambleMode::Numerals: return "0123456789";
    case ScrambleMode::Custom: return options.scrambleChars;
    case ScrambleMode::None: break;
  }
  return {};
}

}  // namespace

std::string RevealText(const std::string& start, const std::string& end, float progress,
                       const TextTweenOptions& options, RandomGenerator& random) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  if (progress >= 1.0f) return end;

  std::vector<Unit> target = SplitUnits(end, options.richText);
  size_t visible = static_cast<size_t>(std::count_if(target.begin(), target.end(), [](const Unit& u) { return !u.tag; }));
  // The small addend keeps a product that rounds just below a whole number from losing a unit.
  // With 5 visible units, progress 0.5 gives 2.5 and reveals 2.
  size_t revealed = std::min(visible, static_cast<size_t>(std::floor(progress * static_cast<float>(visible) + 1e-4f)));

  std::string out;
  out.reserve(end.size() + start.size());
  size_t shown = 0;
  for (const Unit& u : target) {
    // Stopping at the next visible unit, not at the count, lets tags directly after the last
    // revealed character through, and leading tags even at progress 0.
    if (!u.tag && shown == revealed) break;
    out.append(u.text);
    if (!u.tag) ++shown;
  }

  size_t remaining = visible - revealed;
  if (options.scramble != ScrambleMode::None) {
    std::vector<Unit> set = SplitUnits(ScrambleSet(options), false);
    // An empty custom set leaves nothing to draw from, so only the revealed part is shown.
    if (set.empty()) return out;
    for (size_t i = 0; i < remaining; ++i)
      out.append(set[static_cast<size_t>(random.Range(0, static_cast<int>(set.size())))].text);
    return out;
  }

  // The start text shows through past the revealed part, unit for unit.
  std::vector<Unit> from = SplitUnits(start, options.richText);
  // Start "abcd" and end "XY" at 0.5 reveal one unit and give "Xbcd"; a start with no units left
  // adds nothing.
  size_t skipped = 0;
  for (const Unit& u : from) {
    if (skipped < revealed) {
      if (!u.tag) ++skipped;
      continue;
    }
    out.append(u.text);
  }
  return out;
}

}  // namespace Platform
