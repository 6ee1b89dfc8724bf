// The recording file: what a broken or mismatched line is told, and lines written by the
// recorder read back to the very same events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/input_recording.h"

namespace {

using namespace Yewfield::App::Replay;

// A complete, valid header that the tests below use whole or with one field altered. The raw
// pieces join into a single line with no line break at its end, so callers add their own.
const char* const kHeader =
    R"({"version":1,"data_hash":"fnv1a64:0123456789abcdef","seed":7,"frame_seconds":0.016666666666666666,)"
    R"("screen_width":540,"screen_height":960,"dpi":160.0,"wall_clock_start":"2026-01-01T09:00:00.000Z",)"
    R"("language":"English","scene":"preloader","sample":"","remote_configuration":null,)"
    R"("ads_auto_close":true,"fresh_profile":true})";

// Parses text from memory as if it were a file; the name given here is what the expected messages
// quote.
std::optional<Recording> Parse(const std::string& text, RecordingProblem* problem) {
  std::istringstream in(text);
  return ParseRecording(in, "run.jsonl", problem);
}

// The header with one field set to `value` (JSON text), or dropped (no value).
std::string HeaderWith(const std::string& field, const char* value) {
  // The ordered variant keeps the fields in their written order. A known field is changed in
  // place, while a new one such as "speed" goes to the end.
  nlohmann::ordered_json header = nlohmann::ordered_json::parse(kHeader);
  // The value is parsed as JSON, so a string needs its own quotes: "2" becomes a number and
  // "\"one\"" a string.
  if (value) header[field] = nlohmann::ordered_json::parse(value);
  else header.erase(field);
  return header.dump();
}

TEST(RecordingFormat, EachBrokenLineIsToldWithItsLineAndField) {
  const std::string h = std::string(kHeader) + "\n";
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "recording run.jsonl, line 1: the file is empty: a recording starts with its header line"},
      {"{\"version\":1,", "recording run.jsonl, line 1: not valid JSON"},
      {"[1,2]\n", "recording run.jsonl, line 1: not a JSON object"},
      {HeaderWith("version", "2") + "\n", "recording run.jsonl, line 1, field \"version\": format version 2 is not the one this program reads (1)"},
      {HeaderWith("version", nullptr) + "\n", "recording run.jsonl, line 1, field \"version\": missing"},
      {HeaderWith("seed", "\"one\"") + "\n", "recording run.jsonl, line 1, field \"seed\": expected a whole number of 0 or more, got \"one\""},
      {HeaderWith("data_hash", nullptr) + "\n", "recording run.jsonl, line 1, field \"data_hash\": missing"},
      {HeaderWith("frame_seconds", "0") + "\n", "recording run.jsonl, line 1, field \"frame_seconds\": must be above 0 and at most 1"},
      {HeaderWith("screen_width", "0") + "\n", "recording run.jsonl, line 1, field \"screen_width\": 0 is out of range (1 to 65536)"},
      {HeaderWith("wall_clock_start", "\"2026-02-30T09:00:00.000Z\"") + "\n", "recording run.jsonl, line 1, field \"wall_clock_start\": \"2026-02-30T09:00:00.000Z\" is not a valid UTC time"},
      {HeaderWith("wall_clock_start", "\"yesterday\"") + "\n", "recording run.jsonl, line 1, field \"wall_clock_start\": expected a UTC time such as \"2026-01-01T09:00:00.000Z\", got \"yesterday\""},
      {HeaderWith("language", "\"Klingon\"") + "\n", "recording run.jsonl, line 1, field \"language\": \"Klingon\" is not a known language"},
      {HeaderWith("remote_configuration", "{\"cohort\":3}") + "\n", "recording run.jsonl, line 1, field \"remote_configuration\": the value of \"cohort\" is not a string"},
      {HeaderWith("ads_auto_close", "1") + "\n", "recording run.jsonl, line 1, field \"ads_auto_close\": expected true or false, got 1"},
      {HeaderWith("speed", "2") + "\n", "recording run.jsonl, line 1, field \"speed\": unknown field in the header"},
      {h + "{\"frame\":3,\"kind\":\"down\",\"id\":0,\"x\":1,\"y\":2}\nnot json\n", "recording run.jsonl, line 3: not valid JSON"},
      {h + "{\"frame\":3,\"kind\":\"tap\",\"id\":0,\"x\":1,\"y\":2}\n", "recording run.jsonl, line 2, field \"kind\": unknown event kind \"tap\""},
      {h + "{\"kind\":\"down\",\"id\":0,\"x\":1,\"y\":2}\n", "recording run.jsonl, line 2, field \"frame\": missing"},
      {h + "{\"frame\":-1,\"kind\":\"down\",\"id\":0,\"x\":1,\"y\":2}\n", "recording run.jsonl, line 2, field \"frame\": -1 is out of range (0 to 2147483647)"},
      {h + "{\"frame\":2.5,\"kind\":\"down\",\"id\":0,\"x\":1,\"y\":2}\n", "recording run.jsonl, line 2, field \"frame\": expected a whole number, got 2.5"},
      {h + "{\"frame\":3,\"kind\":\"down\",\"id\":0,\"y\":2}\n", "recording run.jsonl, line 2, field \"x\": missing"},
      {h + "{\"frame\":3,\"kind\":\"move\",\"id\":0,\"x\":\"1\",\"y\":2}\n", "recording run.jsonl, line 2, field \"x\": expected a number, got \"1\""},
      {h + "{\"frame\":3,\"kind\":\"up\",\"id\":0,\"x\":1e300,\"y\":2}\n", "recording run.jsonl, line 2, field \"x\": 1e+300 is out of range"},
      {h + "{\"frame\":3,\"kind\":\"pause\",\"id\":0}\n", "recording run.jsonl, line 2, field \"id\": unknown field in a \"pause\" event"},
      {h + "{\"frame\":3,\"kind\":\"key_down\",\"key\":\"home\"}\n", "recording run.jsonl, line 2, field \"key\": unknown key \"home\""},
      {h + "{\"frame\":3,\"kind\":\"screen\",\"width\":540,\"height\":960,\"dpi\":0}\n", "recording run.jsonl, line 2, field \"dpi\": must be above 0"},
      {h + "{\"frame\":9,\"kind\":\"pause\"}\n\n{\"frame\":3,\"kind\":\"resume\"}\n", "recording run.jsonl, line 4, field \"frame\": frame 3 comes after frame 9: frames must not go back"},
      {h + "{\"frame\":9,\"kind\":\"pause\"}\n{\"frame\":9,\"kind\":\"end\"}\n", "recording run.jsonl, line 3, field \"frame\": the run ends at frame 9 but its last event is in frame 9"},
      {h + "{\"frame\":9,\"kind\":\"end\"}\n{\"frame\":10,\"kind\":\"pause\"}\n", "recording run.jsonl, line 3: comes after the end line (line 2)"},
      {h + "{\"frame\":9,\"kind\":\"end\",\"id\":1}\n", "recording run.jsonl, line 2, field \"id\": unknown field in the end line"},
  };
  for (const auto& c : cases) {
    RecordingProblem problem;
    EXPECT_FALSE(Parse(c.text, &problem)) << c.text;
    // The whole message is compared, so any change to its wording, its field name or its line
    // number has to be made in the table as well.
    EXPECT_EQ(problem.Message(), c.message) << c.text;
  }
}

TEST(RecordingFormat, AFileThatCannotBeReadIsNamed) {
  RecordingProblem problem;
  EXPECT_FALSE(ReadRecording("/nonexistent/run.jsonl", &problem));
  EXPECT_EQ(problem.Message(), "recording /nonexistent/run.jsonl, line 0: cannot be read");
}

// Floats that print long (0.1f), tiny and large, negative: each must come back to its bits.
TEST(RecordingFormat, WrittenLinesReadBackToTheSameEvents) {
  RecordingHeader header;
  header.dataHash = "fnv1a64:00000000000000ff";
  // The largest 64-bit seed would be rounded if it passed through a double on its way to or from
  // the text.
  header.seed = std::numeric_limits<uint64_t>::max();
  header.frameSeconds = 1.0 / 30.0;
  header.screenSize = {1080, 2340};
  header.dpi = 401.7f;
  header.wallClockStartMs = 1'766'570'400'123;
  header.language = "Russian";
  header.scene = "main_scene";
  header.sample = "samples/drag_coffin_sample";
  // The quotes and the line break in the value must be escaped when written; a raw line break
  // would split the header over two lines.
  header.remoteConfiguration = std::map<std::string, std::string>{{"cohort", "RichRewards"}, {"quote", "a \"b\"\n"}};
  header.adsAutoClose = false;
  header.freshProfile = false;
  using K = RecordedKind;
  // The frames never go back, as the reader demands, but several events may share one. Fields a
  // row leaves out keep their defaults, and the comparison below covers those too.
  const RecordedEvent events[] = {
      {.frame = 0, .kind = K::Pause},
      {.frame = 0, .kind = K::Resume},
      {.frame = 0, .kind = K::Down, .id = 0, .position = {0.1f, 959.5f}},
      {.frame = 1, .kind = K::Move, .id = 3, .position = {1e-7f, -0.0f}},
      {.frame = 1, .kind = K::Up, .id = 3, .position = {12345.678f, 3.4e38f}},
      {.frame = 4, .kind = K::Cancel, .id = 1000, .position = {-2.25f, 1.0f / 3.0f}},
      {.frame = 4, .kind = K::Scroll, .position = {0.0f, -1.3333334f}},
      {.frame = 7, .kind = K::KeyDown, .key = Platform::Key::Back},
      {.frame = 8, .kind = K::KeyUp, .key = Platform::Key::Back},
      {.frame = 8, .kind = K::Screen, .screenSize = {960, 540}, .dpi = 96.5f},
  };
  std::string text = HeaderLine(header) + "\n";
  for (const RecordedEvent& e : events) text += EventLine(e) + "\n";
  // The end line has to lie beyond the last event, which is in frame 8.
  text += EndLine(12) + "\n";

  RecordingProblem problem;
  std::optional<Recording> read = Parse(text, &problem);
  ASSERT_TRUE(read) << problem.Message() << "\n" << text;
  // Compares the headers as written text, which covers the written fields at once. The start time
  // and the configuration are also compared as values, since something lost in writing would be
  // missing from both texts.
  EXPECT_EQ(HeaderLine(read->header), HeaderLine(header));
  EXPECT_EQ(read->header.wallClockStartMs, header.wallClockStartMs);
  EXPECT_EQ(read->header.remoteConfiguration, header.remoteConfiguration);
  // Asserted rather than expected, because the loop below indexes both lists by the same position.
  ASSERT_EQ(read->events.size(), std::size(events));
  for (size_t i = 0; i < std::size(events); ++i) {
    const RecordedEvent &a = events[i], &b = read->events[i];
    EXPECT_EQ(EventLine(b), EventLine(a));
    // Negative zero equals zero, so the position comparison below would not notice a lost sign;
    // the second event's y is there for this.
    EXPECT_EQ(std::signbit(b.position.y), std::signbit(a.position.y)) << EventLine(a);
    EXPECT_TRUE(b.frame == a.frame && b.kind == a.kind && b.id == a.id && b.position == a.position && b.key == a.key &&
                b.screenSize == a.screenSize && b.dpi == a.dpi)
        << "line " << i + 2 << ": " << EventLine(a) << " read as " << EventLine(b);
  }
  // Taken from the end line. Without it the last event, in frame 8, would give 9.
  EXPECT_EQ(read->FramesToRun(), 12);
}

// With no end line the run lasts through the frame of the last event, and as frames count from 0
// that is one more than its number: 41 gives 42. With no events either it is 0. An end line gives
// its own frame, and blank lines after it are allowed, unlike further events.
TEST(RecordingFormat, ARecordingCutShortRunsThroughItsLastEvent) {
  const struct {
    std::string lines;
    int frames;
  } cases[] = {
      {"", 0},
      {"{\"frame\":41,\"kind\":\"pause\"}\n", 42},
      {"{\"frame\":41,\"kind\":\"pause\"}\n{\"frame\":600,\"kind\":\"end\"}\n", 600},
      {"{\"frame\":600,\"kind\":\"end\"}\n\n  \n", 600},
  };
  for (const auto& c : cases) {
    RecordingProblem problem;
    std::optional<Recording> read = Parse(std::string(kHeader) + "\n" + c.lines, &problem);
    ASSERT_TRUE(read) << problem.Message();
    EXPECT_EQ(read->FramesToRun(), c.frames) << c.lines;
  }
}

// Damage anywhere (a file cut at any byte, any byte replaced by one that changes its meaning)
// is read or told with its line, never thrown out of the reader.
TEST(RecordingFormat, DamageAnywhereIsReadOrToldNeverThrown) {
  // A short valid recording with a header, three kinds of event and an end line, so that the
  // damage reaches each of these line types.
  const std::string good = std::string(kHeader) + "\n" +
                           R"({"frame":3,"kind":"down","id":0,"x":1.5,"y":2}
{"frame":4,"kind":"screen","width":540,"height":960,"dpi":160.0}
{"frame":5,"kind":"key_up","key":"back"}
{"frame":9,"kind":"end"}
)";
  const char replacements[] = {'"', '}', '{', '9', '-', ' ', 'e', '.', ',', ':', '\n', '\0', '\xff', '['};
  int told = 0;
  // Runs up to and including the full length: the first cut leaves an empty text and the last
  // leaves the recording whole.
  for (size_t at = 0; at <= good.size(); ++at) {
    std::vector<std::string> damaged{good.substr(0, at)};
    // At the very end there is no byte to replace, and replace() would append one instead. Each
    // earlier position yields fifteen texts, one cut and fourteen replacements.
    if (at < good.size())
      for (char c : replacements) damaged.push_back(std::string(good).replace(at, 1, 1, c));
    for (const std::string& text : damaged) {
      RecordingProblem problem;
      std::optional<Recording> read;
      // The result is declared outside the macro so that it can be looked at afterwards.
      ASSERT_NO_THROW(read = Parse(text, &problem)) << text;
      // Some damage still leaves a valid recording, for instance another digit in a coordinate, so
      // being read is as good an outcome as being told.
      if (read) continue;
      ++told;
      // The text did reach the reader here, so the problem must name a real line and not the 0 of
      // an unreadable file.
      EXPECT_GE(problem.line, 1) << text;
      EXPECT_FALSE(problem.what.empty()) << text;
    }
  }
  // Without this the test would also pass on a reader that accepted everything.
  EXPECT_GT(told, 1000) << "the damage was seen";
}

}  // namespace
