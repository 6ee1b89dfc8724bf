#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween/tweens.h"

namespace Platform {
namespace {

const std::string kEpitaph = "Here lies Ada, 1815-1852";
const std::string kAlphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Every frame's text of a scrambled one-second tween on an engine with that seed.
std::vector<std::string> ScrambleRun(uint64_t seed) {
  Engine engine(seed);
  std::string shown = "";
  std::vector<std::string> frames;
  Tweens::Text([&] { return shown; }, [&](const std::string& s) { shown = s; }, kEpitaph, 1.0f,
               {.scramble = ScrambleMode::All})
      .SetEase(Ease::Linear);
  for (int i = 0; i < 12; ++i) {
    engine.Tick(0.1);
    frames.push_back(shown);
  }
  return frames;
}

TEST(TextTweenTest, ScrambleIsRepeatableForASeedAndEndsOnTheExactText) {
  std::vector<std::string> a = ScrambleRun(42), b = ScrambleRun(42), c = ScrambleRun(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c) << "another seed scrambles differently";
  EXPECT_EQ(a.back(), kEpitaph);
  EXPECT_EQ(a[9], kEpitaph) << "complete on the tenth frame";

  // Part way: the revealed prefix is the target's, the rest are scramble characters.
  const std::string& half = a[4];  // progress 0.5
  ASSERT_EQ(half.size(), kEpitaph.size());
  EXPECT_EQ(half.substr(0, 12), kEpitaph.substr(0, 12));
  for (size_t i = 12; i < half.size(); ++i)
    EXPECT_NE(kAlphanumeric.find(half[i]), std::string::npos) << "'" << half[i] << "' at " << i;
  EXPECT_NE(half.substr(12), kEpitaph.substr(12));
}

struct RevealCase {
  std::string start, end;
  float progress;
  TextTweenOptions options;
  std::string expected;
};

TEST(TextTweenTest, RevealKeepsTagsWholeCountsCodePointsAndShowsTheStartThrough) {
  RandomGenerator random(7);
  const RevealCase cases[] = {
      {"", "<b>Ada</b> lies", 0.25f, {}, "<b>Ad"},               // 8 visible letters: 2 shown; the tag is free
      {"", "<b>Ada</b> lies", 0.5f, {}, "<b>Ada</b> "},          // 4 shown, the closing tag copied as reached
      {"", "<b>Ada</b>", 0.99f, {}, "<b>Ad"},
      {"", "<b>Ada</b>", 1.0f, {}, "<b>Ada</b>"},
      {"", "<b>Ada</b>", 0.4f, {.richText = false}, "<b>A"},     // plain: the tag is just characters
      {"xxxxxx", "abcdef", 0.5f, {}, "abcxxx"},                  // no scramble: the start text shows through
      {"", "\xC3\xA9t\xC3\xA9", 0.67f, {}, "\xC3\xA9t"},         // "été": whole code points
      {"", "abcd", 0.5f, {.scramble = ScrambleMode::Custom, .scrambleChars = "\xE2\x80\xA2"},
       "ab\xE2\x80\xA2\xE2\x80\xA2"},                            // custom multi-byte scramble character
      {"", "abcd", 0.5f, {.scramble = ScrambleMode::Numerals}, ""},  // checked below
  };
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.end + " @ " + std::to_string(c.progress));
    std::string got = RevealText(c.start, c.end, c.progress, c.options, random);
    if (c.options.scramble == ScrambleMode::Numerals) {
      ASSERT_EQ(got.size(), 4u);
      EXPECT_EQ(got.substr(0, 2), "ab");
      EXPECT_TRUE(isdigit(got[2]) && isdigit(got[3])) << got;
    } else {
      EXPECT_EQ(got, c.expected);
    }
  }
}

}  // namespace
}  // namespace Platform
