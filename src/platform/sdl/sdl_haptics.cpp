/*
 * Plays a pattern as timed rumble commands without blocking: Play keeps a copy and sends the first
 * pulse at once, and later Update calls send the rest as they fall due. HandleEvent maintains the
 * open controllers, which Rumble prefers to the device Start opened. Stop closes both kinds and
 * drops the pattern.
 */
#include "platform/sdl/sdl_haptics.h"

#include <algorithm>

namespace Platform {

SdlHaptics::~SdlHaptics() { Stop(); }

void SdlHaptics::Start() {
  for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) _haptic = h;
    else if (h) SDL_HapticClose(h);
  }
}

void SdlHaptics::Stop() {
  for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
  _controllers.clear();
  if (_haptic) SDL_HapticClose(_haptic);
  _haptic = nullptr;
  _pattern = {};
  _next = 0;
}

void SdlHaptics::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
      if (std::find(_controllers.begin(), _controllers.end(), c) == _controllers.end()) _controllers.push_back(c);
      else SDL_GameControllerClose(c);  // already ours: SDL counted the open twice
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    // On removal the event carries an instance id, not the device index used on arrival, so it is
    // matched against each controller's joystick.
    for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
        SDL_GameControllerClose(*it);
        _controllers.erase(it);
        break;
      }
  }
}

void SdlHaptics::Play(const HapticPattern& pattern, const std::string&, double) {
  if (!hasDevice() || pattern.pulses.empty()) return;
  _pattern = pattern;
  _next = 0;
  _nextAt = SDL_GetTicks64();
  Update();
}

void SdlHaptics::Update() {
  Uint64 now = SDL_GetTicks64();
  while (_next < _pattern.pulses.size() && now >= _nextAt) {
    const HapticPulse& p = _pattern.pulses[_next++];
    Rumble(p.strength, p.durationMs);
    // Counted from the due time, not from now, so a late frame does not stretch the pattern:
    // pulses of 20 and 30 ms played at tick 1000 fall due at 1000 and 1020.
    _nextAt += static_cast<Uint64>(p.durationMs);
  }
}

void SdlHaptics::Rumble(float strength, int durationMs) {
  Uint16 level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  Uint32 ms = level ? static_cast<Uint32>(durationMs) : 0;  // 0 stops a running rumble
  if (!_controllers.empty()) {
    for (SDL_GameController* c : _controllers) SDL_GameControllerRumble(c, level, level, ms);
  } else if (_haptic) {
    if (level) SDL_HapticRumblePlay(_haptic, strength, ms);
    else SDL_HapticRumbleStop(_haptic);
  }
}

}  // namespace Platform
