#pragma once
// The SDL2 + OpenGL 3.3 core backend: one window, one context, libepoxy for GL entry points.
// Init, shutdown, pump events, present, screenshot: everything above runs headless too.

#include <memory>

#include "platform/backend.h"

namespace Platform {

// A backend that opens a real window. Init fails cleanly (one log line) without a display.
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace Platform
