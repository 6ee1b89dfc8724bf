#pragma once
// The program's frame loop: builds the engine for the options, loads the loader scene and
// runs frames until the frame budget is spent or the window closes.

#include "app/launch_options.h"

namespace Yewfield::App {

// Returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace Yewfield::App
