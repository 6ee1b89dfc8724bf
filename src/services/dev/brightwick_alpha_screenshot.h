#pragma once
// A development screenshot: renders the camera on this object once, at Width × UpScale by
// Height × UpScale pixels, with a transparent background when AlphaBackground is set (the
// camera then clears with a solid (0, 0, 0, 0) and keeps that background afterwards).
//
// SaveScreenshot writes the PNG into "Screenshots" in the player's profile folder, named
// "<product>_<yyyy-MM-ddTHH_mm_ss>.png" in local time: only letters, digits, '-' and '_', so no
// outside input ever becomes part of a path. Two shots in one second overwrite each other.
// Without a profile folder (tests) nothing is written.

#include <filesystem>
#include <optional>
#include <ctime>
#include <string>

#include "platform/component.h"
#include "platform/render/camera_capture.h"

namespace Brightwick::AppSDK::Dev {

class BrightwickAlphaScreenshot : public Platform::Component {
 public:
  static constexpr const char* PRODUCT_NAME = "Yewfield";
  static constexpr const char* FOLDER = "Screenshots";

  int Width = 1000;
  int Height = 1000;
  int UpScale = 4;
  bool AlphaBackground = true;

  // The picture; none (logged) without a camera on the object or without a renderer.
  std::optional<Platform::CapturedImage> Screenshot();
  // Writes the picture; the file written, or none.
  std::optional<std::filesystem::path> SaveScreenshot();

  // SaveScreenshot for a button or a persistent listener.
  void SaveScreenshotAction() { SaveScreenshot(); }

  // "<product>_<local time>.png" for a time point, every character outside [A-Za-z0-9_-]
  // dropped from the product name.
  static std::string FileName(const std::string& product, std::time_t localTime);
};

}  // namespace Brightwick::AppSDK::Dev
