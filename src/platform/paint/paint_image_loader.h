#pragma once
// Where paint components get their pictures (a paintable's starting image, a mask, a counter's
// reference or region) from. Images are named by resource path in templates; the resources
// package installs the loader that turns a path into pixels (decoding PNGs and the like is its
// business, not painting's). Until one is installed every named image fails with a message.

#include <functional>
#include <optional>
#include <string>

#include "platform/paint/paint_surface.h"

namespace Platform {

// Returns the image, or nullopt with a reason in `error`.
using PaintImageLoader = std::function<std::optional<RgbaImage>(const std::string& path, std::string& error)>;

// Replaces the loader (an empty function removes it). Returns the previous one.
PaintImageLoader SetPaintImageLoader(PaintImageLoader loader);

// Loads through the installed loader. On failure writes one error naming `owner` (the component
// and object), the field and the path, and returns nullopt.
std::optional<RgbaImage> LoadPaintImage(const std::string& path, const std::string& owner, const std::string& field);

}  // namespace Platform
