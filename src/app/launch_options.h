#pragma once
// What the program was asked to do, from its command line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class Backend;
}  // namespace Platform

namespace Yewfield::App {

struct LaunchOptions {
  bool headless = false;
  int frames = -1;                    // -1: until the window closes (headless: 600)
  double frameSeconds = 1.0 / 60.0;   // the fixed frame time of a headless run
  std::filesystem::path dataDir;      // designer data (assets/)
  std::filesystem::path profileDir;   // player data: the store, outboxes, screenshots
  uint64_t seed = 1;
  std::string language;               // device language override; empty = the device's
  std::filesystem::path cohortRemote; // a file standing for the remote configuration
  std::filesystem::path screenshot;   // write a PNG after the last frame
  std::filesystem::path record;
  std::filesystem::path replay;
  int autoplay = 0;
  std::string sample;                 // a template to open on its own
  int benchFrames = 0;                // report the median frame time over this many frames
  bool reportStartup = false;         // print the time from process start to the first frame
  bool acceptConsent = false;         // the bot presses the consent window's OK (headless)
  std::string scene = "preloader";    // the first scene loaded (e.g. "bench_scene" for figures)
  bool takeOffers = false;            // the autoplay bot takes every rewarded offer (else declines)
  std::optional<float> rewardedFillRate;  // overrides the local ad network's rewarded fill rate
  // For tests that run the program in their own process: called once after the last frame,
  // before the backend shuts down, with the engine and the backend as the run left them.
  std::function<void(Platform::Engine&, Platform::Backend&)> afterLastFrame;
  // For the same tests: called before each frame's Tick, after the backend's events, with the
  // frame's number from 0, to give input as a device would (touches, keys, pause).
  std::function<void(Platform::Engine&, int)> beforeFrame;
};

// The per-user profile folder: $XDG_DATA_HOME/yewfield, else ~/.local/share/yewfield.
std::filesystem::path DefaultProfileDir();
// The installed designer data, or the source tree's assets/ for a developer build.
std::filesystem::path DefaultDataDir();

}  // namespace Yewfield::App
