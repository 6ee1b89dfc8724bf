/*
 * Converts between RIFF/WAVE bytes and audio clips held as float samples. ReadWav loads the whole
 * file into a string and passes it to ParseWav, which walks the chunks front to back, remembers
 * the fields of "fmt " and decodes the first "data" chunk it meets; whatever follows that chunk is
 * not looked at. Failures leave through ReadFailure with a null clip and a message. WriteWavPcm16
 * goes the other way and builds the complete file in memory before it opens the destination. Both
 * directions assemble numbers byte by byte, lowest byte first, so the host's byte order does not
 * matter.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// There is no bounds check, so the caller must know that at + 1 lies inside the string. The casts
// to uint8_t come first because char may be signed, and a byte such as 0xFF would otherwise fill
// the upper bits with ones. The bytes 0x34 0x12 give 0x1234.
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(U16(b, at)) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}

void PutU16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& b, uint32_t v) {
  PutU16(b, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(b, static_cast<uint16_t>(v >> 16));
}

WavReadResult ReadFailure(const std::string& origin, const std::string& what) { return {nullptr, origin + ": " + what}; }

struct Format {
  uint16_t code = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

// Linear interpolation to 44100 Hz; only used for files recorded at another rate.
std::vector<float> Resample(const std::vector<float>& in, int channels, uint32_t rate) {
  size_t inFrames = in.size() / static_cast<size_t>(channels);
  // Input frames advanced per output frame: a 22050 Hz file gives 0.5, so 100 frames become 200.
  double ratio = static_cast<double>(rate) / AudioClip::kSampleRate;
  // The minimum of one matters for tiny clips at high rates: a single frame at 96000 Hz would come
  // to 0.46 and round to none.
  size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(inFrames) / ratio)));
  std::vector<float> out(outFrames * static_cast<size_t>(channels));
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = static_cast<double>(f) * ratio;
    // Both indices stop at the last frame, so output past it holds the final sample instead of
    // reading beyond the input. inFrames - 1 would wrap around for an empty input; ParseWav
    // rejects zero frames before it gets here.
    size_t i0 = std::min(inFrames - 1, static_cast<size_t>(pos));
    size_t i1 = std::min(inFrames - 1, i0 + 1);
    float t = static_cast<float>(pos - static_cast<double>(i0));
    for (int c = 0; c < channels; ++c) {
      float a = in[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      float b = in[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = a + (b - a) * t;
    }
  }
  return out;
}

}  // namespace

WavReadResult ParseWav(const std::string& b, const std::string& origin, const std::string& clipName) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return ReadFailure(origin, "not a RIFF WAVE file (no RIFF/WAVE header)");

  Format fmt;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    uint32_t size = U32(b, at + 4);
    size_t body = at + 8;
    // The size is compared with what remains, not added to body first, so a huge value cannot
    // overflow the sum. The loop condition guarantees body <= b.size(), and the reads below rely
    // on this check.
    if (size > b.size() - body)
      return ReadFailure(origin, "chunk \"" + id + "\" claims " + std::to_string(size) + " bytes but only " +
                              std::to_string(b.size() - body) + " remain (truncated file)");
    if (id == "fmt ") {
      if (size < 16) return ReadFailure(origin, "\"fmt \" chunk is " + std::to_string(size) + " bytes, at least 16 expected");
      fmt.code = U16(b, body);
      fmt.channels = U16(b, body + 2);
      fmt.rate = U32(b, body + 4);
      fmt.blockAlign = U16(b, body + 12);
      fmt.bits = U16(b, body + 14);
      // WAVE_FORMAT_EXTENSIBLE keeps the real encoding in the first two bytes of its GUID.
      if (fmt.code == kFormatExtensible) {
        if (size < 40) return ReadFailure(origin, "extensible \"fmt \" chunk is " + std::to_string(size) + " bytes, 40 expected");
        fmt.code = U16(b, body + 24);
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return ReadFailure(origin, "\"data\" chunk comes before any \"fmt \" chunk");
      bool pcm16 = fmt.code == kFormatPcm && fmt.bits == 16;
      bool float32 = fmt.code == kFormatFloat && fmt.bits == 32;
      if (!pcm16 && !float32)
        return ReadFailure(origin, "unsupported encoding (format " + std::to_string(fmt.code) + ", " + std::to_string(fmt.bits) +
                                " bits); use 16-bit PCM or 32-bit float");
      if (fmt.channels != 1 && fmt.channels != 2)
        return ReadFailure(origin, std::to_string(fmt.channels) + " channels; only mono and stereo can be played");
      if (fmt.rate < 1000 || fmt.rate > 384000)
        return ReadFailure(origin, "sample rate " + std::to_string(fmt.rate) + " Hz is out of range");
      size_t bytesPerSample = fmt.bits / 8u;
      // Requiring this exact value means samples lie back to back, which the i * bytesPerSample
      // offsets below depend on. It also keeps the divisor in the next step from being zero.
      if (fmt.blockAlign != bytesPerSample * fmt.channels)
        return ReadFailure(origin, "block align " + std::to_string(fmt.blockAlign) + " does not match " +
                                std::to_string(fmt.channels) + " channels of " + std::to_string(fmt.bits) + " bits");
      // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo (4 per frame)
      // give 2 frames.
      size_t frames = size / fmt.blockAlign;
      if (frames == 0) return ReadFailure(origin, "the \"data\" chunk holds no samples");
      std::vector<float> samples(frames * fmt.channels);
      for (size_t i = 0; i < samples.size(); ++i) {
        size_t p = body + i * bytesPerSample;
        if (pcm16) {
          // Going through int16_t restores the sign. Dividing by 32768 maps -32768 to exactly -1.0
          // and 32767 to just under 1.0.
          samples[i] = static_cast<float>(static_cast<int16_t>(U16(b, p))) / 32768.0f;
        } else {
          uint32_t bits = U32(b, p);
          float v;
          // Copying the bits avoids reading an integer through a float pointer, which the language
          // does not allow.
          std::memcpy(&v, &bits, sizeof v);
          // Finiteness is tested first because std::clamp would let a NaN through; NaN and
          // infinities become silence.
          samples[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
      }
      if (fmt.rate != AudioClip::kSampleRate) samples = Resample(samples, fmt.channels, fmt.rate);
      return {std::make_shared<AudioClip>(clipName, fmt.channels, std::move(samples)), {}};
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14 bytes. If the pad byte is absent at the end of the
    // file, this lands one past the end, which the check after the loop does not count as a
    // cut-off header.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  // The "data" branch returns in every case, so the loop ends only when no such chunk was found.
  // Here 1 to 7 bytes are left over, too few for a chunk header.
  if (at < b.size()) return ReadFailure(origin, "a chunk header is cut off at byte " + std::to_string(at) + " (truncated file)");
  return ReadFailure(origin, haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

WavReadResult ReadWav(const std::filesystem::path& file, const std::string& clipName) {
  std::string name = clipName.empty() ? file.stem().string() : clipName;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    return ReadFailure(file.string(), exists ? "cannot be opened for reading" : "no such file");
  }
  std::ostringstream bytes;
  // For an empty file this sets the fail state on the string stream, not on the input; the empty
  // string then fails ParseWav's header check.
  bytes << in.rdbuf();
  if (in.bad()) return ReadFailure(file.string(), "read error");
  return ParseWav(bytes.str(), file.string(), name);
}

bool WriteWavPcm16(const std::filesystem::path& file, const AudioClip& clip, std::string* error) {
  const auto& data = clip.data();
  uint32_t dataBytes = static_cast<uint32_t>(data.size() * 2);
  std::string b;
  // 44 is the header length: 12 bytes of RIFF/WAVE, 24 for the "fmt " chunk and 8 for the "data"
  // chunk header.
  b.reserve(44 + dataBytes);
  b += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
  PutU32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  PutU32(b, 16);
  PutU16(b, kFormatPcm);
  PutU16(b, static_cast<uint16_t>(clip.channels()));
  PutU32(b, AudioClip::kSampleRate);
  // Bytes per second: for stereo, 44100 * 2 * 2 = 176400.
  PutU32(b, AudioClip::kSampleRate * 2u * static_cast<uint32_t>(clip.channels()));
  PutU16(b, static_cast<uint16_t>(2 * clip.channels()));
  PutU16(b, 16);
  b += "data";
  PutU32(b, dataBytes);
  for (float s : data) {
    // The scale is 32767, not 32768, so that 1.0 still fits in an int16_t. The reader divides by
    // 32768, so a full-scale sample comes back very slightly quieter.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(b.data(), static_cast<std::streamsize>(b.size()));
  if (!out) {
    if (error) *error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace Platform
