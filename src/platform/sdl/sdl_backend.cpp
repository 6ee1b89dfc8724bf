#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera_capture.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_haptics.h"

namespace Platform {
namespace {

// Off-screen camera renders through the window's renderer, on its context.
class SdlCameraRenderer : public CameraRenderer {
 public:
  explicit SdlCameraRenderer(GlRenderer& renderer) : _renderer(renderer) {}
  std::optional<CapturedImage> Render(Engine& engine, Camera& camera, glm::ivec2 size) override {
    return _renderer.RenderCamera(engine, camera, size);
  }

 private:
  GlRenderer& _renderer;
};

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override { Shutdown(); }
  const char* Name() const override { return "sdl"; }

  bool Init(const BackendConfig& config, Engine& engine) override {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // mouse stays mouse; real touches come as fingers
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and fingers do not come twice as mouse
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error(std::string("window: SDL could not start video (") + SDL_GetError() + "); running headless");
      return false;
    }
    _sdlStarted = true;
    // Without a display SDL falls back to a driver that draws into memory and shows nothing.
    // Unless that driver was asked for by name, that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
      Log::Warning(std::string("window: no display found (SDL fell back to its '") + driver +
                   "' video driver, which shows nothing); running headless");
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.windowSize.x, config.windowSize.y, flags);
    if (!_window) {
      Log::Error(std::string("window: could not be created (") + SDL_GetError() + "); running headless");
      return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
      Log::Error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() + "); running headless");
      return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    _paced = config.vsync;
    _swapInterval = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) _refreshHz = mode.refresh_rate;
    _renderer = std::make_unique<GlRenderer>();
    GlRendererOptions options;
    if (!config.fontFile.empty()) options.fontFile = config.fontFile;
    if (!_renderer->Init(options)) {
      Log::Error("window: the renderer could not start; running headless");
      return false;
    }
    UpdateSizes(engine);
    StartServices(engine);
    return true;
  }

  bool PumpEvents(Engine& engine) override {
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
      if (_haptics) _haptics->HandleEvent(e);
      switch (e.type) {
        case SDL_QUIT: keepRunning = false; break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSizes(engine); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: ReportApplicationPause(engine, true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: ReportApplicationPause(engine, false); break;
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // Escape stands for the phone's back key; a held key's repeats are not presses.
          if (e.key.repeat || (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK)) break;
          engine.input().InjectKey({Key::Back, e.type == SDL_KEYDOWN});
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          engine.input().Inject({0, e.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                                 ToPixels(e.button.x, e.button.y)});
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
          engine.input().InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          engine.input().Inject({0, PointerEventKind::Move, ToPixels(e.motion.x, e.motion.y)});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Fingers are numbered from 1: touch 0 is the mouse.
          int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
          glm::vec2 p(e.tfinger.x * _drawable.x, (1.0f - e.tfinger.y) * _drawable.y);
          PointerEventKind kind = e.type == SDL_FINGERDOWN ? PointerEventKind::Down
                                  : e.type == SDL_FINGERUP ? PointerEventKind::Up
                                                           : PointerEventKind::Move;
          engine.input().Inject({id, kind, p});
          break;
        }
      }
    }
    if (_haptics) _haptics->Update();
    return keepRunning;
  }

  bool Present(Engine& engine, const std::filesystem::path* screenshot) override {
    _renderer->Draw(engine, _drawable);
    bool ok = true;
    if (screenshot) {
      glFinish();
      ok = WritePng(*screenshot);  // the back buffer holds the frame until the swap
    }
    SDL_GL_SwapWindow(_window);
    KeepFrameRate(engine);
    return ok;
  }

  void Shutdown() override {
    StopServices();
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _sdlStarted = false;
  }

  glm::ivec2 drawableSize() const override { return _drawable; }

 private:
  // Sound, rumble and the device's locale and browser. Each is optional: without an audio
  // device the game plays silently (one log line), without a rumble device it never shakes.
  void StartServices(Engine& engine) {
    _engine = &engine;
    _cameraRenderer = std::make_unique<SdlCameraRenderer>(*_renderer);
    engine.System<CameraCapture>().SetRenderer(_cameraRenderer.get());
    _device = std::make_shared<SdlDevicePlatform>();
    engine.System<DeviceSystem>().SetPlatform(_device);
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
    } else {
      _audioStarted = true;
      _audio = std::make_shared<SdlAudioOutput>();
      if (_audio->Open(&error)) engine.System<AudioSystem>().SetOutput(_audio);
      else _audio.reset();
    }
    if (!_audio) Log::Warning("audio: no output device could be opened (" + error + "); the game plays silently");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0) {
      _hapticsStarted = true;
      _haptics = std::make_shared<SdlHaptics>();
      _haptics->Start();
      engine.System<HapticsSystem>().SetDevice(_haptics);
    }
  }

  void StopServices() {
    if (_engine) {
      // Only what is still ours: something else may have been installed since.
      if (auto* a = _engine->FindSystem<AudioSystem>(); a && _audio && a->output() == _audio.get()) a->SetOutput(nullptr);
      if (auto* h = _engine->FindSystem<HapticsSystem>(); h && _haptics && h->device() == _haptics.get()) h->SetDevice(nullptr);
      if (auto* d = _engine->FindSystem<DeviceSystem>(); d && d->platform() == _device.get()) d->SetPlatform(nullptr);
      if (auto* c = _engine->FindSystem<CameraCapture>(); c && c->renderer() == _cameraRenderer.get()) c->SetRenderer(nullptr);
    }
    _engine = nullptr;
    // Closed here, while SDL is up, even if someone still holds them.
    if (_audio) _audio->Close();
    if (_haptics) _haptics->Stop();
    _audio.reset();
    _haptics.reset();
    _device.reset();
    _cameraRenderer.reset();
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (_hapticsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    _audioStarted = _hapticsStarted = false;
  }

  void UpdateSizes(Engine& engine) {
    SDL_GetWindowSize(_window, &_windowSize.x, &_windowSize.y);
    SDL_GL_GetDrawableSize(_window, &_drawable.x, &_drawable.y);
    engine.SetScreenSize(_drawable);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      engine.SetScreenDpi(ddpi * static_cast<float>(_drawable.x) / std::max(1, _windowSize.x));
  }

  // Window coordinates (points, origin top-left) to drawable pixels, origin bottom-left.
  glm::vec2 ToPixels(int x, int y) const {
    glm::vec2 scale(static_cast<float>(_drawable.x) / std::max(1, _windowSize.x),
                    static_cast<float>(_drawable.y) / std::max(1, _windowSize.y));
    return {(static_cast<float>(x) + 0.5f) * scale.x, (static_cast<float>(_windowSize.y - y) - 0.5f) * scale.y};
  }

  // Holds the window to the device's frame rate: the game's target (Application::
  // SetTargetFrameRate) or else the display's refresh rate. Where the driver's vsync really
  // waits (seen over the first frames) it sets the pace; otherwise, or when the target is
  // below the refresh rate, the frame sleeps until its deadline. Deadlines follow each other
  // by exactly one period so the rate does not drift; a frame that ran late starts afresh.
  void KeepFrameRate(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    if (!_paced) return;
    const Clock::time_point now = Clock::now();
    const int target = engine.System<DeviceSystem>().targetFrameRate;
    const double fps = target > 0 ? target : _refreshHz;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));

    // Frames after the first few (shaders compile, files load) run unheld: their pace shows
    // whether the swap waits for the display.
    if (_probed < kWarmUpFrames + kProbeFrames) {
      if (_probed > kWarmUpFrames) _probeIntervals.push_back(std::chrono::duration<double>(now - _lastFrameEnd).count());
      _lastFrameEnd = now;
      if (++_probed < kWarmUpFrames + kProbeFrames) return;
      std::nth_element(_probeIntervals.begin(), _probeIntervals.begin() + _probeIntervals.size() / 2,
                       _probeIntervals.end());
      const double median = _probeIntervals[_probeIntervals.size() / 2];
      _vsyncWaits = _swapInterval && median >= 0.75 / _refreshHz && median <= 1.5 / _refreshHz;
      Log::Info(_vsyncWaits ? "window: vsync paces frames at " + std::to_string(_refreshHz) + " Hz"
                            : "window: the driver gives no vsync; frames are paced by sleeping");
      return;
    }
    // A swap that came back early (a hidden or minimised window is not held by vsync) falls
    // through to the sleep.
    if (_vsyncWaits && fps >= _refreshHz - 0.5 && now - _lastFrameEnd >= period / 2) {
      _lastFrameEnd = now;
      return;
    }
    const Clock::time_point deadline = _lastFrameEnd + period;
    if (now >= deadline) {
      _lastFrameEnd = now;
      return;
    }
    std::this_thread::sleep_until(deadline);  // re-sleeps until the deadline has passed
    _lastFrameEnd = deadline;
  }

  bool WritePng(const std::filesystem::path& file) {
    int w = _drawable.x, h = _drawable.y;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down.
    std::vector<unsigned char> flipped(pixels.size());
    for (int row = 0; row < h; ++row)
      std::copy_n(&pixels[static_cast<size_t>(h - 1 - row) * w * 4], static_cast<size_t>(w) * 4,
                  &flipped[static_cast<size_t>(row) * w * 4]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window is opaque
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), w * 4)) {
      Log::Error("screenshot: could not write " + file.string());
      return false;
    }
    Log::Info("screenshot: wrote " + file.string() + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
  }

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  bool _sdlStarted = false;
  glm::ivec2 _windowSize{0};
  glm::ivec2 _drawable{0};
  std::unique_ptr<GlRenderer> _renderer;
  std::unique_ptr<SdlCameraRenderer> _cameraRenderer;
  Engine* _engine = nullptr;  // whose services are ours, from Init to Shutdown
  std::shared_ptr<SdlAudioOutput> _audio;
  std::shared_ptr<SdlHaptics> _haptics;
  std::shared_ptr<SdlDevicePlatform> _device;
  bool _audioStarted = false;
  bool _hapticsStarted = false;

  static constexpr int kWarmUpFrames = 10;
  static constexpr int kProbeFrames = 15;
  bool _paced = true;          // keep to a frame rate (off for benchmarks)
  bool _swapInterval = false;  // the driver accepted a swap interval of 1
  bool _vsyncWaits = false;    // and a swap really waits for the display
  int _refreshHz = 60;         // the display's refresh rate, 60 when it does not say
  int _probed = 0;
  std::vector<double> _probeIntervals;
  std::chrono::steady_clock::time_point _lastFrameEnd{};
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace Platform
