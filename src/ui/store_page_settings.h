#pragma once
// Where the rate-app window sends the player: the store's app-details address (ending in the
// query key "id=") and the application identifier appended to it. Designer data
// (resources/config/ui/store_page.json, {"$type": "StorePageSettings"}).

#include <string>

#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

struct StorePageSettings {
  std::string GOOGLE_PLAY_LINK = "https://play.google.com/store/apps/details?id=";
  std::string ApplicationIdentifier;
};
YEWFIELD_RECORD(StorePageSettings);

}  // namespace Brightwick::Casual::SDK
