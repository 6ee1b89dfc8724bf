/*
 * Switches the title wording and the header colour together from one won-or-failed flag, skipping
 * a reference that is not alive, and registers the component's references, wordings and colours as
 * named fields.
 */
#include "ui/win_lose/win_window_title.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void WinWindowTitle::Show(bool won) {
  if (Title.Alive()) Title->text = won ? WonTitle : FailedTitle;
  if (Header.Alive()) Header->color = won ? WonColour : FailedColour;
}

YEWFIELD_REGISTER_COMPONENT(WinWindowTitle) {
  type.Field("Title", &WinWindowTitle::Title);
  type.Field("Header", &WinWindowTitle::Header);
  type.Field("WonTitle", &WinWindowTitle::WonTitle);
  type.Field("FailedTitle", &WinWindowTitle::FailedTitle);
  type.Field("WonColour", &WinWindowTitle::WonColour);
  type.Field("FailedColour", &WinWindowTitle::FailedColour);
}

}  // namespace Brightwick::Casual::SDK
