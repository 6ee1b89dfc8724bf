/*
 * Binds the catalogue records to their field names and checks them as they are read. Problems are
 * reported through the context and the entries stay in the list, so lookups must cope with a
 * faulty catalogue. The PointerScope objects nest to name the place of a problem, for example
 * Skins, then the element number, then Index.
 */
#include "ui/skins/skins_configuration_preset.h"

#include <filesystem>
#include <set>
#include <string>

#include "platform/resources/resources.h"

#include "ui/skins/skin_color_entity.h"
#include "ui/skins/skin_info_entity.h"

namespace Brightwick::Casual::SDK {

using Platform::DataFieldContext;
using Platform::PointerScope;

namespace {

// An icon names a picture under resources/ (png, jpg, tga or bmp): a malformed name is an
// error; a picture that is not there yet is a data-check warning.
void CheckIcon(DataFieldContext& ctx, const std::string& sprite, const char* field) {
  // An empty name stands for a plain quad and a "camera:" name has no picture file, so neither is
  // checked; rfind with position 0 tests the prefix only.
  if (sprite.empty() || sprite.rfind("camera:", 0) == 0) return;
  PointerScope at(ctx, field);
  if (std::string why = Platform::Resources::CheckPath(sprite); !why.empty()) {
    ctx.Report(std::string("icon \"") + sprite + "\": " + why);
    return;
  }
  // The sprite name is captured by copy because the check runs later, when the record may be gone.
  // One file with any of the four extensions is enough, and the error_code overload keeps a file
  // system error from throwing.
  ctx.CheckLater([sprite]() -> std::vector<Platform::DataProblem> {
    std::error_code ec;
    for (const char* extension : {".png", ".jpg", ".tga", ".bmp"})
      if (std::filesystem::exists(Platform::Resources::Root() / Platform::Resources::FileFor(sprite, extension), ec))
        return {};
    return {Platform::DataProblem{"", "", "icon \"" + sprite + "\": " + Platform::Resources::FileFor(sprite, ".png") +
                                              " does not exist yet",
                                  true}};
  });
}

}  // namespace

// The result points into Skins, so it is valid only while this preset lives and the vector is
// unchanged.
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
  record.Check([](const Skin& skin, DataFieldContext& ctx) {
    CheckIcon(ctx, skin.IconLocked, "IconLocked");
    CheckIcon(ctx, skin.IconUnlocked, "IconUnlocked");
  });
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
      // Id 9 would give page 9 / 10 - 1 = -1. Such an id is not put in seen, so two entries with
      // id 9 give two range reports and no duplicate report.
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
