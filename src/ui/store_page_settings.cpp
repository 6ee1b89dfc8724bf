/*
 * Maps the two string keys of a store page record to the struct's members.
 */
#include "ui/store_page_settings.h"

namespace Brightwick::Casual::SDK {

YEWFIELD_RECORD(StorePageSettings) {
  record.Field("GOOGLE_PLAY_LINK", &StorePageSettings::GOOGLE_PLAY_LINK);
  record.Field("ApplicationIdentifier", &StorePageSettings::ApplicationIdentifier);
}

}  // namespace Brightwick::Casual::SDK
