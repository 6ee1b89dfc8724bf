// Particle systems as a frame draws them: 20 systems of 250 live particles (5,000 quads), each
// system's camera-facing billboards built on the CPU into the one stream the renderer uploads.
// Ours (BuildBillboards: four corners a quad drawn through a static index pattern, room made
// once and written through a pointer, no sine for unturned particles) beside the simple loop a
// competent engineer writes first (a triangle list: sine and cosine per particle, six
// push_backs per quad), both with the default unturned particles and with every
// particle turned. The frame cases add the simulation step of every system (Simulate), the
// same in both, to show what the billboards weigh in a whole particle frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/scene_object.h"
#include "platform/sdl/world_geometry.h"

namespace {

using namespace Platform;

constexpr int kSystems = 20;
constexpr int kParticles = 250;
const glm::vec3 kRight = glm::normalize(glm::vec3(1, 0, 0.3f));
const glm::vec3 kUp = glm::normalize(glm::vec3(0, 1, 0.1f));

// The simple version: what BuildBillboards was before it was made fast.
void SimpleBillboards(std::span<const Particle> particles, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                      std::vector<WorldVertex>& out) {
  for (const Particle& p : particles) {
    float half = p.size * 0.5f;
    if (!(half > 0.0f)) continue;
    float a = glm::radians(p.rotation);
    float c = std::cos(a), s = std::sin(a);
    glm::vec3 right = (cameraRight * c + cameraUp * s) * half;
    glm::vec3 up = (cameraUp * c - cameraRight * s) * half;
    glm::u8vec4 colour = PackColour(p.color);
    WorldVertex v0{p.position - right - up, {0, 0}, colour};
    WorldVertex v1{p.position + right - up, {1, 0}, colour};
    WorldVertex v2{p.position + right + up, {1, 1}, colour};
    WorldVertex v3{p.position - right + up, {0, 1}, colour};
    out.push_back(v0);
    out.push_back(v1);
    out.push_back(v2);
    out.push_back(v0);
    out.push_back(v2);
    out.push_back(v3);
  }
}

// Systems that emit steadily and are full: every frame about as many are born as die.
struct Fountains {
  Engine engine;
  std::vector<ParticleSystem*> systems;
  std::vector<WorldVertex> stream;

  explicit Fountains(bool turned) {
    Log::SetConsoleLevel(LogLevel::Error);
    for (int i = 0; i < kSystems; ++i) {
      SceneObject& o = SceneObject::Create("Fountain", engine.activeScene());
      o.transform().SetPosition({static_cast<float>(i % 5), 0, static_cast<float>(i / 5)});
      auto& ps = o.AddComponent<ParticleSystem>();
      ps.looping = true;
      ps.duration = 5;
      ps.startLifetime = {1.0f, 1.0f};
      ps.rateOverTime = kParticles;  // a lifetime of one second holds kParticles
      ps.maxParticles = kParticles;
      ps.gravityModifier = 0.5f;
      ps.colorOverLifeEnd = {1, 0.5f, 0.2f, 0};
      if (turned) ps.startRotation = {0, 360};
      systems.push_back(&ps);
    }
    for (int f = 0; f < 90; ++f) engine.Tick(1.0 / 60.0);
  }
  int64_t Quads() const {
    int64_t n = 0;
    for (const ParticleSystem* ps : systems) n += ps->particleCount();
    return n;
  }
};

template <bool kOurs>
void Build(Fountains& f) {
  f.stream.clear();
  for (ParticleSystem* ps : f.systems) {
    if constexpr (kOurs) BuildBillboards(ps->particles(), kRight, kUp, f.stream);
    else SimpleBillboards(ps->particles(), kRight, kUp, f.stream);
  }
  benchmark::DoNotOptimize(f.stream.data());
}

template <bool kOurs, bool kTurned>
void BM_Billboards(benchmark::State& state) {
  Fountains f(kTurned);
  for (auto _ : state) Build<kOurs>(f);
  state.counters["quads"] = static_cast<double>(f.Quads());
}

template <bool kOurs>
void BM_ParticleFrame(benchmark::State& state) {
  Fountains f(false);
  for (auto _ : state) {
    for (ParticleSystem* ps : f.systems) ps->Simulate(1.0f / 60.0f);
    Build<kOurs>(f);
  }
  state.counters["quads"] = static_cast<double>(f.Quads());
}

BENCHMARK_TEMPLATE(BM_Billboards, true, false)->Name("BM_Billboards/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Billboards, false, false)->Name("BM_Billboards/simple")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Billboards, true, true)->Name("BM_BillboardsTurned/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Billboards, false, true)->Name("BM_BillboardsTurned/simple")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ParticleFrame, true)->Name("BM_ParticleFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ParticleFrame, false)->Name("BM_ParticleFrame/simple")->Unit(benchmark::kMicrosecond);

}  // namespace
