#pragma once
// A particle system: billboards emitted in bursts or at a rate, each living its lifetime
// under gravity, with colour and size over life. It simulates in the engine's frame (headless
// too); the renderer draws particles() as camera-facing quads, additive or alpha-blended.
// An effect template whose system has stopAction Destroy removes its object once it has
// stopped and its last particle died.
//
// Timeline: Play() starts the clock; emission begins after startDelay and lasts duration
// seconds (rate over time, bursts at their times within it), then stops, or starts over when
// looping. Particles already emitted live out their lifetime. Emitted particles are simulated
// from the moment within the frame they were due, so emission does not depend on the frame
// rate, and they move exactly under gravity (p += v dt + g dt²/2), so a particle's drop is
// g t²/2 at any frame time. Game time, or unscaled time with useUnscaledTime. Only an active
// and enabled system simulates. Every random value comes from the engine's generator
// (Platform::Random) in a fixed order, so the same seed gives the same particles.
//
// Shapes, in the object's local space (+Y up):
//   Point   from the centre, in every direction
//   Sphere  from inside a ball of shapeRadius, outward
//   Cone    from a disc of shapeRadius in the local XZ plane, along the object's up (+Y),
//           tilting outward up to shapeAngle at the rim (a fountain, a puff off the ground)
//   Box     from inside a box of shapeBoxSize, along the object's up
//
// Simulation space: World particles stay where they were emitted; Local particles move with
// the object (they are stored in world space and carried by the object's motion each Update;
// gravity still points down the world's Y).
//
// stopAction: once the system stopped (Stop, or the end of a non-looping duration) and its
// last particle died, Disable deactivates the object and Destroy destroys it.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/field_codec.h"

namespace Platform {

enum class ParticleStopAction : int { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleShape : int { Point = 0, Sphere = 1, Cone = 2, Box = 3 };
enum class ParticleBlend : int { Alpha = 0, Additive = 1 };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle, after the start delay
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
  float startSize = 0.1f;    // size at birth; size over life scales it
};

template <class T>
class RecordReader;
// Bursts read from templates as {"time": t, "count": n}.
void DescribeRecord(RecordReader<ParticleBurst>& record);

class ParticleSystem : public Component {
 public:
  // Particles one system holds at most, whatever maxParticles says; templates asking for
  // more (maxParticles, a burst's count) are refused.
  static constexpr int kMaxParticlesPerSystem = 100000;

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
  glm::vec3 shapeBoxSize{1.0f};         // Box shape: edge lengths in metres
  glm::vec2 startRotation{0.0f, 0.0f};  // min, max degrees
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

  // Seconds since Play, including the start delay.
  float time() const { return static_cast<float>(_time); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // One simulation step of dt seconds: what Update does with the frame's delta time.
  void Simulate(float dt);

 private:
  // Emits over the emission clock interval (from, to], to being the clock at the frame's end.
  void EmitBetween(double from, double to);
  // One particle born at emission clock `bornAt`, advanced to the frame's end `now`.
  void Spawn(double bornAt, double now);
  void Integrate(Particle& p, float dt) const;
  void UpdateLook(Particle& p) const;
  void FollowObject();
  void RunStopAction();

  std::vector<Particle> _particles;
  bool _playing = false;
  double _time = 0;         // since Play, including the start delay
  double _emitCarry = 0;    // fractional particles owed by the rate
  size_t _nextBurst = 0;    // into _burstOrder, within the current cycle
  int _cycle = 0;           // loops completed since Play
  std::vector<ParticleBurst> _burstOrder;  // bursts sorted by time, taken at Play
  bool _stopPending = false;  // stopped since playing: the stop action waits for the last particle
  glm::mat4 _lastLocalToWorld{1.0f};  // the object's pose the particles were last carried to
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::ParticleStopAction, {{Platform::ParticleStopAction::None, "None"},
                                                   {Platform::ParticleStopAction::Disable, "Disable"},
                                                   {Platform::ParticleStopAction::Destroy, "Destroy"}});
YEWFIELD_ENUM_NAMES(Platform::ParticleShape, {{Platform::ParticleShape::Point, "Point"},
                                              {Platform::ParticleShape::Sphere, "Sphere"},
                                              {Platform::ParticleShape::Cone, "Cone"},
                                              {Platform::ParticleShape::Box, "Box"}});
YEWFIELD_ENUM_NAMES(Platform::ParticleBlend, {{Platform::ParticleBlend::Alpha, "Alpha"},
                                              {Platform::ParticleBlend::Additive, "Additive"}});
