#pragma once
// The file of a recorded run (--record F, --replay F): JSON lines. Line 1 is the header (what
// the run started from: format version, the data folder's content hash, seed, frame time,
// screen, wall clock start, language, start scene, remote configuration...); every further
// line is one input event with the frame it took effect in (touches, key presses, scroll,
// the application's pause and resume, a change of screen size), in frame order; the last
// line says how many frames the run ran. docs/replay.md describes every field.
//
//   RecordingProblem problem;
//   std::optional<Recording> recording = ReadRecording(file, &problem);
//   if (!recording) std::cerr << problem.Message() << "\n";

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input.h"
#include "platform/wall_clock.h"

namespace Yewfield::App::Replay {

inline constexpr int kRecordingVersion = 1;

struct RecordingHeader {
  int version = kRecordingVersion;
  std::string dataHash;                  // DataFolderHash of the data the run used
  uint64_t seed = 1;
  double frameSeconds = 1.0 / 60.0;      // every frame steps by exactly this
  glm::ivec2 screenSize{540, 960};       // pixels at the first frame
  float dpi = 160.0f;
  int64_t wallClockStartMs = 0;          // the virtual wall clock's start, ms since 1970 UTC
  std::string language;                  // the device language's name ("English")
  std::string scene = "preloader";       // the start scene (when no sample)
  std::string sample;                    // a template opened on its own instead
  std::optional<std::map<std::string, std::string>> remoteConfiguration;  // none: no file
  bool adsAutoClose = true;              // a shown ad closes itself (headless) or waits
  bool freshProfile = true;              // the run started from an empty profile folder
};

enum class RecordedKind : int { Down, Move, Up, Cancel, Scroll, KeyDown, KeyUp, Pause, Resume, Screen };

struct RecordedEvent {
  int frame = 0;
  RecordedKind kind = RecordedKind::Down;
  int id = 0;                       // Down, Move, Up, Cancel
  glm::vec2 position{0.0f};         // Down, Move, Up, Cancel: pixels; Scroll: notches
  Platform::Key key = Platform::Key::Back;  // KeyDown, KeyUp
  glm::ivec2 screenSize{0};         // Screen
  float dpi = 0.0f;                 // Screen
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedEvent> events;  // in frame order
  std::optional<int> endFrame;        // the frames the recorded run ran, from its last line
  // Frames a replay runs: the recorded run's count, or (a recording cut short) through the
  // frame of its last event.
  int FramesToRun() const;
};

// What is wrong with a recording: the file, the line (from 1) and the field.
struct RecordingProblem {
  std::filesystem::path file;
  int line = 0;
  std::string field;  // empty when the line as a whole is wrong (not JSON, out of place)
  std::string what;
  // "recording F, line 3, field "x": expected a number"
  std::string Message() const;
};

// Reads and checks every line. None (and the problem) for a file that cannot be read, a
// line that is not a JSON object, a missing, unknown or mistyped field, an unknown event
// kind or key, frames out of order, another format version, or lines after the end line.
std::optional<Recording> ReadRecording(const std::filesystem::path& file, RecordingProblem* problem);
std::optional<Recording> ParseRecording(std::istream& in, const std::filesystem::path& file, RecordingProblem* problem);

// One line each, without the newline.
std::string HeaderLine(const RecordingHeader& header);
std::string EventLine(const RecordedEvent& event);
std::string EndLine(int frames);

}  // namespace Yewfield::App::Replay

namespace Platform {
class Engine;
}

namespace Yewfield::App::Replay {

// The wall-clock time `ms` milliseconds after the epoch: how a recording's header keeps the
// wall clock's start.
inline Platform::WallClock::TimePoint FromMs(int64_t ms) {
  return Platform::WallClock::TimePoint(
      std::chrono::duration_cast<Platform::WallClock::TimePoint::duration>(std::chrono::milliseconds(ms)));
}

// Feeds one event as the backend would: queued for the next frame (pointers, keys, scroll),
// or at once (pause and resume, a screen change).
void FeedEvent(Platform::Engine& engine, const RecordedEvent& event);

// The events one frame of input shows: its touch events, key events, scroll and pause
// changes, in the order a replay must feed them.
std::vector<RecordedEvent> EventsOfFrame(const Platform::InputState& input, int frame);

}  // namespace Yewfield::App::Replay
