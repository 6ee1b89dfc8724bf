#pragma once
// A particle system: billboards emitted in bursts or at a rate, each living its lifetime
// under gravity, with colour and size over life. It simulates in the engine's frame (headless
// too); the renderer draws particles() as camera-facing quads, additive or alpha-blended.
// An effect template whose system has stopAction Destroy removes its object once it has
// stopped and its last particle died.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace Platform {

enum class ParticleStopAction : int { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleShape : int { Point = 0, Sphere = 1, Cone = 2, Box = 3 };
enum class ParticleBlend : int { Alpha = 0, Additive = 1 };

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};     // current colour (start colour times colour over life)
  float size = 0.1f;         // current size in metres
  float rotation = 0;        // degrees, around the view axis
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  // Designer fields.
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;
  float startDelay = 0;
  glm::vec2 startLifetime{1.0f, 1.0f};  // min, max seconds
  glm::vec2 startSpeed{1.0f, 2.0f};
  glm::vec2 startSize{0.1f, 0.2f};
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0;            // times 9.81 m/s² downwards
  float rateOverTime = 0;               // particles a second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;
  float shapeAngle = 25;                // cone half-angle, degrees
  glm::vec4 colorOverLifeEnd{1.0f, 1.0f, 1.0f, 0.0f};  // multiplier at death (start is 1)
  float sizeOverLifeEnd = 1.0f;         // multiplier at death
  bool simulationSpaceWorld = true;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  ParticleBlend blend = ParticleBlend::Alpha;
  std::string texture;                  // sprite name; empty = a soft round dot

  void Play();
  void Stop(bool clear = false);
  void Clear();
  // Adds particles at once, as a burst.
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  // Playing, or still showing particles.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Simulate(float dt);
  void Spawn();

  std::vector<Particle> _particles;
  bool _playing = false;
  float _time = 0;        // since Play, including the start delay
  float _emitCarry = 0;   // fractional particles owed by the rate
  size_t _nextBurst = 0;
};

}  // namespace Platform
