#pragma once
// The device as SDL sees it: the user's preferred locales, and the system's handler for web
// addresses (on Linux SDL starts xdg-open directly, with the address as its one argument; no
// shell ever parses it).

#include "platform/device/device.h"

namespace Platform {

class SdlDevicePlatform : public DevicePlatform {
 public:
  std::vector<std::string> PreferredLocales() override;
  bool OpenURL(const std::string& url) override;
};

}  // namespace Platform
