#pragma once
// A texture in CPU memory: RGBA8 pixels, row 0 at the bottom (v = 0), the way GL uploads
// them; GetPixel(0, 0) is the bottom-left texel.
//
// The renderer uploads a texture when version() differs from the one it uploaded last; every
// write through this class bumps it. A texture that is painted (a PaintableTexture) may derive
// from this class and write pixels() through MutablePixels() directly, then call MarkChanged()
// once per batch of writes, so a frame of painting costs one version bump and one upload. Or
// it may keep its own buffer and copy it in with SetPixels(). Either way a material's main
// texture is a std::shared_ptr<Texture2D>.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

enum class TextureWrap : int { Repeat = 0, Clamp = 1 };
enum class TextureFilter : int { Point = 0, Bilinear = 1 };

class Texture2D {
 public:
  // A width x height texture filled with one colour (sizes below 1 become 1).
  Texture2D(int width, int height, glm::u8vec4 fill = glm::u8vec4(255));
  virtual ~Texture2D() = default;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int width() const { return _width; }
  int height() const { return _height; }
  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Bilinear;

  // width x height x 4 bytes, rows bottom to top.
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Direct write access; call MarkChanged() when the writes are done.
  std::vector<uint8_t>& MutablePixels() { return _pixels; }
  uint64_t version() const { return _version; }
  void MarkChanged() { ++_version; }

  // Out-of-range coordinates clamp to the edge for reads and are ignored for writes.
  glm::u8vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, glm::u8vec4 colour);
  // Replaces every pixel; refused (false, one error) unless exactly width x height x 4 bytes.
  bool SetPixels(std::vector<uint8_t> rgba);
  // Changes the size; the content becomes the fill colour.
  void Reinitialize(int width, int height, glm::u8vec4 fill = glm::u8vec4(255));

 private:
  std::string _name;
  int _width = 1;
  int _height = 1;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 1;
};

}  // namespace Platform
