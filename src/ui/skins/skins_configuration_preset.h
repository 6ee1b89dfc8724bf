#pragma once
// SkinsConfigurationPreset: the skin catalogue, an asset
// ("config/skins/skins_configuration_preset"). Reading reports a duplicated Index (the first
// entry wins, as GetSkinById finds it), an id below 10 (it would sit on no page) and
// malformed template paths; a data check warns about a named template that does not exist.

#include <vector>

#include "platform/resources/record_reader.h"
#include "ui/skins/skin.h"
#include "ui/skins/skin_uniqueness.h"

namespace Brightwick::Casual::SDK {

struct SkinsConfigurationPreset {
  std::vector<Skin> Skins;

  // The first entry whose Index equals id, or null.
  const Skin* GetSkinById(int id) const;
};
YEWFIELD_RECORD(SkinsConfigurationPreset);

}  // namespace Brightwick::Casual::SDK
