// The mixer and its device hand-off. One frame of headless sound (735 frames at 60 Hz) with
// eight playing sources, mixed as the headless recorder asks for it (positions only) beside
// rendering every sample nobody hears; and the lock-free ring that carries a frame's mix to
// the device thread beside a mutex-guarded queue doing the same.

#include <benchmark/benchmark.h>

#include <deque>
#include <mutex>

#include "platform/audio/audio_ring.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"

namespace {

using namespace Platform;

constexpr int kFrame = 735;  // audio frames in one 1/60 s frame

struct EightSources {
  Engine engine;
  AudioSystem& audio = engine.System<AudioSystem>();
  std::vector<float> out;
  EightSources() {
    Log::SetConsoleLevel(LogLevel::Error);
    for (int i = 0; i < 8; ++i) {
      AudioSource& s = SceneObject::Create("S" + std::to_string(i), engine.activeScene()).AddComponent<AudioSource>();
      s.clip = ClipSynth::Make(i % 2 ? SynthSound::VacuumHum : SynthSound::GrinderBuzz);
      s.loop = true;
      s.pitch = 1.0f + 0.1f * static_cast<float>(i);
      s.Play();
    }
  }
};

void BM_MixAdvanceOnly(benchmark::State& state) {
  EightSources scene;
  for (auto _ : state) {
    scene.audio.Mix(kFrame, scene.out, false);
    benchmark::DoNotOptimize(scene.out.data());
  }
}
BENCHMARK(BM_MixAdvanceOnly);

// Baseline: rendering samples the headless run throws away.
void BM_MixRenderEverySample(benchmark::State& state) {
  EightSources scene;
  for (auto _ : state) {
    scene.audio.Mix(kFrame, scene.out, true);
    benchmark::DoNotOptimize(scene.out.data());
  }
}
BENCHMARK(BM_MixRenderEverySample);

// One frame's stereo mix in, then drained in device-sized blocks of 512 frames.
void BM_RingHandOff(benchmark::State& state) {
  AudioRing ring(8192);
  std::vector<float> frame(kFrame * 2, 0.5f), block(1024);
  for (auto _ : state) {
    ring.Write(frame.data(), frame.size());
    while (ring.Read(block.data(), block.size()) > 0) benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_RingHandOff);

// Baseline: the same hand-off through a deque under a mutex.
void BM_MutexQueueHandOff(benchmark::State& state) {
  std::mutex mutex;
  std::deque<float> queue;
  std::vector<float> frame(kFrame * 2, 0.5f), block(1024);
  for (auto _ : state) {
    {
      std::lock_guard lock(mutex);
      queue.insert(queue.end(), frame.begin(), frame.end());
    }
    for (;;) {
      std::lock_guard lock(mutex);
      if (queue.empty()) break;
      size_t n = std::min(block.size(), queue.size());
      std::copy_n(queue.begin(), n, block.begin());
      queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(n));
      benchmark::DoNotOptimize(block.data());
    }
  }
}
BENCHMARK(BM_MutexQueueHandOff);

}  // namespace
