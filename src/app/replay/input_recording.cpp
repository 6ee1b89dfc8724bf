/*
 * Moves player input between JSON lines, Recording values and a running engine. ParseRecording
 * reads a header line, then events whose frames never go back, then an optional end line; the
 * field readers throw a LineProblem, which its loop turns into a RecordingProblem with file and
 * line. HeaderLine, EventLine and EndLine write the same format one line at a time. EventsOfFrame
 * collects what a frame received and FeedEvent applies a single event to an engine, so both must
 * agree on what each kind carries.
 */
#include "app/replay/input_recording.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/device/system_language.h"
#include "platform/engine.h"
#include "platform/wall_clock.h"

namespace Yewfield::App::Replay {

namespace {

using nlohmann::json;

struct KindName {
  RecordedKind kind;
  const char* name;
};
// Serves both directions: KindText looks up the name for writing, ReadEvent the kind for reading.
// A kind without an entry would be written as "?", which the reader refuses.
constexpr KindName kKinds[] = {
    {RecordedKind::Down, "down"},          {RecordedKind::Move, "move"},       {RecordedKind::Up, "up"},
    {RecordedKind::Cancel, "cancel"},      {RecordedKind::Scroll, "scroll"},   {RecordedKind::KeyDown, "key_down"},
    {RecordedKind::KeyUp, "key_up"},       {RecordedKind::Pause, "pause"},     {RecordedKind::Resume, "resume"},
    {RecordedKind::Screen, "screen"},
};
// Kept apart from the table because the end line has no RecordedKind; ReadEvent tests for it
// before searching kKinds.
constexpr const char* kEndKind = "end";

const char* KindText(RecordedKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

const char* KeyText(Platform::Key key) {
  switch (key) {
    case Platform::Key::Back: return "back";
  }
  return "?";
}

// These four kinds share the fields id, x and y, so FieldsOf, ReadEvent and EventLine treat them
// as one group.
bool IsPointer(RecordedKind kind) {
  return kind == RecordedKind::Down || kind == RecordedKind::Move || kind == RecordedKind::Up ||
         kind == RecordedKind::Cancel;
}

// The fields each kind of line has, beside "frame" and "kind".
std::vector<std::string> FieldsOf(RecordedKind kind) {
  if (IsPointer(kind)) return {"id", "x", "y"};
  switch (kind) {
    case RecordedKind::Scroll: return {"x", "y"};
    case RecordedKind::KeyDown:
    case RecordedKind::KeyUp: return {"key"};
    case RecordedKind::Screen: return {"width", "height", "dpi"};
    // Pause and Resume end up here: they have no fields of their own.
    default: return {};
  }
}

// The names must match those ReadHeader asks for and HeaderLine writes. A field written but not
// listed here would make the reader refuse the program's own recordings.
const char* const kHeaderFields[] = {"version",     "data_hash",      "seed",     "frame_seconds",
                                     "screen_width", "screen_height", "dpi",      "wall_clock_start",
                                     "language",    "scene",          "sample",   "remote_configuration",
                                     "ads_auto_close", "fresh_profile"};

// A problem found while reading one line; thrown to the line loop, which adds file and line.
struct LineProblem {
  // Empty when the problem concerns the whole line; the message then names no field.
  std::string field;
  std::string what;
};

// Keeps messages short: a text of more than 40 characters is cut to 37 plus three dots, 40 again.
std::string Shown(const json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

class LineReader {
 public:
  // Only a reference is kept, so the JSON object must outlive the reader.
  explicit LineReader(const json& object) : _object(object) {}

  // A field that is present but null counts as found, which remote_configuration relies on.
  const json& Field(const char* name) const {
    auto it = _object.find(name);
    if (it == _object.end()) throw LineProblem{name, "missing"};
    return *it;
  }
  std::string String(const char* name) const {
    const json& v = Field(name);
    if (!v.is_string()) throw LineProblem{name, "expected a string, got " + Shown(v)};
    return v.get<std::string>();
  }
  bool Bool(const char* name) const {
    const json& v = Field(name);
    if (!v.is_boolean()) throw LineProblem{name, "expected true or false, got " + Shown(v)};
    return v.get<bool>();
  }
  // Both bounds are inclusive. A number written with a fraction, such as 3.0, is not accepted as
  // whole.
  int64_t Integer(const char* name, int64_t min, int64_t max) const {
    const json& v = Field(name);
    if (!v.is_number_integer()) throw LineProblem{name, "expected a whole number, got " + Shown(v)};
    // The parser stores non-negative numbers as unsigned and negative ones as signed, so each is
    // compared in its own type. 9223372036854775808 would turn negative as int64_t; the first
    // comparison catches it before that conversion is made. The cast of max requires it to be 0 or
    // more, as it is in all calls here.
    bool outside = v.is_number_unsigned()
                       ? v.get<uint64_t>() > static_cast<uint64_t>(max) || static_cast<int64_t>(v.get<uint64_t>()) < min
                       : v.get<int64_t>() < min || v.get<int64_t>() > max;
    if (outside)
      throw LineProblem{name, fmt::format("{} is out of range ({} to {})", Shown(v), min, max)};
    return v.get<int64_t>();
  }
  // Separate from Integer because the seed may use all 64 bits, up to 18446744073709551615, beyond
  // what an int64_t bound can express.
  uint64_t Unsigned(const char* name) const {
    const json& v = Field(name);
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
      throw LineProblem{name, "expected a whole number of 0 or more, got " + Shown(v)};
    return v.get<uint64_t>();
  }
  double Number(const char* name) const {
    const json& v = Field(name);
    if (!v.is_number()) throw LineProblem{name, "expected a number, got " + Shown(v)};
    double d = v.get<double>();
    if (!std::isfinite(d)) throw LineProblem{name, "expected a finite number"};
    return d;
  }
  float Float(const char* name) const {
    double d = Number(name);
    // The range is tested while the value is still a double, because converting one that does not
    // fit a float is undefined. 1e39 is refused here; the largest float is about 3.4e38.
    if (std::fabs(d) > std::numeric_limits<float>::max()) throw LineProblem{name, Shown(Field(name)) + " is out of range"};
    return static_cast<float>(d);
  }
  // Every field of the object must be one of `known`.
  void OnlyFields(const std::vector<std::string>& known, const std::string& of) const {
    // Makes a misspelled name an error instead of a silently ignored field.
    for (auto it = _object.begin(); it != _object.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        throw LineProblem{it.key(), "unknown field in " + of};
  }

 private:
  const json& _object;
};

// "2026-01-01T09:00:00.000Z" as milliseconds since 1970, written back the same way or refused.
int64_t ParseUtc(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  char z = 0;
  // Eight conversions must succeed, the closing 'Z' among them. sscanf is lenient about digits:
  // "2026-1-1T9:0:0.5Z" also passes here and is refused by the comparison below.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms, &z) != 8 || z != 'Z')
    throw LineProblem{"wall_clock_start", "expected a UTC time such as \"2026-01-01T09:00:00.000Z\", got \"" + text + "\""};
  using namespace std::chrono;
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  sys_time<milliseconds> time = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
  // date.ok() refuses days such as 30 February. Hour 25 would roll over into the next day, so the
  // time formatted back differs from the text; missing zeros and anything after the 'Z' show up in
  // the same way.
  if (!date.ok() || Platform::WallClock::FormatUtc(time) != text)
    throw LineProblem{"wall_clock_start", "\"" + text + "\" is not a valid UTC time"};
  // The example 2026-01-01T09:00:00.000Z gives 1767258000000.
  return time.time_since_epoch().count();
}

RecordingHeader ReadHeader(const json& line) {
  LineReader r(line);
  RecordingHeader h;
  h.version = static_cast<int>(r.Integer("version", 0, std::numeric_limits<int>::max()));
  // Tested before the field names, so a recording of another format version is reported as that
  // and not as one with an unknown field.
  if (h.version != kRecordingVersion)
    throw LineProblem{"version", fmt::format("format version {} is not the one this program reads ({})", h.version,
                                             kRecordingVersion)};
  // Runs before the remaining fields are read, so a misspelled "seed" is reported under the name
  // in the file, not as a missing seed.
  r.OnlyFields({std::begin(kHeaderFields), std::end(kHeaderFields)}, "the header");
  h.dataHash = r.String("data_hash");
  h.seed = r.Unsigned("seed");
  h.frameSeconds = r.Number("frame_seconds");
  if (h.frameSeconds <= 0 || h.frameSeconds > 1) throw LineProblem{"frame_seconds", "must be above 0 and at most 1"};
  h.screenSize.x = static_cast<int>(r.Integer("screen_width", 1, 65536));
  h.screenSize.y = static_cast<int>(r.Integer("screen_height", 1, 65536));
  h.dpi = r.Float("dpi");
  if (h.dpi <= 0) throw LineProblem{"dpi", "must be above 0"};
  h.wallClockStartMs = ParseUtc(r.String("wall_clock_start"));
  h.language = r.String("language");
  if (!Platform::LanguageFromName(h.language)) throw LineProblem{"language", "\"" + h.language + "\" is not a known language"};
  h.scene = r.String("scene");
  h.sample = r.String("sample");
  // One of the two is enough to start a run, but both fields must be present, even if empty.
  if (h.scene.empty() && h.sample.empty()) throw LineProblem{"scene", "names no start scene (and there is no sample)"};
  const json& remote = r.Field("remote_configuration");
  // null and {} differ: null leaves the optional unset, while {} sets an empty map. HeaderLine
  // keeps the difference when writing.
  if (!remote.is_null()) {
    if (!remote.is_object()) throw LineProblem{"remote_configuration", "expected an object of strings or null"};
    std::map<std::string, std::string> values;
    for (auto it = remote.begin(); it != remote.end(); ++it) {
      if (!it->is_string()) throw LineProblem{"remote_configuration", "the value of \"" + it.key() + "\" is not a string"};
      values[it.key()] = it->get<std::string>();
    }
    h.remoteConfiguration = std::move(values);
  }
  h.adsAutoClose = r.Bool("ads_auto_close");
  h.freshProfile = r.Bool("fresh_profile");
  return h;
}

// One event line; `kind` is "end" for the end line (then nothing but the frame is read).
RecordedEvent ReadEvent(const json& line, std::string& kindText) {
  LineReader r(line);
  RecordedEvent e;
  e.frame = static_cast<int>(r.Integer("frame", 0, std::numeric_limits<int>::max()));
  // Handed back as text because the end line has no RecordedKind; the caller must compare it with
  // kEndKind before using the event.
  kindText = r.String("kind");
  if (kindText == kEndKind) {
    r.OnlyFields({"frame", "kind"}, "the end line");
    return e;
  }
  auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return kindText == k.name; });
  if (kind == std::end(kKinds)) throw LineProblem{"kind", "unknown event kind \"" + kindText + "\""};
  e.kind = kind->kind;
  // The allowed names are the kind's own fields plus the two that every line has, so a "pause"
  // line with an "x" is refused.
  std::vector<std::string> fields = FieldsOf(e.kind);
  fields.push_back("frame");
  fields.push_back("kind");
  r.OnlyFields(fields, "a \"" + kindText + "\" event");
  if (IsPointer(e.kind)) {
    e.id = static_cast<int>(r.Integer("id", 0, 1'000'000));
    e.position = {r.Float("x"), r.Float("y")};
  } else if (e.kind == RecordedKind::Scroll) {
    e.position = {r.Float("x"), r.Float("y")};
  } else if (e.kind == RecordedKind::KeyDown || e.kind == RecordedKind::KeyUp) {
    std::string key = r.String("key");
    // Back is the only key name understood, so another key needs a case in KeyText and a branch
    // here.
    if (key != KeyText(Platform::Key::Back)) throw LineProblem{"key", "unknown key \"" + key + "\""};
    e.key = Platform::Key::Back;
  } else if (e.kind == RecordedKind::Screen) {
    e.screenSize = {static_cast<int>(r.Integer("width", 1, 65536)), static_cast<int>(r.Integer("height", 1, 65536))};
    e.dpi = r.Float("dpi");
    if (e.dpi <= 0) throw LineProblem{"dpi", "must be above 0"};
  }
  return e;
}

// Widening to double is exact, so when LineReader::Float narrows the number again the same float
// comes back, and positions survive a round trip unchanged.
json Number(float value) { return static_cast<double>(value); }

}  // namespace

// Without an end line the run lasts through the frame of the last event. Frames count from 0, so a
// last event in frame 9 gives 10 frames. back() has the highest frame because ParseRecording
// refuses frames that go back.
int Recording::FramesToRun() const {
  if (endFrame) return *endFrame;
  return events.empty() ? 0 : events.back().frame + 1;
}

std::string RecordingProblem::Message() const {
  std::string where = fmt::format("recording {}, line {}", file.string(), line);
  if (!field.empty()) where += fmt::format(", field \"{}\"", field);
  return where + ": " + what;
}

std::optional<Recording> ReadRecording(const std::filesystem::path& file, RecordingProblem* problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (problem) *problem = {file, 0, "", "cannot be read"};
    return std::nullopt;
  }
  return ParseRecording(in, file, problem);
}

std::optional<Recording> ParseRecording(std::istream& in, const std::filesystem::path& file, RecordingProblem* problem) {
  Recording recording;
  int lineNumber = 0;
  bool haveHeader = false;
  int lastFrame = 0;
  // 0 means that no end line has been seen; otherwise it is the line's number, kept for the
  // message about text after it.
  int endLine = 0;
  try {
    for (std::string text; std::getline(in, text);) {
      ++lineNumber;
      // Accepts files with Windows line ends, where getline leaves the '\r' in place.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      // Blank lines are skipped after being counted, so reported numbers match those of a text
      // editor. They are also allowed after the end line.
      if (text.find_first_not_of(" \t") == std::string::npos) continue;
      if (endLine) throw LineProblem{"", fmt::format("comes after the end line (line {})", endLine)};
      // With exceptions off, bad JSON yields a discarded value, so it can be reported as a
      // LineProblem like the other faults in a line.
      json line = json::parse(text, nullptr, false);
      if (line.is_discarded()) throw LineProblem{"", "not valid JSON"};
      if (!line.is_object()) throw LineProblem{"", "not a JSON object"};
      if (!haveHeader) {
        recording.header = ReadHeader(line);
        haveHeader = true;
        continue;
      }
      std::string kind;
      RecordedEvent e = ReadEvent(line, kind);
      // Equal frames are fine, as one frame can hold many events.
      if (e.frame < lastFrame)
        throw LineProblem{"frame", fmt::format("frame {} comes after frame {}: frames must not go back", e.frame, lastFrame)};
      if (kind == kEndKind) {
        // The end line holds a number of frames, not the index of the last one. With the last
        // event in frame 9 it must say 10 or more, or that event would never be played.
        if (!recording.events.empty() && e.frame <= recording.events.back().frame)
          throw LineProblem{"frame", fmt::format("the run ends at frame {} but its last event is in frame {}", e.frame,
                                                 recording.events.back().frame)};
        recording.endFrame = e.frame;
        endLine = lineNumber;
        continue;
      }
      lastFrame = e.frame;
      recording.events.push_back(e);
    }
    // Reached when the file had no lines or only blank ones.
    if (!haveHeader) throw LineProblem{"", "the file is empty: a recording starts with its header line"};
  } catch (const LineProblem& p) {
    if (problem) *problem = {file, std::max(lineNumber, 1), p.field, p.what};
    return std::nullopt;
  }
  return recording;
}

// The counterpart of ReadHeader. ordered_json keeps the fields in the order they are set here,
// where plain json would sort them by name.
std::string HeaderLine(const RecordingHeader& h) {
  nlohmann::ordered_json line;
  line["version"] = h.version;
  line["data_hash"] = h.dataHash;
  line["seed"] = h.seed;
  line["frame_seconds"] = h.frameSeconds;
  line["screen_width"] = h.screenSize.x;
  line["screen_height"] = h.screenSize.y;
  line["dpi"] = Number(h.dpi);
  line["wall_clock_start"] = Platform::WallClock::FormatUtc(FromMs(h.wallClockStartMs));
  line["language"] = h.language;
  line["scene"] = h.scene;
  line["sample"] = h.sample;
  line["remote_configuration"] = h.remoteConfiguration ? nlohmann::ordered_json(*h.remoteConfiguration)
                                                     : nlohmann::ordered_json(nullptr);
  line["ads_auto_close"] = h.adsAutoClose;
  line["fresh_profile"] = h.freshProfile;
  return line.dump();
}

// Must write exactly the fields that FieldsOf lists for the kind, because ReadEvent refuses both a
// missing and an extra one.
std::string EventLine(const RecordedEvent& e) {
  // Keys in a fixed order (frame and kind first) so lines read alike.
  nlohmann::ordered_json line;
  line["frame"] = e.frame;
  line["kind"] = KindText(e.kind);
  if (IsPointer(e.kind)) {
    line["id"] = e.id;
    line["x"] = Number(e.position.x);
    line["y"] = Number(e.position.y);
  } else if (e.kind == RecordedKind::Scroll) {
    line["x"] = Number(e.position.x);
    line["y"] = Number(e.position.y);
  } else if (e.kind == RecordedKind::KeyDown || e.kind == RecordedKind::KeyUp) {
    line["key"] = KeyText(e.key);
  } else if (e.kind == RecordedKind::Screen) {
    line["width"] = e.screenSize.x;
    line["height"] = e.screenSize.y;
    line["dpi"] = Number(e.dpi);
  }
  return line.dump();
}

// Takes the number of frames run: after frames 0 to 119 the line says 120, which FramesToRun
// returns unchanged.
std::string EndLine(int frames) {
  nlohmann::ordered_json line;
  line["frame"] = frames;
  line["kind"] = kEndKind;
  return line.dump();
}

// Pointer, scroll and key events go into the engine's input state, while pauses and screen changes
// are applied to the engine itself. Events of one frame should be fed in recorded order, so that a
// press arrives before its release.
void FeedEvent(Platform::Engine& engine, const RecordedEvent& e) {
  using Platform::PointerEventKind;
  Platform::InputState& input = engine.input();
  switch (e.kind) {
    case RecordedKind::Down: input.Inject({e.id, PointerEventKind::Down, e.position}); break;
    case RecordedKind::Move: input.Inject({e.id, PointerEventKind::Move, e.position}); break;
    case RecordedKind::Up: input.Inject({e.id, PointerEventKind::Up, e.position}); break;
    case RecordedKind::Cancel: input.Inject({e.id, PointerEventKind::Cancel, e.position}); break;
    case RecordedKind::Scroll: input.InjectScroll(e.position); break;
    case RecordedKind::KeyDown: input.InjectKey({e.key, true}); break;
    case RecordedKind::KeyUp: input.InjectKey({e.key, false}); break;
    case RecordedKind::Pause: Platform::ReportApplicationPause(engine, true); break;
    case RecordedKind::Resume: Platform::ReportApplicationPause(engine, false); break;
    case RecordedKind::Screen:
      engine.SetScreenSize(e.screenSize);
      engine.SetScreenDpi(e.dpi);
      break;
  }
}

// Gives the frame's events in a fixed order: pauses, pointers, keys, then scroll. Within a group
// the order of the input state is kept, but the order between groups is not recorded. Screen
// changes are not among the results.
std::vector<RecordedEvent> EventsOfFrame(const Platform::InputState& input, int frame) {
  std::vector<RecordedEvent> events;
  // Pauses first: they were applied before the frame's queued input took effect.
  for (bool paused : input.framePauseChanges())
    events.push_back({.frame = frame, .kind = paused ? RecordedKind::Pause : RecordedKind::Resume});
  for (const Platform::PointerEvent& p : input.frameEvents()) {
    // A pointer event that is not Down, Move or Up is recorded as Cancel.
    RecordedKind kind = p.kind == Platform::PointerEventKind::Down   ? RecordedKind::Down
                        : p.kind == Platform::PointerEventKind::Move ? RecordedKind::Move
                        : p.kind == Platform::PointerEventKind::Up   ? RecordedKind::Up
                                                                     : RecordedKind::Cancel;
    events.push_back({.frame = frame, .kind = kind, .id = p.id, .position = p.position});
  }
  for (const Platform::KeyEvent& k : input.frameKeyEvents())
    events.push_back({.frame = frame, .kind = k.down ? RecordedKind::KeyDown : RecordedKind::KeyUp, .key = k.key});
  // A frame has at most one scroll event, holding its scrollDelta(); a zero delta adds none, so
  // still frames write no line for it.
  if (input.scrollDelta() != glm::vec2(0.0f))
    events.push_back({.frame = frame, .kind = RecordedKind::Scroll, .position = input.scrollDelta()});
  return events;
}

}  // namespace Yewfield::App::Replay
