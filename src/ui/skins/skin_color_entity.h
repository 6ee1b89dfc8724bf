#pragma once
// SkinColorEntity: a colour variant of a skin, described by the materials it puts on given
// material slots. Catalogue data only: no operation applies it yet.

#include <string>
#include <vector>

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct SkinColorEntity {
  std::string ColorSprite;               // sprite of the colour button
  std::vector<std::string> Materials;    // material names (material library)
  std::vector<int> MaterialsIndexes;     // the slot each material goes on
};
YEWFIELD_RECORD(SkinColorEntity);

}  // namespace Brightwick::Casual::SDK
