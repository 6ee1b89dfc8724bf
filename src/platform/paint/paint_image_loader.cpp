/*
 * Keeps one loader function for the whole process and turns each way a load can fail into the same
 * result: nullopt and one logged error.
 */
#include "platform/paint/paint_image_loader.h"

#include <utility>

#include "platform/log.h"

namespace Platform {

namespace {
PaintImageLoader& Loader() {
  static PaintImageLoader loader;
  return loader;
}
}  // namespace

PaintImageLoader SetPaintImageLoader(PaintImageLoader loader) { return std::exchange(Loader(), std::move(loader)); }

std::optional<RgbaImage> LoadPaintImage(const std::string& path, const std::string& owner, const std::string& field) {
  std::string error;
  std::optional<RgbaImage> image;
  if (!Loader()) error = "no image loader is installed";
  else image = Loader()(path, error);
  // Drops an image whose pixel count does not match its sides, so callers can index by width and
  // height.
  if (image && !image->Valid()) {
    image.reset();
    error = "the image has no pixels";
  }
  if (!image) Log::Error(owner + ": field " + field + " \"" + path + "\": " + (error.empty() ? "cannot load" : error));
  return image;
}

}  // namespace Platform
