#pragma once
// CohortData: one A/B test cohort of the services settings. Its name is what the remote
// configuration sends under "cohort" (compared exactly, case-sensitive); its index is the
// number reported to analytics; its three presets are the whole game configuration of the
// cohort, named by resource path ("config/common_game_config") and loaded when asked.

#include <string>

#include "core/common_game_config.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/resources/assets.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::AppSDK::Services {

struct CohortData {
  std::string CohortName;                                                        // as the remote configuration sends it
  int CohortIndex = 0;                                                           // number reported to analytics
  Platform::AssetRef<Casual::SDK::CommonGameConfig> MainPreset;                 // the game configuration
  Platform::AssetRef<Casual::SDK::SpecificConfigurationProfile> SpecificPreset;  // audio, particles, vibration
  Platform::AssetRef<Casual::SDK::LevelsPreset> LevelsPreset;                    // the level list
};
YEWFIELD_RECORD(CohortData);

}  // namespace Brightwick::AppSDK::Services
