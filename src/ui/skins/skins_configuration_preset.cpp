#include "ui/skins/skins_configuration_preset.h"

#include <set>
#include <string>

#include "ui/skins/skin_color_entity.h"
#include "ui/skins/skin_info_entity.h"

namespace Brightwick::Casual::SDK {

using Platform::DataFieldContext;
using Platform::PointerScope;

const Skin* SkinsConfigurationPreset::GetSkinById(int id) const {
  for (const Skin& skin : Skins)
    if (skin.Index == id) return &skin;
  return nullptr;
}

YEWFIELD_RECORD(Skin) {
  record.Field("IconLocked", &Skin::IconLocked);
  record.Field("IconUnlocked", &Skin::IconUnlocked);
  record.Field("Index", &Skin::Index);
  record.Field("Uniqueness", &Skin::Uniqueness);
  record.Field("SkinPrefab", &Skin::SkinPrefab);
  record.Field("SkinPreviewPrefab", &Skin::SkinPreviewPrefab);
}

YEWFIELD_RECORD(SkinColorEntity) {
  record.Field("ColorSprite", &SkinColorEntity::ColorSprite);
  record.Field("Materials", &SkinColorEntity::Materials);
  record.Field("MaterialsIndexes", &SkinColorEntity::MaterialsIndexes);
}

YEWFIELD_RECORD(SkinInfoEntity) {
  record.Field("SkinPrefab", &SkinInfoEntity::SkinPrefab);
  record.Field("SkinPreviewPrefab", &SkinInfoEntity::SkinPreviewPrefab);
  record.Field("Colors", &SkinInfoEntity::Colors);
}

YEWFIELD_RECORD(SkinsConfigurationPreset) {
  record.Field("Skins", &SkinsConfigurationPreset::Skins);
  record.Check([](const SkinsConfigurationPreset& preset, DataFieldContext& ctx) {
    PointerScope skins(ctx, "Skins");
    std::set<int> seen;
    for (size_t i = 0; i < preset.Skins.size(); ++i) {
      const Skin& skin = preset.Skins[i];
      PointerScope element(ctx, i);
      if (skin.Index < 10) {
        PointerScope at(ctx, "Index");
        ctx.Report("skin id " + std::to_string(skin.Index) + " is below 10: it would sit on no page (page = id / 10 - 1)");
      } else if (!seen.insert(skin.Index).second) {
        PointerScope at(ctx, "Index");
        ctx.Report("skin id " + std::to_string(skin.Index) + " is listed twice; the first entry is the one used");
      }
    }
  });
}

}  // namespace Brightwick::Casual::SDK
