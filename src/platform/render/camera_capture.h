#pragma once
// Rendering one camera into an off-screen picture (screenshot tools). The window backend
// installs a CameraRenderer; headless there is none and Capture answers nothing, logged.
//
//   if (auto picture = CameraCapture::Capture(camera, {4000, 4000})) EncodePng(*picture);
//
// While it renders, the camera's targetSize is the picture's size, so its aspect is the
// picture's; afterwards it is restored. The clear writes the camera's background colour with
// its alpha, so a background of (0, 0, 0, 0) comes out transparent.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "platform/engine.h"

namespace Platform {

class Camera;

// 8 bits per channel, red, green, blue, alpha; rows top-down as an image file holds them.
struct CapturedImage {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;

  glm::u8vec4 At(int x, int yFromTop) const;
};

class CameraRenderer {
 public:
  virtual ~CameraRenderer() = default;
  // Renders the camera once at `size` pixels with a 32-bit depth buffer; none (logged) when
  // the target cannot be made.
  virtual std::optional<CapturedImage> Render(Engine& engine, Camera& camera, glm::ivec2 size) = 0;
};

class CameraCapture : public EngineSystem {
 public:
  explicit CameraCapture(Engine&) {}
  void OnPhase(FramePhase) override {}

  void SetRenderer(CameraRenderer* renderer) { _renderer = renderer; }
  CameraRenderer* renderer() const { return _renderer; }

  // Renders through the current engine's renderer; none, with one warning, without one.
  static std::optional<CapturedImage> Capture(Camera& camera, glm::ivec2 size);

 private:
  CameraRenderer* _renderer = nullptr;  // owned by the backend, which clears it on shutdown
};

// The PNG encoding of the picture (empty when encoding failed).
std::vector<uint8_t> EncodePng(const CapturedImage& image);
// Writes the PNG; false (logged, naming the file) when it could not.
bool WritePng(const CapturedImage& image, const std::filesystem::path& file);

}  // namespace Platform
