/*
 * Walks the entries filled in from the template, asks BrightwickLocalization for each key's text
 * and hands usable text to the entry, which writes it to its own label.
 */
#include "services/localization/localization_controller.h"

#include "platform/type_registry.h"
#include "services/localization/brightwick_localization.h"

namespace Brightwick::AppSDK::Services {

YEWFIELD_RECORD(LocalizationUIEntity) {
  record.Field("LocalizationKey", &LocalizationUIEntity::LocalizationKey);
  record.Field("TextBox", &LocalizationUIEntity::TextBox);
}

void LocalizationUIEntity::SetLocaleText(const std::string& text) {
  if (TextBox.Alive()) TextBox->text = text;
}

void LocalizationController::SetLocalizationTexts() {
  for (LocalizationUIEntity& entry : LocalizationUiEntities) {
    // An entry whose label is gone is skipped before the lookup, and the loop goes on with the
    // rest.
    if (!entry.TextBox.Alive()) continue;
    std::optional<std::string> text = BrightwickLocalization::GetLocalizationText(entry.LocalizationKey);
    if (text && !text->empty()) entry.SetLocaleText(*text);
  }
}

YEWFIELD_REGISTER_COMPONENT(LocalizationController) {
  type.Field("LocalizationUiEntities", &LocalizationController::LocalizationUiEntities);
}

}  // namespace Brightwick::AppSDK::Services
