#pragma once
// SkinInfoEntity: a skin's templates with its colour variants. Catalogue data only: no
// operation applies it yet.

#include <vector>

#include "platform/resources/record_reader.h"
#include "platform/resources/template_ref.h"
#include "ui/skins/skin_color_entity.h"

namespace Brightwick::Casual::SDK {

struct SkinInfoEntity {
  Platform::TemplateRef SkinPrefab;
  Platform::TemplateRef SkinPreviewPrefab;
  std::vector<SkinColorEntity> Colors;
};
YEWFIELD_RECORD(SkinInfoEntity);

}  // namespace Brightwick::Casual::SDK
