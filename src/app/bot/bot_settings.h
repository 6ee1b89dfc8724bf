#pragma once
// BotSettings: the designer's limits for the autoplay bot, the record "config/bot".
// A stage that has not completed after StageBudgetSeconds of game time ends the run with a
// line naming the level and the stage; a step between stages (the main screen, the level's
// end, a window) gets StepBudgetSeconds. A rewarded offer the bot takes and that shows no video
// within OfferWaitSeconds is given up for the window's plain choice, as a player would.

#include <string>
#include <vector>

#include "platform/resources/record_reader.h"

namespace Yewfield::App::Bot {

struct BotSettings {
  static constexpr const char* kPath = "config/bot";

  float StageBudgetSeconds = 90.0f;  // game time one stage may take
  float StepBudgetSeconds = 60.0f;   // game time a step between stages may take
  float OfferWaitSeconds = 3.0f;     // game time a taken offer may take to show its video
  float PaintSeconds = 1.5f;         // game time of painting before the paint gun's Next
  float EngraveSeconds = 3.0f;       // game time of engraving before the engraver's Next

  // Reads the record at `path`; every problem (file, field; an unknown key, a missing file) is
  // appended to `problems`, and a value with a problem keeps its default.
  static BotSettings Load(const std::string& path, std::vector<std::string>& problems);
};
YEWFIELD_RECORD(BotSettings);

}  // namespace Yewfield::App::Bot
