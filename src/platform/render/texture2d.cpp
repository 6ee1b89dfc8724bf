/*
 * Keeps an RGBA8 image in one byte array and raises a version number on each change made here, so
 * whoever holds a copy can tell that it is out of date. Reinitialize sets the size and the buffer
 * together, and the other methods index by that size.
 */
#include "platform/render/texture2d.h"

#include <algorithm>

#include "platform/log.h"

namespace Platform {

Texture2D::Texture2D(int width, int height, glm::u8vec4 fill) { Reinitialize(width, height, fill); }

void Texture2D::Reinitialize(int width, int height, glm::u8vec4 fill) {
  _width = std::max(1, width);
  _height = std::max(1, height);
  _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
  for (size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = fill.x;
    _pixels[i + 1] = fill.y;
    _pixels[i + 2] = fill.z;
    _pixels[i + 3] = fill.w;
  }
  ++_version;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  // Four bytes per texel, row after row: in a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) *
  // 4 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  _pixels[i] = c.x;
  _pixels[i + 1] = c.y;
  _pixels[i + 2] = c.z;
  _pixels[i + 3] = c.w;
  ++_version;
}

bool Texture2D::SetPixels(std::vector<uint8_t> rgba) {
  // Tested before the move, so a refused buffer leaves the old pixels and version as they were.
  if (rgba.size() != _pixels.size()) {
    Log::Error("texture '" + _name + "': " + std::to_string(rgba.size()) + " bytes given for " +
               std::to_string(_width) + "x" + std::to_string(_height) + " RGBA8; pixels not set");
    return false;
  }
  _pixels = std::move(rgba);
  ++_version;
  return true;
}

}  // namespace Platform
