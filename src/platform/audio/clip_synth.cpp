#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/math/circle_constants.h"
#include "platform/random.h"

namespace Platform {
namespace {

// Contents: shared tools (envelopes, noise, filters), one function per sound, the table.

constexpr double kRate = AudioClip::kSampleRate;
constexpr const char* kPrefix = "synth/";

size_t FramesOf(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }
double TimeOf(size_t frame) { return static_cast<double>(frame) / kRate; }

// sin(2π·hz·t) from a table with linear interpolation: several times faster than std::sin,
// which matters for the ten-second music loop, and within 1e-6 of it.
double Sine(double hz, double t) {
  constexpr int kSize = 4096;
  static const std::vector<double> table = [] {
    std::vector<double> v(kSize + 1);
    for (int i = 0; i <= kSize; ++i) v[static_cast<size_t>(i)] = std::sin(kTwoPiDouble * i / kSize);
    return v;
  }();
  double cycles = hz * t;
  double p = (cycles - std::floor(cycles)) * kSize;
  size_t i = std::min(static_cast<size_t>(p), static_cast<size_t>(kSize - 1));
  return table[i] + (table[i + 1] - table[i]) * (p - static_cast<double>(i));
}
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Linear attack, exponential decay with time constant `tau`, and a linear fade over the last
// `release` seconds before `end`, so a note starts and stops at zero and never clicks.
double Envelope(double t, double attack, double tau, double end, double release) {
  if (t < 0 || t >= end) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double d = tau > 0 ? std::exp(-std::max(0.0, t - attack) / tau) : 1.0;
  double r = release > 0 ? std::min(1.0, (end - t) / release) : 1.0;
  return a * d * r;
}

// White noise from a generator of the synthesiser's own: the same every run, and it never
// draws from the game's random sequence.
class Noise {
 public:
  explicit Noise(uint64_t seed) : _rng(seed) {}
  double Next() { return _rng.NextDouble() * 2.0 - 1.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * _rng.NextDouble(); }

 private:
  RandomGenerator _rng;
};

// One-pole low-pass coefficient for a cutoff frequency.
double LowPassCoefficient(double cutoffHz) { return 1.0 - std::exp(-kTwoPiDouble * cutoffHz / kRate); }

// Low-passed noise that repeats every `frames` frames without a seam: the filter runs over
// the buffer twice and keeps the second pass, whose start state is the first pass's end.
std::vector<double> CircularNoise(size_t frames, double cutoffHz, uint64_t seed) {
  Noise noise(seed);
  std::vector<double> white(frames);
  for (double& w : white) w = noise.Next();
  double k = LowPassCoefficient(cutoffHz), y = 0;
  std::vector<double> out(frames);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < frames; ++i) {
      y += k * (white[i] - y);
      out[i] = y;
    }
  return out;
}

// Scales the clip so its loudest sample is `peak`.
std::vector<float> Normalised(const std::vector<double>& in, double peak) {
  double max = 0;
  for (double v : in) max = std::max(max, std::abs(v));
  double scale = max > 0 ? peak / max : 0;
  std::vector<float> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(in[i] * scale);
  return out;
}

// ---- the sounds ----------------------------------------------------------------------------

std::vector<double> CoinCollected(size_t n) {
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    auto soft = [&](double hz, double tt) { return Sine(hz, tt) + 0.3 * Sine(3 * hz, tt) + 0.15 * Sine(5 * hz, tt); };
    s[i] = 0.8 * Envelope(t, 0.002, 0.05, 0.07, 0.004) * soft(Midi(83), t) +
           Envelope(t - 0.07, 0.002, 0.08, TimeOf(n) - 0.07, 0.01) * soft(Midi(88), t - 0.07);
  }
  return s;
}

std::vector<double> Finish(size_t n) {
  const int notes[] = {72, 76, 79, 84};
  std::vector<double> s(n);
  double end = TimeOf(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i), v = 0;
    for (int k = 0; k < 4; ++k) {
      double start = 0.1 * k, tt = t - start, hz = Midi(notes[k]);
      double tau = k == 3 ? 0.3 : 0.18;
      v += Envelope(tt, 0.003, tau, end - start, 0.02) * (Sine(hz, tt) + 0.25 * Sine(2 * hz, tt) + 0.1 * Sine(3 * hz, tt));
    }
    s[i] = v;
  }
  return s;
}

std::vector<double> Tap(size_t n) {
  Noise noise(0x7a9);
  std::vector<double> s(n);
  double end = TimeOf(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    double click = 0.6 * noise.Next() * std::exp(-t / 0.003) + Sine(1800, t) * std::exp(-t / 0.008);
    s[i] = click * Envelope(t, 0.0005, 0, end, 0.005);
  }
  return s;
}

std::vector<double> Deceleration(size_t n) {
  Noise noise(0xdece1);
  std::vector<double> s(n);
  double end = TimeOf(n), phase = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i), u = t / end;
    double hz = 600.0 * std::pow(120.0 / 600.0, u);  // exponential fall: sounds like slowing down
    phase += kTwoPiDouble * hz / kRate;
    y += LowPassCoefficient(4000.0 * std::pow(300.0 / 4000.0, u)) * (noise.Next() - y);
    double shape = std::min(1.0, t / 0.02) * std::pow(1.0 - u, 1.5);
    s[i] = shape * (0.5 * std::sin(phase) + 0.9 * y);
  }
  return s;
}

std::vector<double> SkinSelect(size_t n) {
  std::vector<double> s(n);
  double end = TimeOf(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    s[i] = Envelope(t, 0.001, 0.02, end, 0.005) * (Sine(1500, t) + 0.3 * Sine(3000, t));
  }
  return s;
}

std::vector<double> SkinSelectFinish(size_t n) {
  const int notes[] = {79, 83, 86, 91};
  std::vector<double> s(n);
  double end = TimeOf(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i), v = 0;
    for (int k = 0; k < 4; ++k) {
      double start = 0.03 * k, tt = t - start, hz = Midi(notes[k]);
      v += Envelope(tt, 0.002, 0.25, end - start, 0.03) * (Sine(hz, tt) + 0.2 * Sine(2 * hz, tt));
    }
    s[i] = v * (1.0 + 0.3 * Sine(7, t));  // shimmer
  }
  return s;
}

std::vector<double> Water(size_t n) {
  Noise noise(0x3a7e5);
  double end = TimeOf(n);
  std::vector<double> s(n);
  double y = 0, k = LowPassCoefficient(900);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    y += k * (noise.Next() - y);
    s[i] = 1.2 * y * (0.8 + 0.2 * Sine(1.3, t));
  }
  // Bubbles: short chirps that rise in pitch, at fixed pseudo-random places.
  for (int b = 0; b < 14; ++b) {
    double start = noise.Range(0.0, end - 0.2), hz = noise.Range(400, 1200), gain = noise.Range(0.15, 0.35);
    const double length = 0.04;
    size_t first = FramesOf(start), count = FramesOf(length);
    double phase = 0;
    for (size_t j = 0; j < count && first + j < n; ++j) {
      double tt = TimeOf(j), u = tt / length;
      phase += kTwoPiDouble * hz * (1.0 + 1.5 * u) / kRate;
      s[first + j] += gain * std::sin(phase) * std::sin(3.14159265358979 * u) * std::exp(-3 * u);
    }
  }
  for (size_t i = 0; i < n; ++i) s[i] *= Envelope(TimeOf(i), 0.03, 0, end, 0.15);
  return s;
}

std::vector<double> Impact(size_t n) {
  Noise noise(0x1a9ac7);
  std::vector<double> s(n);
  double end = TimeOf(n), phase = 0, y = 0, k = LowPassCoefficient(1500);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    phase += kTwoPiDouble * (50.0 + 90.0 * std::exp(-t / 0.05)) / kRate;
    y += k * (noise.Next() - y);
    double body = std::sin(phase) * std::exp(-t / 0.09) + 2.0 * y * std::exp(-t / 0.012);
    s[i] = body * Envelope(t, 0.001, 0, end, 0.02);
  }
  return s;
}

std::vector<double> Beep(size_t n) {
  std::vector<double> s(n);
  double end = TimeOf(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    s[i] = Envelope(t, 0.005, 0, end, 0.01) * Sine(880, t);
  }
  return s;
}

// Loops: every frequency and modulation completes a whole number of cycles in the clip, and
// the noise is circular, so the last sample leads into the first.

std::vector<double> VacuumHum(size_t n) {
  std::vector<double> air = CircularNoise(n, 2500, 0x7ac);
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i), motor = 0;
    for (int h = 1; h <= 8; ++h) motor += Sine(100.0 * h, t) * (h % 2 ? 1.0 : 0.5) / h;
    s[i] = (0.6 * motor + 1.5 * air[i]) * (1.0 + 0.1 * Sine(4, t));
  }
  return s;
}

std::vector<double> GrinderBuzz(size_t n) {
  std::vector<double> low = CircularNoise(n, 800, 0x9a1);
  std::vector<double> wide = CircularNoise(n, 12000, 0x9a2);
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    double buzz = std::tanh(3.0 * Sine(150, t) + 0.5 * Sine(450, t));
    s[i] = (buzz + 0.8 * (wide[i] - low[i])) * (1.0 + 0.25 * Sine(30, t));
  }
  return s;
}

// Four bars of 4/4 at 90 beats a minute: a beat is exactly 29400 frames, so the bar lines
// fall on whole frames and the loop repeats at a bar line. Each bar holds a soft pad chord,
// a bass note on beats one and three and an arpeggio of eighth notes panned left and right.
constexpr int kMusicBars = 4;
constexpr double kBeatSeconds = 60.0 / 90.0;

std::vector<double> Music(size_t n) {
  struct Bar {
    int bass;
    int pad[3];
    int arp[3];
  };
  const Bar bars[kMusicBars] = {
      {48, {60, 64, 67}, {72, 76, 79}},  // C
      {45, {57, 60, 64}, {69, 72, 76}},  // Am
      {41, {53, 57, 60}, {65, 69, 72}},  // F
      {43, {55, 59, 62}, {67, 71, 74}},  // G
  };
  const int arpOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  const double bar = 4 * kBeatSeconds, eighth = kBeatSeconds / 2, half = 2 * kBeatSeconds;
  double padHz[kMusicBars][3], bassHz[kMusicBars], arpHz[kMusicBars][3];
  for (int b = 0; b < kMusicBars; ++b) {
    bassHz[b] = Midi(bars[b].bass);
    for (int k = 0; k < 3; ++k) padHz[b][k] = Midi(bars[b].pad[k]), arpHz[b][k] = Midi(bars[b].arp[k]);
  }
  std::vector<double> s(n * 2);
  for (size_t i = 0; i < n; ++i) {
    double t = TimeOf(i);
    int b = std::min(kMusicBars - 1, static_cast<int>(t / bar));
    double inBar = t - b * bar;
    double pad = 0;
    for (double f : padHz[b]) pad += Sine(f, inBar) + 0.2 * Sine(2 * f, inBar);
    pad *= 0.08 * Envelope(inBar, 0.15, 0, bar, 0.25);
    double inHalf = std::fmod(inBar, half), fb = bassHz[b];
    double bass = 0.18 * Envelope(inHalf, 0.01, 0.4, half, 0.02) * (Sine(fb, inHalf) + 0.3 * Sine(2 * fb, inHalf));
    int e = std::min(7, static_cast<int>(inBar / eighth));
    double inEighth = inBar - e * eighth, fa = arpHz[b][arpOrder[e]];
    double arp = 0.07 * Envelope(inEighth, 0.005, 0.12, eighth, 0.01) * (Sine(fa, inEighth) + 0.11 * Sine(3 * fa, inEighth));
    double left = e % 2 ? 0.3 : 0.7;
    s[2 * i] = pad + bass + arp * left;
    s[2 * i + 1] = pad + bass + arp * (1.0 - left);
  }
  return s;
}

using Maker = std::vector<double> (*)(size_t);

struct Entry {
  SynthSoundInfo info;
  Maker make;
  int channels;
  double peak;
};

const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      {{SynthSound::CoinCollected, "CoinCollected", 0.30, false}, CoinCollected, 1, 0.7},
      {{SynthSound::Finish, "Finish", 0.90, false}, Finish, 1, 0.7},
      {{SynthSound::Tap, "Tap", 0.05, false}, Tap, 1, 0.6},
      {{SynthSound::Deceleration, "Deceleration", 0.60, false}, Deceleration, 1, 0.6},
      {{SynthSound::SkinSelect, "SkinSelect", 0.08, false}, SkinSelect, 1, 0.6},
      {{SynthSound::SkinSelectFinish, "SkinSelectFinish", 0.80, false}, SkinSelectFinish, 1, 0.7},
      {{SynthSound::Water, "Water", 1.20, false}, Water, 1, 0.5},
      {{SynthSound::Impact, "Impact", 0.35, false}, Impact, 1, 0.8},
      {{SynthSound::Beep, "Beep", 0.15, false}, Beep, 1, 0.5},
      {{SynthSound::VacuumHum, "VacuumHum", 1.00, true}, VacuumHum, 1, 0.4},
      {{SynthSound::GrinderBuzz, "GrinderBuzz", 0.50, true}, GrinderBuzz, 1, 0.4},
      {{SynthSound::Music, "Music", kMusicBars * 4 * kBeatSeconds, true}, Music, 2, 0.3},
  };
  return table;
}

}  // namespace

const std::vector<SynthSoundInfo>& ClipSynth::Sounds() {
  static const std::vector<SynthSoundInfo> sounds = [] {
    std::vector<SynthSoundInfo> out;
    for (const Entry& e : Table()) out.push_back(e.info);
    return out;
  }();
  return sounds;
}

const SynthSoundInfo& ClipSynth::Info(SynthSound sound) {
  size_t index = static_cast<size_t>(sound);
  if (index >= Table().size()) throw std::out_of_range("no synthesised sound " + std::to_string(index));
  return Table()[index].info;
}

AudioClipPtr ClipSynth::Make(SynthSound sound) {
  const Entry& e = Table().at(static_cast<size_t>(sound));
  std::vector<double> samples = e.make(FramesOf(e.info.seconds));
  return std::make_shared<AudioClip>(ClipName(sound), e.channels, Normalised(samples, e.peak));
}

std::string ClipSynth::ClipName(SynthSound sound) { return std::string(kPrefix) + Info(sound).name; }

std::optional<SynthSound> ClipSynth::FromClipName(std::string_view clipName) {
  if (clipName.substr(0, 6) != kPrefix) return std::nullopt;
  std::string_view rest = clipName.substr(6);
  for (const Entry& e : Table())
    if (rest == e.info.name) return e.info.sound;
  return std::nullopt;
}

}  // namespace Platform
