#pragma once
// LevelsPreset: the level list of a cohort, in one of two forms. With UseResourcesLoading the
// levels are loaded by resource path from Levels; otherwise NonResourcesLevels is used
// directly (level template paths too, until templates can be referenced in assets).

#include <string>
#include <vector>

namespace Brightwick::Casual::SDK {

struct LevelsPreset {
  bool UseResourcesLoading = false;             // which list is the level list
  std::vector<std::string> Levels;              // resource paths of level templates
  std::vector<std::string> NonResourcesLevels;  // level templates used directly

  // Length of the selected list.
  int LevelCount() const {
    return static_cast<int>(UseResourcesLoading ? Levels.size() : NonResourcesLevels.size());
  }

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit&& visit) {
    visit("UseResourcesLoading", self.UseResourcesLoading);
    visit("Levels", self.Levels);
    visit("NonResourcesLevels", self.NonResourcesLevels);
  }
};

}  // namespace Brightwick::Casual::SDK
