#pragma once
// The seam between the engine and the machine it runs on: a window with its GL context,
// input events, presenting frames, screenshots. The SDL2 + OpenGL backend and the headless
// null backend implement it; nothing above this seam includes SDL or GL.

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Platform {

class Engine;

struct BackendConfig {
  std::string title = "Yewfield";
  glm::ivec2 windowSize{540, 960};  // logical size; high-DPI screens get more pixels
  bool resizable = true;
  bool vsync = true;
  std::filesystem::path fontFile;   // UI and 3D text; empty = the window backend's default font
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // Opens the window; false (with one clear log line) when that is impossible.
  virtual bool Init(const BackendConfig& config, Engine& engine) = 0;
  // Feeds pending events to the engine (pointer events, resize, focus). False once the
  // player asked to quit.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Draws the engine's current frame and shows it. With a file, also writes the frame as a
  // PNG before showing it; false (with a log line) when that failed.
  virtual bool Present(Engine& engine, const std::filesystem::path* screenshot = nullptr) = 0;
  virtual void Shutdown() = 0;
  virtual glm::ivec2 drawableSize() const = 0;
};

// The headless backend (platform/null/null_backend.h): no window; every frame recorded as
// what it would show, screenshots refused.
std::unique_ptr<Backend> CreateNullBackend();

}  // namespace Platform
