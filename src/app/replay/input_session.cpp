/*
 * Makes a run repeatable by writing its input to a file, or by feeding such a file back in. Open
 * picks one of the two modes from the launch options and hands out a session only when its checks
 * pass. Start then works in opposite directions: a replay pushes header values into the engine and
 * services, while a recording reads them out into the header and writes it. During the frame loop
 * BeforeFrame acts only in a replay and AfterFrame only in a recording, and Finish closes the
 * recorded file. The calls must come in that order, since the header has to be the first line and
 * the end line the last.
 */
#include "app/replay/input_session.h"

#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "app/replay/data_folder_hash.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/wall_clock.h"

namespace Yewfield::App::Replay {

namespace {

namespace fs = std::filesystem;

// Missing, or an empty folder.
bool IsFreshProfile(const fs::path& dir) {
  // The error_code overloads keep a file system error from throwing here. A plain file at this
  // path counts as not fresh.
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  return fs::is_directory(dir, ec) && fs::is_empty(dir, ec);
}

// Drops what is finer than a millisecond, the unit the header stores.
int64_t ToMs(Platform::WallClock::TimePoint time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

bool InputSession::Open(LaunchOptions& options, std::unique_ptr<InputSession>& session, std::ostream& err) {
  // The caller's session is cleared first and assigned only at the very end, so after a refusal,
  // or with neither option given, it is null.
  session.reset();
  const bool record = !options.record.empty(), replay = !options.replay.empty();
  if (!record && !replay) return true;
  if (record && replay) {
    err << "yewfield: --record and --replay cannot be used together\n";
    return false;
  }
  if (replay && (options.acceptConsent || options.autoplay > 0)) {
    err << "yewfield: --replay feeds the recorded touches only; it cannot be used with "
        << (options.acceptConsent ? "--accept-consent" : "--autoplay")
        << " (the recording already holds the touches of the run it was made from)\n";
    return false;
  }
  // The recording's header does not carry an ad network setting, so a run that changes it could
  // not be replayed the same.
  if (options.rewardedFillRate) {
    err << "yewfield: " << (record ? "--record" : "--replay")
        << " cannot be used with --rewarded-fill-rate (a recording replays on the data folder's ad settings)\n";
    return false;
  }
  // Both modes need the hash: a recording stores it in its header, a replay compares it with the
  // stored one.
  std::string error;
  std::optional<std::string> hash = DataFolderHash(options.dataDir, &error);
  if (!hash) {
    err << "yewfield: " << (record ? "--record" : "--replay") << " needs the data folder's content hash: " << error << "\n";
    return false;
  }

  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<InputSession> s(new InputSession());
  if (replay) {
    RecordingProblem problem;
    std::optional<Recording> recording = ReadRecording(options.replay, &problem);
    if (recording && recording->header.dataHash != *hash) {
      problem = {options.replay, 1, "data_hash",
                 fmt::format("the recording was made on data {} but the data folder {} holds {}",
                             recording->header.dataHash, options.dataDir.string(), *hash)};
      recording.reset();
    }
    if (!recording) {
      err << "yewfield: " << problem.Message() << "\n";
      return false;
    }
    if (!IsFreshProfile(options.profileDir)) {
      err << "yewfield: --replay starts from a fresh profile folder, but " << options.profileDir.string()
          << " already holds files: give a missing or empty folder with --profile DIR\n";
      return false;
    }
    // Options change only from here on, after the last check of a replay, so a refused replay
    // leaves them as they were.
    const RecordingHeader& h = recording->header;
    options.headless = true;
    options.seed = h.seed;
    options.frameSeconds = h.frameSeconds;
    options.language = h.language;
    options.scene = h.scene;
    options.sample = h.sample;
    options.cohortRemote.clear();  // the header's values are put in place by Start
    options.frames = recording->FramesToRun();
    // `h` refers into the recording, so the move has to follow the last use of it.
    s->_replay = std::move(*recording);
  } else {
    s->_recording = true;
    s->_file = options.record;
    // Only what the options already tell is filled in here. Screen, language and remote
    // configuration are read in Start, once the engine and services are up.
    s->_header.dataHash = *hash;
    s->_header.seed = options.seed;
    s->_header.frameSeconds = options.frameSeconds;
    s->_header.scene = options.scene;
    s->_header.sample = options.sample;
    s->_header.freshProfile = IsFreshProfile(options.profileDir);
    // Opening truncates an existing file, so it comes after the option and hash checks: a run they
    // refuse leaves an older recording intact. Binary mode keeps the line ends as plain '\n' on
    // every platform.
    s->_out.open(options.record, std::ios::binary | std::ios::trunc);
    if (!s->_out) {
      err << "yewfield: --record cannot write " << options.record.string() << "\n";
      return false;
    }
  }
  session = std::move(s);
  return true;
}

bool InputSession::Start(Platform::Engine& engine, bool headless, std::ostream& err) {
  using namespace Platform;
  // Open creates a session for one of the two modes only, so not recording means replaying.
  if (!_recording) {
    const RecordingHeader& h = _replay.header;
    engine.SetScreenSize(h.screenSize);
    engine.SetScreenDpi(h.dpi);
    WallClock::UseVirtualClock(FromMs(h.wallClockStartMs));
    // A recording without remote configuration clears the values, so none set earlier in this
    // process remain in the replay.
    if (h.remoteConfiguration) Sdk::RemoteConfiguration::Set(*h.remoteConfiguration);
    else Sdk::RemoteConfiguration::Clear();
    Sdk::LocalAdNetwork::Of(engine).SetAutoClose(h.adsAutoClose);
    if (!h.freshProfile)
      err << "yewfield: the recording's run started from a profile with saved data; this replay starts from a fresh one"
             " and may go another way\n";
    return true;
  }
  // Headless the clock starts at the fixed date, as every headless run's; in a window at the
  // computer's time (to the millisecond), so the player's dates look as they would.
  WallClock::TimePoint start = headless ? WallClock::VirtualStart() : FromMs(ToMs(std::chrono::system_clock::now()));
  // The clock must start at exactly the value the header can hold. A computer time of
  // 1700000000.123456 s is cut to 1700000000123 ms before the clock starts, so a replay begins at
  // the same instant.
  WallClock::UseVirtualClock(start);
  _header.wallClockStartMs = ToMs(start);
  // These copies are also the baseline AfterFrame compares with to notice a screen change.
  _header.screenSize = _screenSize = engine.screenSize();
  _header.dpi = _dpi = engine.screenDpi();
  _header.language = Device::Language();
  _header.remoteConfiguration = Sdk::RemoteConfiguration::Values();
  _header.adsAutoClose = headless;
  Write(HeaderLine(_header));
  // Flushing now brings a write error to light before the first frame instead of after the whole
  // run.
  _out.flush();
  if (!_out) {
    err << "yewfield: --record cannot write " << _file.string() << "\n";
    return false;
  }
  return true;
}

// `_next` only moves forward, which relies on the events being in frame order. With events at
// frames 0, 0 and 3, frame 0 feeds two, frames 1 and 2 feed none and frame 3 feeds the last.
void InputSession::BeforeFrame(Platform::Engine& engine, int frame) {
  if (_recording) return;
  const std::vector<RecordedEvent>& events = _replay.events;
  for (; _next < events.size() && events[_next].frame <= frame; ++_next) {
    FeedEvent(engine, events[_next]);
  }
}

void InputSession::AfterFrame(Platform::Engine& engine, int frame) {
  if (!_recording) return;
  bool wrote = false;
  // The window was resized (or moved to another screen) before this frame.
  if (engine.screenSize() != _screenSize || engine.screenDpi() != _dpi) {
    // The screen line goes before the frame's input lines, so a replay applies the new size before
    // it feeds touches given in pixels of that size.
    _screenSize = engine.screenSize();
    _dpi = engine.screenDpi();
    Write(EventLine({.frame = frame, .kind = RecordedKind::Screen, .screenSize = _screenSize, .dpi = _dpi}));
    wrote = true;
  }
  // The input is read after the Tick, so it must still hold this frame's events when this is
  // called.
  for (const RecordedEvent& e : EventsOfFrame(engine.input(), frame)) {
    Write(EventLine(e));
    wrote = true;
  }
  // Each frame's lines reach the file at once, so a run that dies keeps what it did.
  if (wrote) _out.flush();
}

bool InputSession::Finish(int framesRun, std::ostream& err) {
  if (!_recording) return true;
  Write(EndLine(framesRun));
  // Buffered text may fail to reach the disk only on closing, so the stream is checked after
  // close.
  _out.close();
  if (_out.fail() || _writeFailed) {
    err << "yewfield: --record could not write all of " << _file.string() << "\n";
    return false;
  }
  return true;
}

// A failure does not stop the run; it is remembered here and reported once by Finish.
void InputSession::Write(const std::string& line) {
  _out << line << '\n';
  if (!_out) _writeFailed = true;
}

}  // namespace Yewfield::App::Replay
