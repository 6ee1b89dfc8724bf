/*
 * Forwards every call to the clock of the current engine and keeps no state of its own, narrowing
 * the clock's doubles to float.
 */
#include "platform/time.h"

#include <algorithm>

#include "platform/engine.h"

namespace Platform {

float Time::time() { return static_cast<float>(Engine::Current().clock().time); }
float Time::deltaTime() { return static_cast<float>(Engine::Current().clock().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().clock().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().clock().unscaledDeltaTime); }
float Time::fixedTime() { return static_cast<float>(Engine::Current().clock().fixedTime); }
float Time::timeScale() { return static_cast<float>(Engine::Current().clock().timeScale); }
// A negative scale is stored as 0, and so is NaN, because std::max returns its first argument when
// the comparison is false.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(0.0f, scale); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().clock().realtimeSinceStartup); }
uint64_t Time::frameCount() { return Engine::Current().clock().frameCount; }

}  // namespace Platform
