/*
 * Writes one of two registered text pairs into the title and action labels.
 */
#include "ui/win_lose/skip_or_revive_texts.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

// Every mechanic except Revive gets the skip pair, None included; PrepareWinLoseWindows applies
// the texts before it hides the group. Either label may be absent without affecting the other.
void SkipOrReviveTexts::Apply(LoseAdsMechanicType mechanic) {
  bool revive = mechanic == LoseAdsMechanicType::Revive;
  if (Title.Alive()) Title->text = revive ? ReviveTitle : SkipTitle;
  if (Action.Alive()) Action->text = revive ? ReviveAction : SkipAction;
}

YEWFIELD_REGISTER_COMPONENT(SkipOrReviveTexts) {
  type.Field("Title", &SkipOrReviveTexts::Title);
  type.Field("Action", &SkipOrReviveTexts::Action);
  type.Field("SkipTitle", &SkipOrReviveTexts::SkipTitle);
  type.Field("SkipAction", &SkipOrReviveTexts::SkipAction);
  type.Field("ReviveTitle", &SkipOrReviveTexts::ReviveTitle);
  type.Field("ReviveAction", &SkipOrReviveTexts::ReviveAction);
}

}  // namespace Brightwick::Casual::SDK
