#pragma once
// LevelsPreset: the level list of a cohort, in one of two forms. With UseResourcesLoading the
// levels are loaded by resource path from Levels; otherwise NonResourcesLevels is used
// directly (level template paths too, until templates can be referenced in assets). Reading
// refuses an empty selected list and malformed template paths; a data check warns about a
// named level template that does not exist yet.

#include <string>
#include <vector>

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct LevelsPreset {
  bool UseResourcesLoading = false;             // which list is the level list
  std::vector<std::string> Levels;              // resource paths of level templates
  std::vector<std::string> NonResourcesLevels;  // level templates used directly

  // Length of the selected list.
  int LevelCount() const {
    return static_cast<int>(UseResourcesLoading ? Levels.size() : NonResourcesLevels.size());
  }
};
YEWFIELD_RECORD(LevelsPreset);

}  // namespace Brightwick::Casual::SDK
