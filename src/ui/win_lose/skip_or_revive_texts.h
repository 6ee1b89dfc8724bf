#pragma once
// SkipOrReviveTexts: the wording of the lose window's rewarded offer, which either skips the
// level or revives the player in it, as the configuration's lose mechanic says. The interface
// controller applies the mechanic when it prepares the windows.

#include <string>

#include "core/config_enums.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class SkipOrReviveTexts : public Platform::Component {
 public:
  Platform::Ref<Platform::UI::Text> Title;   // the question over the countdown
  Platform::Ref<Platform::UI::Text> Action;  // the offer button's caption
  std::string SkipTitle = "SKIP THIS LEVEL?";
  std::string SkipAction = "SKIP LEVEL";
  std::string ReviveTitle = "KEEP PLAYING?";
  std::string ReviveAction = "REVIVE";

  void Apply(LoseAdsMechanicType mechanic);
};

}  // namespace Brightwick::Casual::SDK
