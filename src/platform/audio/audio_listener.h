#pragma once
// The ears of the scene, usually on the main camera. Optional here: sound plays with or
// without one, so a scene built in code needs none. Its static volume scales everything the
// current engine plays.

#include "platform/component.h"

namespace Platform {

class AudioListener : public Component {
 public:
  // The master volume of the current engine, 0..1 (default 1).
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace Platform
