#pragma once
// Skin: one entry of the skin catalogue. Ids are grouped by tens per page of the skins
// window: page = Index / 10 - 1, so ids 10..19 are page 0 and 27 is on page 1.
//
// Icons are sprite names (a picture under resources/, e.g. "skins/icons/skin_10_unlocked",
// or a texture registered in the material library); "" shows a plain quad.

#include <string>

#include "platform/resources/record_reader.h"
#include "platform/resources/template_ref.h"
#include "ui/skins/skin_uniqueness.h"

namespace Brightwick::Casual::SDK {

struct Skin {
  std::string IconLocked;                             // sprite of a locked skin
  std::string IconUnlocked;                           // sprite of an owned skin; reward screens too
  int Index = 0;                                      // skin id
  SkinUniqueness Uniqueness = SkinUniqueness::Common;  // how it is obtained
  Platform::TemplateRef SkinPrefab;                   // the playable skin; its root carries a PlayerController
  Platform::TemplateRef SkinPreviewPrefab;            // the model the skins window shows

  // Index / 10 - 1 (integer division).
  int PageNumber() const { return Index / 10 - 1; }
};
YEWFIELD_RECORD(Skin);

}  // namespace Brightwick::Casual::SDK
