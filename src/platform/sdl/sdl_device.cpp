/*
 * Reads the user's locales from SDL, falling back to the environment's when SDL names none, and
 * passes web addresses to the system.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>

#include "platform/log.h"

namespace Platform {

std::vector<std::string> SdlDevicePlatform::PreferredLocales() {
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return EnvironmentLocales();
  std::vector<std::string> out;
  // The list ends at an entry with null language; country may be null, giving "en" rather than
  // "en_GB".
  for (SDL_Locale* l = list; l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
  SDL_free(list);
  return out.empty() ? EnvironmentLocales() : out;
}

bool SdlDevicePlatform::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(std::string("OpenURL: the system could not open the address (") + SDL_GetError() + ")");
  return false;
}

}  // namespace Platform
