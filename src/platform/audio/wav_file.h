#pragma once
// RIFF WAVE files: 16-bit PCM and 32-bit float, mono or stereo, read into an AudioClip (other
// rates are resampled to 44100 Hz) and 16-bit PCM written from one. The reader never trusts a
// size field: a chunk that runs past the end of the file, a missing "fmt " or "data" chunk or
// an unsupported encoding is an error naming the file and what is wrong.

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Platform {

struct WavReadResult {
  AudioClipPtr clip;  // null on failure
  std::string error;  // "<file>: <what is wrong>" on failure
};

// Reads the file; the clip is named `clipName`, or the file's stem when that is empty.
// Does not log: callers decide whether a failure is worth a line.
WavReadResult ReadWav(const std::filesystem::path& file, const std::string& clipName = {});
// The same from bytes already in memory; `origin` names them in the error.
WavReadResult ParseWav(const std::string& bytes, const std::string& origin, const std::string& clipName);

// Writes the clip as 16-bit PCM at 44100 Hz. False (and the reason in `error`) on failure.
bool WriteWavPcm16(const std::filesystem::path& file, const AudioClip& clip, std::string* error = nullptr);

}  // namespace Platform
