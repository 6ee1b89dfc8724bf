#pragma once
// The text a text tween shows part way through: the target text revealed from the left, the
// rest either the start text's remainder or, when scrambling, random characters from a set.
// Characters are UTF-8 code points. With rich text, a markup tag ("<b>", "<color=#f00>") is
// one unit that costs no reveal time and is copied whole as soon as the reveal reaches it.

#include <string>

#include "platform/random.h"

namespace Platform {

enum class ScrambleMode : int {
  None,       // no scrambling: unrevealed characters come from the start text
  All,        // A-Z, a-z and 0-9: "random letters and digits"
  Uppercase,  // A-Z
  Lowercase,  // a-z
  Numerals,   // 0-9
  Custom,     // the characters of TextTweenOptions::scrambleChars
};

struct TextTweenOptions {
  bool richText = true;             // markup tags are copied whole, never split or scrambled
  ScrambleMode scramble = ScrambleMode::None;
  std::string scrambleChars{};      // for ScrambleMode::Custom (UTF-8)
};

// The text at `progress` (eased, clamped to [0, 1]); progress 1 gives `end` exactly. Draws
// one number from `random` per scrambled character.
std::string RevealText(const std::string& start, const std::string& end, float progress,
                       const TextTweenOptions& options, RandomGenerator& random);

}  // namespace Platform
