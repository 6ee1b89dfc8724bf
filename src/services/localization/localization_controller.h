#pragma once
// Puts the localized texts into a screen's labels on the screen's first frame. Each entry names
// a key and a label; a label whose key has no text (missing, or empty) keeps the text it was
// designed with.
//
// Template fields: "LocalizationUiEntities": [ { "LocalizationKey": "tap", "TextBox": "@Hint/Label" } ].

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources/record_reader.h"
#include "platform/ui/text.h"

namespace Brightwick::AppSDK::Services {

struct LocalizationUIEntity {
  std::string LocalizationKey;
  Platform::Ref<Platform::UI::Text> TextBox;

  // Sets the label's text when the label exists.
  void SetLocaleText(const std::string& text);
};
YEWFIELD_RECORD(LocalizationUIEntity);

class LocalizationController : public Platform::Component {
 public:
  std::vector<LocalizationUIEntity> LocalizationUiEntities;

  void Start() override { SetLocalizationTexts(); }
  void SetLocalizationTexts();
};

}  // namespace Brightwick::AppSDK::Services
