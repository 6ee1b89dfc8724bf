#pragma once
// The impulses in flight. Sources add them; listeners read the sum on their channels each
// frame; an impulse is dropped at the end of the first frame in which its duration is over,
// and contributes exactly nothing from that moment on, so a camera comes back exactly to
// rest. Impulses run on game time (a paused game freezes them) unless ignoreTimeScale is set.
// Every listener hears an impulse at full strength wherever it is: the game has one camera.
//
//   engine.System<ImpulseManager>().Add(definition, velocity);

#include <vector>

#include <glm/glm.hpp>

#include "platform/camera/impulse_definition.h"
#include "platform/engine.h"

namespace Platform {

class ImpulseManager : public EngineSystem {
 public:
  explicit ImpulseManager(Engine& engine) : _engine(engine) {}
  void OnPhase(FramePhase phase) override;

  bool ignoreTimeScale = false;

  // Starts an impulse now. A Rumble draws its stretch of noise from the game's seeded random
  // generator, so a replay shakes the same way.
  void Add(const ImpulseDefinition& definition, const glm::vec3& velocity);
  // The summed displacement, now, of the impulses on any channel of the mask; exactly zero
  // when none is running.
  glm::vec3 Displacement(int channelMask) const;
  int activeCount() const { return static_cast<int>(_impulses.size()); }
  void Clear() { _impulses.clear(); }

 private:
  struct Impulse {
    ImpulseDefinition definition;
    glm::vec3 velocity;
    double start;
    float noiseSeed;
  };
  double Now() const;

  Engine& _engine;
  std::vector<Impulse> _impulses;
};

}  // namespace Platform
