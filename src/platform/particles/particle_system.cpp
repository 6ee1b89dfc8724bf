#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Platform {

namespace {
constexpr float kGravity = 9.81f;
// A cycle shorter than this is treated as this long, so a looping system with a zero
// duration cannot spin through endless cycles in one frame.
constexpr double kMinimumDuration = 1e-3;
// Cycles one step may run through; a long step of a short loop emits its last cycles only.
constexpr int kMaximumCyclesPerStep = 64;

glm::vec3 RandomUnitVector(RandomGenerator& random) {
  float z = random.Range(-1.0f, 1.0f);
  float phi = random.Range(0.0f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

void ParticleSystem::Awake() { _lastLocalToWorld = transform().localToWorldMatrix(); }

void ParticleSystem::OnEnable() {
  // A pooled effect that finished (stopAction Disable) plays again when it is reactivated.
  if (playOnAwake && !_playing) Play();
}

void ParticleSystem::Update() {
  const GameClock& clock = engine().clock();
  Simulate(static_cast<float>(useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime));
}

void ParticleSystem::Play() {
  if (_playing) return;
  _playing = true;
  _stopPending = false;
  _time = 0;
  _emitCarry = 0;
  _cycle = 0;
  _nextBurst = 0;
  _burstOrder = bursts;
  std::stable_sort(_burstOrder.begin(), _burstOrder.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  _lastLocalToWorld = transform().localToWorldMatrix();
}

void ParticleSystem::Stop(bool clear) {
  if (_playing) _stopPending = true;
  _playing = false;
  if (clear) _particles.clear();
  if (_stopPending && _particles.empty()) RunStopAction();
}

void ParticleSystem::Clear() {
  _particles.clear();
  if (_stopPending && !_playing) RunStopAction();
}

void ParticleSystem::Emit(int count) {
  FollowObject();
  for (int i = 0; i < std::min(count, kMaxParticlesPerSystem); ++i) Spawn(0.0, 0.0);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  FollowObject();

  // Particles alive before this step age first; the ones emitted during it are advanced
  // from their own birth time inside EmitBetween.
  std::erase_if(_particles, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    Integrate(p, dt);
    UpdateLook(p);
    return false;
  });

  // A step of no time emits nothing: a burst at 0 waits for the clock to move.
  if (_playing && dt > 0) {
    double before = _time - startDelay;
    _time += dt;
    double now = _time - startDelay;
    if (now >= 0) EmitBetween(std::max(before, 0.0), now);
  }

  if (_stopPending && !_playing && _particles.empty()) RunStopAction();
}

void ParticleSystem::EmitBetween(double from, double to) {
  const double length = std::max(static_cast<double>(duration), kMinimumDuration);
  // A cycle's bursts fire once the emission clock reaches their time (inclusive), so a burst
  // at 0 fires in the first step; the rate owes particles over [from, to).
  for (int guard = 0; guard < kMaximumCyclesPerStep; ++guard) {
    const double cycleStart = _cycle * length;
    const double cycleEnd = cycleStart + length;
    const double segmentEnd = std::min(to, cycleEnd);

    while (_nextBurst < _burstOrder.size() && _burstOrder[_nextBurst].time <= duration &&
           cycleStart + _burstOrder[_nextBurst].time <= segmentEnd) {
      const ParticleBurst& burst = _burstOrder[_nextBurst++];
      double bornAt = std::max(from, cycleStart + burst.time);
      for (int i = 0; i < std::min(burst.count, kMaxParticlesPerSystem); ++i) Spawn(bornAt, to);
    }

    if (rateOverTime > 0 && segmentEnd > from) {
      double owed = _emitCarry + rateOverTime * (segmentEnd - from);
      // At most a full system's worth per step, converted only once it fits an int.
      int whole = static_cast<int>(std::min(std::floor(owed), static_cast<double>(kMaxParticlesPerSystem)));
      for (int i = 1; i <= whole; ++i) Spawn(from + (i - _emitCarry) / rateOverTime, to);
      _emitCarry = owed - std::floor(owed);  // owed beyond the cap is dropped
    }

    if (segmentEnd < cycleEnd) return;
    // The cycle is over at `cycleEnd`.
    if (!looping) {
      _playing = false;
      _stopPending = true;
      return;
    }
    ++_cycle;
    _nextBurst = 0;
    from = cycleEnd;
  }
  // A long step through many short cycles: carry on from where the clock is now.
  _cycle = static_cast<int>(std::floor(to / length));
  _nextBurst = 0;
}

void ParticleSystem::Spawn(double bornAt, double now) {
  RandomGenerator& random = engine().random();
  // Always the same draws in the same order, whatever the settings, so one field changing
  // does not shift every later random value of the game.
  Particle p;
  p.lifetime = random.Range(startLifetime.x, startLifetime.y);
  float speed = random.Range(startSpeed.x, startSpeed.y);
  p.startSize = random.Range(startSize.x, startSize.y);
  p.rotation = random.Range(startRotation.x, startRotation.y);
  float u = random.Range(0.0f, 1.0f);
  float v = random.Range(0.0f, 1.0f);
  float w = random.Range(0.0f, 1.0f);
  glm::vec3 unit = RandomUnitVector(random);
  if (static_cast<int>(_particles.size()) >= std::min(maxParticles, kMaxParticlesPerSystem)) return;

  glm::vec3 local(0.0f);
  glm::vec3 direction(0.0f, 1.0f, 0.0f);
  switch (shape) {
    case ParticleShape::Point:
      direction = unit;
      break;
    case ParticleShape::Sphere:
      local = unit * (shapeRadius * std::cbrt(u));
      direction = unit;
      break;
    case ParticleShape::Cone: {
      float phi = v * glm::two_pi<float>();
      float r = std::sqrt(u);  // uniform over the disc's area
      float tilt = glm::radians(shapeAngle) * (shapeRadius > 0 ? r : std::sqrt(w));
      local = glm::vec3(std::cos(phi), 0.0f, std::sin(phi)) * (shapeRadius * r);
      direction = {std::sin(tilt) * std::cos(phi), std::cos(tilt), std::sin(tilt) * std::sin(phi)};
      break;
    }
    case ParticleShape::Box:
      local = (glm::vec3(u, v, w) - 0.5f) * shapeBoxSize;
      break;
  }

  const Transform& t = transform();
  p.position = t.TransformPoint(local);
  glm::vec3 worldDirection = t.TransformDirection(direction);
  float length = glm::length(worldDirection);
  p.velocity = length > 0 ? worldDirection * (speed / length) : glm::vec3(0.0f);

  float age = static_cast<float>(std::max(0.0, now - bornAt));
  if (age >= p.lifetime) return;
  p.age = age;
  Integrate(p, age);
  UpdateLook(p);
  _particles.push_back(p);
}

void ParticleSystem::Integrate(Particle& p, float dt) const {
  // Exact for constant acceleration: the drop under gravity is g t²/2 at any step size.
  glm::vec3 acceleration(0.0f, -kGravity * gravityModifier, 0.0f);
  p.position += p.velocity * dt + 0.5f * acceleration * dt * dt;
  p.velocity += acceleration * dt;
}

void ParticleSystem::UpdateLook(Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  p.color = startColor * glm::mix(glm::vec4(1.0f), colorOverLifeEnd, t);
  p.size = p.startSize * glm::mix(1.0f, sizeOverLifeEnd, t);
}

void ParticleSystem::FollowObject() {
  const glm::mat4& now = transform().localToWorldMatrix();
  if (!simulationSpaceWorld && now != _lastLocalToWorld && !_particles.empty()) {
    // Carry every particle by the object's motion since the last step: its position and
    // velocity stay what they were relative to the object.
    glm::mat4 delta = now * glm::inverse(_lastLocalToWorld);
    glm::mat3 linear(delta);
    for (Particle& p : _particles) {
      p.position = glm::vec3(delta * glm::vec4(p.position, 1.0f));
      p.velocity = linear * p.velocity;
    }
  }
  _lastLocalToWorld = now;
}

void ParticleSystem::RunStopAction() {
  _stopPending = false;
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      engine().Destroy(gameObject());
      break;
  }
}

YEWFIELD_RECORD(ParticleBurst) {
  record.Field("time", &ParticleBurst::time);
  record.Field("count", &ParticleBurst::count, FieldBounds::Range(0, ParticleSystem::kMaxParticlesPerSystem));
}

YEWFIELD_REGISTER_COMPONENT(ParticleSystem) {
  type.Field("duration", &ParticleSystem::duration);
  type.Field("looping", &ParticleSystem::looping);
  type.Field("playOnAwake", &ParticleSystem::playOnAwake);
  type.Field("startDelay", &ParticleSystem::startDelay);
  type.Field("startLifetime", &ParticleSystem::startLifetime, FieldBounds::AtLeast(0));
  type.Field("startSpeed", &ParticleSystem::startSpeed);
  type.Field("startSize", &ParticleSystem::startSize, FieldBounds::AtLeast(0));
  type.Field("startRotation", &ParticleSystem::startRotation);
  type.Field("startColor", &ParticleSystem::startColor);
  type.Field("gravityModifier", &ParticleSystem::gravityModifier);
  type.Field("rateOverTime", &ParticleSystem::rateOverTime, FieldBounds::Range(0, 1e6));
  type.Field("bursts", &ParticleSystem::bursts);
  type.Field("maxParticles", &ParticleSystem::maxParticles, FieldBounds::Range(0, ParticleSystem::kMaxParticlesPerSystem));
  type.Field("shape", &ParticleSystem::shape);
  type.Field("shapeRadius", &ParticleSystem::shapeRadius, FieldBounds::AtLeast(0));
  type.Field("shapeAngle", &ParticleSystem::shapeAngle);
  type.Field("shapeBoxSize", &ParticleSystem::shapeBoxSize, FieldBounds::AtLeast(0));
  type.Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd);
  type.Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd);
  type.Field("simulationSpaceWorld", &ParticleSystem::simulationSpaceWorld);
  type.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  type.Field("stopAction", &ParticleSystem::stopAction);
  type.Field("blend", &ParticleSystem::blend);
  type.Field("texture", &ParticleSystem::texture);
  type.Method("Play", &ParticleSystem::Play);
  type.Method("Clear", &ParticleSystem::Clear);
  type.Method("Emit", &ParticleSystem::Emit);
  // "Stop" takes an optional argument: true also clears the particles.
  type.info().methods["Stop"] = MethodInfo{"Stop", [](Component& c, const nlohmann::json& argument) {
                                             static_cast<ParticleSystem&>(c).Stop(argument.is_boolean() &&
                                                                                  argument.get<bool>());
                                           }};
}

}  // namespace Platform
