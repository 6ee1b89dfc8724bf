#include "app/prefs_command.h"
namespace Yewfield::App { int RunPrefsCommand(const PrefsCommand&, std::ostream&, std::ostream&) { return 2; } }
