/*
 * Renders the camera of this object into an image and writes it as a PNG under the profile folder.
 * SaveScreenshot checks for the folder, calls Screenshot for the pixels, builds the name with
 * FileName and returns the path only when the write succeeded; a failure on the way gives an empty
 * result.
 */
#include "services/dev/brightwick_alpha_screenshot.h"

#include <cctype>
#include <ctime>
#include <system_error>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::AppSDK::Dev {

using namespace Platform;

std::optional<CapturedImage> BrightwickAlphaScreenshot::Screenshot() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) {
    Log::Warning("BrightwickAlphaScreenshot on " + gameObject().name() + ": the object has no camera");
    return std::nullopt;
  }
  // With the defaults this is 1000 * 4 = 4000 pixels on each side; the pixel count grows with the
  // square of UpScale.
  glm::ivec2 size(Width * UpScale, Height * UpScale);
  // The camera renders into the target only for this capture; its own target and clear mode
  // come back afterwards (the transparent background stays).
  glm::ivec2 savedTarget = camera->targetSize;
  CameraClearFlags savedClear = camera->clearFlags;
  if (AlphaBackground) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = glm::vec4(0.0f);
  }
  camera->targetSize = size;
  std::optional<CapturedImage> image = CameraCapture::Capture(*camera, size);
  // Restored before the result is looked at, so a failed capture also leaves the camera with its
  // own target and clear mode.
  camera->targetSize = savedTarget;
  camera->clearFlags = savedClear;
  return image;
}

std::string BrightwickAlphaScreenshot::FileName(const std::string& product, std::time_t localTime) {
  std::string safe;
  // A product name "My Game!" becomes "MyGame". The cast matters because isalnum is undefined for
  // negative char values.
  for (char c : product)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') safe += c;
  std::tm parts{};
  localtime_r(&localTime, &parts);
  // The stamp takes 19 characters and a terminator; underscores stand in for colons, which some
  // file systems refuse.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H_%M_%S", &parts);
  return safe + "_" + stamp + ".png";
}

std::optional<std::filesystem::path> BrightwickAlphaScreenshot::SaveScreenshot() {
  const std::filesystem::path& profile = engine().profileDir();
  if (profile.empty()) {
    Log::Warning("BrightwickAlphaScreenshot: no profile folder; the screenshot is not written");
    return std::nullopt;
  }
  std::optional<CapturedImage> image = Screenshot();
  if (!image) return std::nullopt;
  std::filesystem::path folder = profile / FOLDER;
  std::error_code ec;
  // An existing folder is no error here, and the error_code form reports failures without
  // throwing.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("BrightwickAlphaScreenshot: could not create " + folder.string() + ": " + ec.message());
    return std::nullopt;
  }
  std::filesystem::path file = folder / FileName(PRODUCT_NAME, std::time(nullptr));
  if (!WritePng(*image, file)) return std::nullopt;
  return file;
}

YEWFIELD_REGISTER_COMPONENT(BrightwickAlphaScreenshot) {
  type.Field("Width", &BrightwickAlphaScreenshot::Width);
  type.Field("Height", &BrightwickAlphaScreenshot::Height);
  type.Field("UpScale", &BrightwickAlphaScreenshot::UpScale);
  type.Field("AlphaBackground", &BrightwickAlphaScreenshot::AlphaBackground);
  type.Method("SaveScreenshot", &BrightwickAlphaScreenshot::SaveScreenshotAction);
}

}  // namespace Brightwick::AppSDK::Dev
