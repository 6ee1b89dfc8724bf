/*
 * Turns the fixed English hint texts into the player's language. Localized looks the text up in
 * the table through KeyOf, asks the localization for that key, and returns its argument unchanged
 * when either step yields nothing.
 */
#include "ui/hint_texts.h"

#include "services/localization/brightwick_localization.h"

namespace Brightwick::Casual::Yewfield {

const std::vector<HintTexts::Entry>& HintTexts::All() {
  static const std::vector<Entry> entries = {
      {MOVE_TO_CLEAN, "hint_move_to_clean"},       {MOVE_THE_PIPE, "hint_move_the_pipe"},
      {MOVE_THE_TOOL, "hint_move_the_tool"},       {MOVE_TO_DRIVE, "hint_move_to_drive"},
      {MOVE_TO_ENGRAVE, "hint_move_to_engrave"},   {MOVE_TO_PAINT, "hint_move_to_paint"},
      {MOVE_THE_PATTERN, "hint_move_the_pattern"}, {MOVE_THE_COFFIN, "hint_move_the_coffin"},
      {MOVE_THE_OLD_TOMB, "hint_move_the_old_tomb"}, {HOLD_TO_PLAY, "hint_hold_to_play"},
  };
  return entries;
}

std::optional<std::string_view> HintTexts::KeyOf(std::string_view text) {
  // The match is by exact characters, so a hint worded or cased differently has no key.
  for (const Entry& entry : All())
    if (text == entry.text) return std::string_view(entry.key);
  return std::nullopt;
}

std::string HintTexts::Localized(const std::string& text) {
  std::optional<std::string_view> key = KeyOf(text);
  if (!key) return text;
  std::optional<std::string> localized = AppSDK::Services::BrightwickLocalization::GetLocalizationText(*key);
  // An empty translation counts as none, so it does not blank the hint.
  return localized && !localized->empty() ? *localized : text;
}

}  // namespace Brightwick::Casual::Yewfield
