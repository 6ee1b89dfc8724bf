#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/bot/autoplay_bot.h"
#include "app/consent_bot.h"
#include "app/replay/input_session.h"
#include "app/sample_scene.h"
#include "app/startup_clock.h"
#include "platform/animation/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/remote_configuration.h"
#include "platform/store/prefs_store.h"
#include "platform/wall_clock.h"
#ifdef YEWFIELD_HAS_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace Yewfield::App {

namespace {

// A window that cannot be opened says why in one line (ending "running headless") and the
// run goes on headless.
std::unique_ptr<Platform::Backend> OpenBackend(const LaunchOptions& options, Platform::Engine& engine) {
  using namespace Platform;
  BackendConfig config;
  // A window keeps to the device's frame rate; a benchmark measures how fast frames can go.
  config.vsync = options.benchFrames <= 0;
  config.resizable = options.record.empty();  // a recording replays at one screen size
#ifdef YEWFIELD_HAS_SDL
  if (!options.headless) {
    auto sdl = CreateSdlBackend();
    if (sdl->Init(config, engine)) return sdl;
  }
#else
  if (!options.headless) Log::Warning("this build has no window backend; running headless");
#endif
  auto null = CreateNullBackend();
  null->Init(config, engine);
  return null;
}

// The profile folder's store for the engine. A folder that cannot hold one leaves the engine
// on its in-memory store (OpenPrefsStore says so in one line) and without a profile folder,
// so nothing the game writes for the player lands anywhere else.
void OpenPlayerStore(const LaunchOptions& options, Platform::Engine& engine) {
  bool usable = false;
  engine.SetPrefs(Platform::OpenPrefsStore(options.profileDir, &usable));
  if (usable) engine.SetProfileDir(options.profileDir);
}

}  // namespace

int RunGame(const LaunchOptions& asked) {
  using namespace Platform;
  using Clock = std::chrono::steady_clock;
  // A recording or a replay is checked whole before anything runs; a replay runs with what
  // its recording says.
  LaunchOptions options = asked;
  std::unique_ptr<Replay::InputSession> inputSession;
  if (!Replay::InputSession::Open(options, inputSession, std::cerr)) return 1;

  std::error_code ec;
  if (!std::filesystem::is_directory(options.dataDir / "resources", ec)) {
    std::cerr << "yewfield: the data folder " << options.dataDir.string() << " cannot be used: it has no resources/ folder"
              << " (give the designer data with --data DIR)\n";
    return 1;
  }
  Resources::SetRoot(options.dataDir);
  InstallResourceImageLoader();
  bool sceneBuilt = true;  // whether the last scene load built its file; outlives the engine
  Engine engine(options.seed);
  OpenPlayerStore(options, engine);
  engine.SetSceneBuilder([&sceneBuilt](Scene& scene) { sceneBuilt = BuildSceneFromResources(scene); });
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
  // The remote configuration the analytics stand-in delivers (none without the option); a
  // file it cannot use is named in one error and the run goes on without one.
  Sdk::RemoteConfiguration::LoadFile(options.cohortRemote);
  if (inputSession && !inputSession->Start(engine, headless, std::cerr)) {
    backend->Shutdown();
    return 1;
  }
  if (options.rewardedFillRate) {
    auto loaded = Assets::Load<Sdk::LocalAdNetworkSettings>(Sdk::LocalAdNetwork::kSettingsPath);
    Sdk::LocalAdNetworkSettings settings = loaded ? *loaded : Sdk::LocalAdNetworkSettings{};
    settings.RewardedFillRate = *options.rewardedFillRate;
    settings.Sanitize("--rewarded-fill-rate");
    Sdk::LocalAdNetwork::Of(engine).SetSettings(settings);
  }
  // The autoplay bot's limits; a value it cannot use is named (file, field) and the run refused.
  std::optional<Bot::AutoplayBot> autoplay;
  if (options.autoplay > 0) {
    std::vector<std::string> problems;
    Bot::BotOptions botOptions{options.autoplay, options.takeOffers,
                               Bot::BotSettings::Load(Bot::BotSettings::kPath, problems)};
    if (!problems.empty()) {
      for (const std::string& p : problems) std::cerr << "yewfield: " << p << "\n";
      backend->Shutdown();
      return 2;
    }
    autoplay.emplace(std::move(botOptions), std::cout);
  }

  if (options.sample.empty()) {
    engine.LoadScene(options.scene);  // outside a frame: built at once
    if (!sceneBuilt) {
      std::cerr << "yewfield: the start scene \"" << options.scene << "\" could not be loaded from "
                << (options.dataDir / "resources" / "scenes").string() << " (the problems are listed above)\n";
      backend->Shutdown();
      return 1;
    }
  } else if (!OpenSample(engine, options.sample, std::cerr)) {
    backend->Shutdown();
    return 1;
  }

  // A headless run, a screenshot or a benchmark has a frame budget; a window runs until closed.
  int frames = options.frames;
  if (frames < 0 && options.benchFrames > 0) frames = options.benchFrames;
  if (frames < 0 && headless && !autoplay) frames = 600;  // the bot runs until it is done

  std::optional<ConsentBot> consentBot;
  if (options.acceptConsent) consentBot.emplace();

  std::vector<double> frameMs;
  auto last = Clock::now();
  int exitCode = 0;
  int frame = 0;
  // A window's Present keeps to the device's frame rate; headless frames run back to back.
  for (; frames < 0 || frame < frames; ++frame) {
    if (!backend->PumpEvents(engine)) break;
    if (consentBot) consentBot->BeforeFrame(engine);
    if (options.beforeFrame) options.beforeFrame(engine, frame);
    if (inputSession) inputSession->BeforeFrame(engine, frame);
    if (autoplay) autoplay->BeforeFrame(engine);
    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    // Headless and recorded time is fixed so runs repeat exactly; a window follows the wall clock.
    engine.Tick(headless || inputSession || frame == 0 ? options.frameSeconds : real);
    if (inputSession) inputSession->AfterFrame(engine, frame);
    if (autoplay) autoplay->AfterFrame(engine);
    bool lastFrame = frames >= 0 && frame == frames - 1;
    const std::filesystem::path* shot = lastFrame && !options.screenshot.empty() ? &options.screenshot : nullptr;
    if (!backend->Present(engine, shot)) exitCode = 1;
    if (frame == 0 && options.reportStartup) Startup::ReportFirstFrame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    if (autoplay && autoplay->finished()) {
      ++frame;
      break;
    }
  }

  if (options.benchFrames > 0 && !frameMs.empty()) {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("bench-frames: %zu frames, median %.3f ms, p90 %.3f ms (%s backend)\n", sorted.size(),
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], backend->Name());
  }
  if (headless) {
    std::cout << fmt::format("headless run: {} frames, {:.2f} s game time, scene {}\n", frame, engine.clock().time,
                             engine.activeScene().name());
  }
  if (inputSession && !inputSession->Finish(frame, std::cerr)) exitCode = 1;
  if (autoplay && !autoplay->finished()) {
    std::cout << "autoplay stopped: the window closed or the frame budget ran out\n";
    autoplay->Summarize(engine);
    exitCode = 1;
  } else if (autoplay && autoplay->failed()) {
    exitCode = 1;
  }
  if (options.afterLastFrame) options.afterLastFrame(engine, *backend);
  backend->Shutdown();
  return exitCode;
}

}  // namespace Yewfield::App
