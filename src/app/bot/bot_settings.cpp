/*
 * Ties each key of the bot's record to its member and accepted range, and loads a BotSettings
 * through that table.
 */
#include "app/bot/bot_settings.h"

#include "platform/resources/assets.h"

namespace Yewfield::App::Bot {

YEWFIELD_RECORD(BotSettings) {
  using S = BotSettings;
  record.Field("StageBudgetSeconds", &S::StageBudgetSeconds, Platform::FieldBounds::Range(1, 3600));
  record.Field("StepBudgetSeconds", &S::StepBudgetSeconds, Platform::FieldBounds::Range(1, 3600));
  record.Field("OfferWaitSeconds", &S::OfferWaitSeconds, Platform::FieldBounds::Range(0.1, 600));
  // The lower bound drops to 0 here and for engraving, while both budgets start at 1.
  record.Field("PaintSeconds", &S::PaintSeconds, Platform::FieldBounds::Range(0, 600));
  record.Field("EngraveSeconds", &S::EngraveSeconds, Platform::FieldBounds::Range(0, 600));
}

BotSettings BotSettings::Load(const std::string& path, std::vector<std::string>& problems) {
  // Starts from the member initialisers, so a field the read leaves untouched keeps its default,
  // such as 90 for StageBudgetSeconds.
  BotSettings settings;
  std::vector<Platform::DataProblem> found;
  Platform::Assets::Read(path, settings, found);
  // An unknown key is reported too: a misspelt budget would otherwise leave the default silently.
  for (const Platform::DataProblem& p : found) problems.push_back(p.ToString());
  // Returned even when problems were found; the caller learns of them only through `problems`.
  return settings;
}

}  // namespace Yewfield::App::Bot
