#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "app/sample_scene.h"
#include "app/startup_clock.h"
#include "platform/animation/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/wall_clock.h"
#ifdef YEWFIELD_HAS_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace Yewfield::App {

namespace {

std::unique_ptr<Platform::Backend> OpenBackend(const LaunchOptions& options, Platform::Engine& engine) {
  using namespace Platform;
  BackendConfig config;
#ifdef YEWFIELD_HAS_SDL
  if (!options.headless) {
    auto sdl = CreateSdlBackend();
    if (sdl->Init(config, engine)) return sdl;
    Log::Warning("no window could be opened; running headless");
  }
#else
  if (!options.headless) Log::Warning("this build has no window backend; running headless");
#endif
  auto null = CreateNullBackend();
  null->Init(config, engine);
  return null;
}

// A windowed frame that finished early sleeps out the rest of the frame rate the game asked
// for; without one, vsync sets the pace.
void KeepTargetFrameRate(std::chrono::steady_clock::time_point frameStart) {
  int fps = Platform::Application::targetFrameRate();
  if (fps <= 0) return;
  auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
  std::this_thread::sleep_until(frameStart + period);
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  using namespace Platform;
  using Clock = std::chrono::steady_clock;

  Resources::SetRoot(options.dataDir);
  InstallResourceImageLoader();
  Engine engine(options.seed);
  engine.SetSceneBuilder(SceneBuilderFromResources());
  std::unique_ptr<Backend> backend = OpenBackend(options, engine);
  const bool headless = std::string(backend->Name()) == "null";
  // A window shows the computer's date and time; a headless run keeps the virtual clock, so
  // its daily rewards and outbox time stamps repeat exactly.
  if (!headless) WallClock::UseRealClock();
  // Headless, a shown full-screen ad closes itself after its countdown; a window waits for
  // the player's close button.
  Sdk::LocalAdNetwork::Of(engine).SetAutoClose(headless);
  engine.System<AudioSystem>().clips().SetFolder(options.dataDir / "resources");
  engine.System<AnimatorSystem>().SetResourceRoot(options.dataDir / "resources");
  if (!options.language.empty()) Device::SetLanguageOverride(options.language);

  if (options.sample.empty()) {
    engine.LoadScene(options.scene);
  } else if (!OpenSample(engine, options.sample, std::cerr)) {
    backend->Shutdown();
    return 1;
  }

  // A headless run, a screenshot or a benchmark has a frame budget; a window runs until closed.
  int frames = options.frames;
  if (frames < 0 && options.benchFrames > 0) frames = options.benchFrames;
  if (frames < 0 && headless) frames = 600;

  std::vector<double> frameMs;
  auto last = Clock::now();
  int exitCode = 0;
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!backend->PumpEvents(engine)) break;
    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    // Headless time is fixed so runs repeat exactly; a window follows the wall clock.
    engine.Tick(headless || frame == 0 ? options.frameSeconds : real);
    bool lastFrame = frames >= 0 && frame == frames - 1;
    const std::filesystem::path* shot = lastFrame && !options.screenshot.empty() ? &options.screenshot : nullptr;
    if (!backend->Present(engine, shot)) exitCode = 1;
    if (frame == 0 && options.reportStartup) Startup::ReportFirstFrame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    if (!headless) KeepTargetFrameRate(now);
  }

  if (options.benchFrames > 0 && !frameMs.empty()) {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("bench-frames: %zu frames, median %.3f ms, p90 %.3f ms (%s backend)\n", sorted.size(),
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], backend->Name());
  }
  backend->Shutdown();
  return exitCode;
}

}  // namespace Yewfield::App
