#pragma once
// Pictures by resource path: "masks/face_01" reads <root>/resources/masks/face_01.png (or
// .jpg/.tga/.bmp), decoded by stb_image into RGBA8 with row 0 at the bottom (v = 0), the way
// textures and paint surfaces keep their rows.

#include <optional>
#include <string>
#include <string_view>

#include "platform/paint/paint_surface.h"

namespace Platform {

// The image, or nullopt with the reason (naming the file) in `error`.
std::optional<RgbaImage> LoadImageResource(std::string_view path, std::string& error);

// Makes painting read its named images (masks, starting pictures, references) from resources.
void InstallResourceImageLoader();

}  // namespace Platform
