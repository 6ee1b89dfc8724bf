#pragma once
// A run's recorder or replayer (--record F, --replay F), hooked into the program's frame
// loop: the loop asks it once before the engine exists, once when the run is set up, and
// around every frame.
//
//   std::unique_ptr<InputSession> session;
//   if (!InputSession::Open(options, session, std::cerr)) return 1;  // refused before the run
//   ... engine, backend, services ...
//   if (session && !session->Start(engine, headless, std::cerr)) return 1;
//   for (frame...) { PumpEvents; if (session) session->BeforeFrame(engine, frame);
//                    engine.Tick(fixed frame time); if (session) session->AfterFrame(engine, frame); }
//   if (session) session->Finish(framesRun);
//
// Recording, the run steps by the fixed frame time and keeps the virtual wall clock even in
// a window (starting it at the computer's time there, at the fixed date headless), so what it
// did can be replayed exactly. A replay runs headless from a fresh (missing or empty) profile
// folder with the header's seed, frame time, screen, language, start scene, wall clock start
// and remote configuration, feeds every event before the frame it took effect in and runs as
// many frames as the recorded run did.

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "app/launch_options.h"
#include "app/replay/input_recording.h"

namespace Platform {
class Engine;
}

namespace Yewfield::App::Replay {

class InputSession {
 public:
  // Checks what the options ask before anything runs. A replay: its recording read and
  // checked whole, the data folder's hash compared with the header's, the profile folder
  // fresh; `options` then takes what the header says (headless, seed, frame time, language,
  // scene or sample, frames). A recording: the data folder hashed, the file opened. No
  // option: no session, true. On a problem: one message to `err`, false, nothing written.
  static bool Open(LaunchOptions& options, std::unique_ptr<InputSession>& session, std::ostream& err);

  // Once the backend and the services are set up, before the first frame. A replay puts the
  // recorded screen, wall clock, remote configuration and ad closing in place; a recording
  // starts its clock and writes its header. `headless`: whether the run has no window.
  bool Start(Platform::Engine& engine, bool headless, std::ostream& err);
  // Before the frame's Tick: a replay feeds the frame's recorded events.
  void BeforeFrame(Platform::Engine& engine, int frame);
  // After the frame's Tick: a recording writes the events that took effect in it.
  void AfterFrame(Platform::Engine& engine, int frame);
  // After the last frame: a recording writes its end line. False (one message) when the file
  // could not be written.
  bool Finish(int framesRun, std::ostream& err);

  bool recording() const { return _recording; }

 private:
  InputSession() = default;
  void Write(const std::string& line);

  bool _recording = false;
  std::filesystem::path _file;
  RecordingHeader _header;  // a recording's, filled in by Open and Start
  std::ofstream _out;
  bool _writeFailed = false;
  glm::ivec2 _screenSize{0};
  float _dpi = 0.0f;
  Recording _replay;
  size_t _next = 0;  // the replay's next event
};

}  // namespace Yewfield::App::Replay
