#pragma once
// FacesTextureSettings: the grid of a face atlas, a texture holding FaceXCount x FaceYCount
// faces, each cell FaceXOffset x FaceYOffset in texture units. GetRandomFace picks the
// texture offset of one cell, every cell equally likely (from the game's seeded generator).

#include <glm/glm.hpp>

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct FacesTextureSettings {
  float FaceXOffset = 0.25f;  // width of one cell
  float FaceYOffset = 0.25f;  // height of one cell
  int FaceXCount = 4;         // cells across
  int FaceYCount = 4;         // cells down
};
YEWFIELD_RECORD(FacesTextureSettings);

struct FacesTextureExtention {
  // (FaceXOffset x i, FaceYOffset x j), i in 0 .. FaceXCount - 1, j in 0 .. FaceYCount - 1.
  static glm::vec2 GetRandomFace(const FacesTextureSettings& s);
};

}  // namespace Brightwick::Casual::SDK
