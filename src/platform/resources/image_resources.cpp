/*
 * Turns a resource path into decoded RGBA pixels and hands that same loading function to the paint
 * code as its image loader. A bad path, a missing file or an unreadable picture comes back as
 * nullopt with a reason.
 */
#include "platform/resources/image_resources.h"

#include <stb/stb_image.h>

#include <filesystem>

#include "platform/paint/paint_image_loader.h"
#include "platform/resources/resources.h"

namespace Platform {

std::optional<RgbaImage> LoadImageResource(std::string_view path, std::string& error) {
  if (std::string why = Resources::CheckPath(path); !why.empty()) {
    error = "image \"" + std::string(path) + "\": " + why;
    return std::nullopt;
  }
  std::filesystem::path base = Resources::Root() / "resources" / std::string(path);
  std::filesystem::path file;
  // The bare path is tried first, so a path that already ends in ".png" is found before
  // "x.png.png".
  for (const char* ext : {"", ".png", ".jpg", ".tga", ".bmp"}) {
    std::filesystem::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) {
    error = Resources::FileFor(path, ".png") + ": no such image";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load_thread(1);  // bottom row first
  // Asks for 4 channels whatever the file holds, so the copy below can step by 4. The buffer
  // belongs to stb until stbi_image_free.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = file.string() + ": not a readable image (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  RgbaImage image(w, h);
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = Rgba8{data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]};
  stbi_image_free(data);
  return image;
}

void InstallResourceImageLoader() {
  SetPaintImageLoader([](const std::string& path, std::string& error) { return LoadImageResource(path, error); });
}

}  // namespace Platform
