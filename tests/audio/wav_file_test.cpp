/*
 * Covers the way of a WAV file from bytes to a playable clip, in widening circles. The reader is
 * checked first, against files written from synthesised clips and against bytes built by hand with
 * one thing wrong. The clip library comes next, which finds files under a folder and synthesised
 * sounds by name, and last the clip field of an audio source, which is set by such a name. The
 * file tests share a temporary folder that is made before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/wav_file.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Builds WAV bytes field by field, so a test can damage exactly one thing.
struct WavBytes {
  // The defaults describe a valid file: 16-bit mono PCM, whose 8 payload bytes are 4 silent
  // samples.
  uint16_t format = 1, channels = 1, bits = 16;
  uint32_t rate = 44100;
  int blockAlignDelta = 0;
  std::string samples = std::string(8, '\0');  // the data chunk's payload
  int64_t dataSizeDelta = 0;                    // lie about the data chunk's size
  bool fmtChunk = true, dataChunk = true, dataFirst = false;

  std::string Build() const {
    // WAV numbers are little-endian, so the low byte goes first: 44100 is 0xAC44 and is stored as
    // 44 AC.
    auto u16 = [](std::string& b, uint32_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>((v >> 8) & 0xFF); };
    auto u32 = [&](std::string& b, uint32_t v) { u16(b, v & 0xFFFF); u16(b, v >> 16); };
    std::string fmt = "fmt ";
    u32(fmt, 16);
    u16(fmt, format);
    u16(fmt, channels);
    u32(fmt, rate);
    // Bytes per second, 44100 * 1 * 16 / 8 = 88200 with the defaults. It follows the other fields,
    // so changing one of them keeps this one consistent.
    u32(fmt, rate * channels * bits / 8);
    u16(fmt, static_cast<uint32_t>(channels * bits / 8 + blockAlignDelta));
    u16(fmt, bits);
    std::string data = "data";
    // The sum is made in signed 64 bits so that a negative delta works too; only the result is
    // narrowed to the 32-bit field.
    u32(data, static_cast<uint32_t>(static_cast<int64_t>(samples.size()) + dataSizeDelta));
    data += samples;
    std::string body = "WAVE";
    if (dataFirst && dataChunk) body += data;
    if (fmtChunk) body += fmt;
    if (!dataFirst && dataChunk) body += data;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header. With the defaults it is 4 + 24 + 16 = 44, in
    // a file of 52 bytes.
    u32(out, static_cast<uint32_t>(body.size()));
    return out + body;
  }
};

class WavFileTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("yewfield-wav-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir / "audio"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // test reads them. Binary mode keeps newline bytes unchanged. A subfolder in the name must
    // already exist.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
};

TEST_F(WavFileTest, Pcm16FileRoundTripsMonoAndStereo) {
  for (SynthSound sound : {SynthSound::Tap, SynthSound::Music}) {
    AudioClipPtr original = ClipSynth::Make(sound);
    fs::path file = dir / "roundtrip.wav";
    ASSERT_TRUE(WriteWavPcm16(file, *original));
    WavReadResult read = ReadWav(file);
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->name(), "roundtrip");
    EXPECT_EQ(read.clip->channels(), original->channels());
    ASSERT_EQ(read.clip->frameCount(), original->frameCount());
    // 1/16384 is two steps of a 16-bit sample, which leaves room for rounding and for a different
    // scale factor on writing and reading.
    for (size_t i = 0; i < original->data().size(); ++i)
      ASSERT_NEAR(read.clip->data()[i], original->data()[i], 1.0f / 16384) << "sample " << i;
  }
}

TEST_F(WavFileTest, FloatFilesAndOtherRatesAreRead) {
  WavBytes w;
  // Format 3 is IEEE float in the WAV format, here with 32 bits a sample.
  w.format = 3;
  w.bits = 32;
  w.rate = 22050;
  float values[] = {0.5f, -0.25f, 2.0f, 0.0f};  // 2.0 is out of range and clamps
  w.samples.assign(reinterpret_cast<const char*>(values), sizeof values);
  WavReadResult read = ParseWav(w.Build(), "float.wav", "float");
  ASSERT_TRUE(read.clip) << read.error;
  // 4 frames at half the output rate become 8, so source frame n lands on output frame 2n.
  EXPECT_EQ(read.clip->frameCount(), 8u) << "22050 Hz is resampled to 44100 Hz";
  EXPECT_FLOAT_EQ(read.clip->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(read.clip->data()[1], 0.125f) << "halfway between the first two samples";
  // Output frame 4 is source frame 2, the 2.0 that has to come out as 1.0.
  EXPECT_FLOAT_EQ(read.clip->data()[4], 1.0f);
}

TEST_F(WavFileTest, DamagedFilesGiveOneErrorNamingTheFileAndTheFault) {
  // Applies one change to a fresh valid file, so that no case inherits the damage of another.
  auto with = [](auto change) {
    WavBytes w;
    change(w);
    return w.Build();
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;
  };
  // The 52 bytes are 12 of RIFF header, 24 of fmt chunk, 8 of data header and 8 of samples.
  // Dropping 3 therefore cuts into the samples, while keeping 40 stops right after the word
  // "data", before its size.
  std::string good = WavBytes{}.Build();
  const Case cases[] = {
      {"empty", "", "not a RIFF WAVE file"},
      {"text", "hello, I am not a sound at all", "not a RIFF WAVE file"},
      {"cut short", good.substr(0, good.size() - 3), "truncated"},
      {"cut in a chunk header", good.substr(0, 40), "truncated"},
      {"size lies", with([](WavBytes& w) { w.dataSizeDelta = 1000; }), "truncated"},
      {"no fmt", with([](WavBytes& w) { w.fmtChunk = false; }), "\"data\" chunk comes before any \"fmt \""},
      {"data first", with([](WavBytes& w) { w.dataFirst = true; }), "\"data\" chunk comes before any \"fmt \""},
      {"no data", with([](WavBytes& w) { w.dataChunk = false; }), "no \"data\" chunk"},
      {"8-bit", with([](WavBytes& w) { w.bits = 8; }), "unsupported encoding (format 1, 8 bits)"},
      {"ADPCM", with([](WavBytes& w) { w.format = 2; }), "unsupported encoding"},
      {"6 channels", with([](WavBytes& w) { w.channels = 6; w.samples = std::string(24, '\0'); }), "6 channels"},
      {"rate 0", with([](WavBytes& w) { w.rate = 0; }), "sample rate 0 Hz"},
      {"block align", with([](WavBytes& w) { w.blockAlignDelta = 1; }), "block align"},
      {"no samples", with([](WavBytes& w) { w.samples.clear(); }), "no samples"},
  };
  for (const Case& c : cases) {
    fs::path file = Write("damaged.wav", c.bytes);
    WavReadResult read = ReadWav(file);
    EXPECT_FALSE(read.clip) << c.what;
    // rfind with position 0 can only match at the start, so this requires the message to begin
    // with the file's path.
    EXPECT_EQ(read.error.rfind(file.string() + ": ", 0), 0u) << c.what << ": " << read.error;
    EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.what << ": " << read.error;
  }
  WavReadResult missing = ReadWav(dir / "absent.wav");
  EXPECT_EQ(missing.error, (dir / "absent.wav").string() + ": no such file");
}

TEST_F(WavFileTest, LibraryFindsFilesAndSynthSoundsAndReportsAFailureOnce) {
  AudioClipLibrary library;
  library.SetFolder(dir);
  ASSERT_TRUE(WriteWavPcm16(dir / "audio" / "door.wav", *ClipSynth::Make(SynthSound::Impact)));
  // Four bytes start like a RIFF file but end before its size, so loading must fail.
  Write("audio/broken.wav", "RIFF");

  AudioClipPtr door = library.Find("audio/door");
  ASSERT_TRUE(door);
  EXPECT_EQ(door->name(), "audio/door");
  EXPECT_EQ(library.Find("audio/door.wav")->frameCount(), door->frameCount());
  // Compares pointers, not samples: both calls must hand out the same clip.
  EXPECT_EQ(library.Find("synth/Tap"), library.Find("synth/Tap")) << "made once, then shared";

  // Capturing starts here, so that the single entry counted below can only come from the two loads
  // of the broken file.
  LogCapture log;
  EXPECT_FALSE(library.Load("audio/broken"));
  EXPECT_FALSE(library.Load("audio/broken"));
  EXPECT_EQ(log.Entries().size(), 1u) << "a broken file is reported once";
  EXPECT_EQ(log.Count(LogLevel::Error, (dir / "audio" / "broken.wav").string()), 1);

  std::string error;
  EXPECT_FALSE(library.Find("audio/absent", &error));
  EXPECT_NE(error.find((dir / "audio" / "absent.wav").string() + ": no such file"), std::string::npos) << error;
  // Three ways out of the folder: climbing at once, climbing after entering a subfolder, and an
  // absolute path.
  for (const char* escape : {"../outside", "audio/../../outside", "/etc/passwd"}) {
    EXPECT_FALSE(library.Find(escape, &error)) << escape;
    EXPECT_NE(error.find("inside the resources folder"), std::string::npos) << escape << ": " << error;
  }
}

TEST_F(WavFileTest, TemplateClipFieldReadsANameAndRefusesAnUnknownOne) {
  Engine engine;
  AudioSource& s = SceneObject::Create("S", engine.activeScene()).AddComponent<AudioSource>();
  const TypeInfo* type = TypeRegistry::Instance().Find("AudioSource");
  ASSERT_TRUE(type);
  const FieldInfo* clip = type->FindField("clip");
  ASSERT_TRUE(clip);
  // The field is set from JSON values, as a template would do it: a string names a clip, null
  // clears it, and an unknown name or a number throws.
  NullFieldContext ctx;
  clip->set(s, "synth/Beep", ctx);
  ASSERT_TRUE(s.clip);
  EXPECT_EQ(s.clip->name(), "synth/Beep");
  EXPECT_EQ(clip->get(s), "synth/Beep");
  clip->set(s, nullptr, ctx);
  EXPECT_FALSE(s.clip);
  EXPECT_THROW(clip->set(s, "synth/Nope", ctx), FieldError);
  EXPECT_THROW(clip->set(s, 3, ctx), FieldError);
  for (const char* field : {"volume", "pitch", "loop", "mute", "playOnAwake"}) EXPECT_TRUE(type->FindField(field)) << field;
}

}  // namespace
}  // namespace Platform
