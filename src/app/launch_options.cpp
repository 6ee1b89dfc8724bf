/*
 * Works out the default profile and data folders from the environment, the build setting and the
 * current directory.
 */
#include "app/launch_options.h"

#include <cstdlib>

namespace Yewfield::App {

std::filesystem::path DefaultProfileDir() {
  // A variable set to an empty string counts as unset. With neither usable, the profile goes under
  // the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "yewfield";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "yewfield";
  return std::filesystem::current_path() / "profile";
}

std::filesystem::path DefaultDataDir() {
#ifdef YEWFIELD_DEFAULT_DATA_DIR
  return std::filesystem::path(YEWFIELD_DEFAULT_DATA_DIR);
#else
  return std::filesystem::current_path() / "assets";
#endif
}

}  // namespace Yewfield::App
