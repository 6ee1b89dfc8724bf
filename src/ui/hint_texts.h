#pragma once
// The in-level hint texts the stages and tools hand to GameGUI, with the delays they use, and
// their localization keys. The stages pass the English text; GameGUI shows the player's
// language when the text is one of these and the localization has its key, else the text as
// given.
//
//   caller                                 call            text                delay (s)
//   spray gun, grinder                     MoveTutorShow   MOVE_TO_CLEAN       MOVE_TUTOR_DELAY
//   vacuum tool of the vacuum stage        MoveTutorShow   MOVE_THE_PIPE       MOVE_TUTOR_DELAY
//   vacuum tool of any other stage         MoveTutorShow   MOVE_THE_TOOL       OTHER_TOOL_MOVE_TUTOR_DELAY
//   grass saw                              MoveTutorShow   MOVE_TO_DRIVE       MOVE_TUTOR_DELAY
//   engraver                               MoveTutorShow   MOVE_TO_ENGRAVE     MOVE_TUTOR_DELAY
//   paint tool                             MoveTutorShow   MOVE_TO_PAINT       MOVE_TUTOR_DELAY
//   painter stage (pattern)                MoveTutorShow   MOVE_THE_PATTERN    MOVE_TUTOR_DELAY
//   coffin drag and drop                   MoveTutorShow   MOVE_THE_COFFIN     MOVE_TUTOR_DELAY
//   old tomb drag and drop                 MoveTutorShow   MOVE_THE_OLD_TOMB   MOVE_TUTOR_DELAY
//   grass filling                          HoldTutorShow   HOLD_TO_PLAY        (at once)
// The paint tool and the painter stage show the next button with NextBtnGOShowDelayed and
// NEXT_BUTTON_DELAY.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brightwick::Casual::Yewfield {

struct HintTexts {
  static constexpr const char* MOVE_TO_CLEAN = "Move to clean";
  static constexpr const char* MOVE_THE_PIPE = "Move the pipe";
  static constexpr const char* MOVE_THE_TOOL = "Move the tool";
  static constexpr const char* MOVE_TO_DRIVE = "Move to drive";
  static constexpr const char* MOVE_TO_ENGRAVE = "Move to engrave";
  static constexpr const char* MOVE_TO_PAINT = "Move to paint";
  static constexpr const char* MOVE_THE_PATTERN = "Move the pattern";
  static constexpr const char* MOVE_THE_COFFIN = "Move the coffin";
  static constexpr const char* MOVE_THE_OLD_TOMB = "Move the old tomb";
  static constexpr const char* HOLD_TO_PLAY = "Hold to play";

  static constexpr float MOVE_TUTOR_DELAY = 0.1f;
  static constexpr float OTHER_TOOL_MOVE_TUTOR_DELAY = 2.0f;
  static constexpr float NEXT_BUTTON_DELAY = 0.05f;

  struct Entry {
    const char* text;  // as the stages pass it (English)
    const char* key;   // its localization key
  };
  // Every hint text with its key.
  static const std::vector<Entry>& All();
  // The localization key of a hint text, or none for any other text.
  static std::optional<std::string_view> KeyOf(std::string_view text);
  // The text in the player's language: the localized text of its key, else the text as given.
  static std::string Localized(const std::string& text);
};

}  // namespace Brightwick::Casual::Yewfield
