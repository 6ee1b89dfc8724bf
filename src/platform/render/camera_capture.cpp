/*
 * Takes a camera's picture through the renderer installed on that camera's engine, and turns
 * pictures into PNG bytes or files. WritePng encodes in memory before it opens the file, so a
 * failed encoding leaves an existing file untouched.
 */
#include "platform/render/camera_capture.h"

#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/camera/camera.h"
#include "platform/log.h"

namespace Platform {

glm::u8vec4 CapturedImage::At(int x, int yFromTop) const {
  // Rows are packed without padding: in a picture 10 wide, x 3 of row 2 starts at byte (2 * 10 +
  // 3) * 4 = 92. Both coordinates must lie inside the picture.
  const uint8_t* p = &rgba[(static_cast<size_t>(yFromTop) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

std::optional<CapturedImage> CameraCapture::Capture(Camera& camera, glm::ivec2 size) {
  Engine& engine = camera.engine();
  CameraCapture* capture = engine.FindSystem<CameraCapture>();
  if (!capture || !capture->renderer()) {
    Log::Warning("camera capture: no renderer (headless run); nothing was captured");
    return std::nullopt;
  }
  if (size.x <= 0 || size.y <= 0) {
    Log::Warning("camera capture: size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is empty");
    return std::nullopt;
  }
  return capture->renderer()->Render(engine, camera, size);
}

std::vector<uint8_t> EncodePng(const CapturedImage& image) {
  std::vector<uint8_t> out;
  if (image.size.x <= 0 || image.size.y <= 0) return out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  // The last argument is the row stride in bytes. A failure empties the result, which is how
  // WritePng recognises it.
  if (!stbi_write_png_to_func(append, &out, image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4))
    out.clear();
  return out;
}

bool WritePng(const CapturedImage& image, const std::filesystem::path& file) {
  std::vector<uint8_t> png = EncodePng(image);
  if (png.empty()) {
    Log::Error("screenshot: could not encode " + file.string());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes what is still buffered, so the check below also catches a late failure such as
  // a full disk.
  out.close();
  if (!out) {
    Log::Error("screenshot: could not write " + file.string());
    return false;
  }
  Log::Info("screenshot: wrote " + file.string() + " (" + std::to_string(image.size.x) + "x" +
            std::to_string(image.size.y) + ")");
  return true;
}

}  // namespace Platform
