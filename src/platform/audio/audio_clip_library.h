#pragma once
// The clips an engine can play, by name. A name is one of:
//   - a clip added with Add (tests, tools, clips made at run time);
//   - "synth/<Sound>", a synthesised sound (clip_synth.h), made on first use;
//   - a path under the library's folder without its extension: "audio/door" is
//     <folder>/audio/door.wav, read on first use.
// Lookups are cached, failures too, so a broken file is read once and reported once.

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Platform {

class AudioClipLibrary {
 public:
  // The folder WAV names are looked up in (the designer data's resources/ folder).
  void SetFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return _folder; }

  // Adds the clip under its own name, replacing any clip of that name.
  void Add(AudioClipPtr clip);
  // The clip, or null with the reason in `error` (naming the clip and the file). Logs nothing.
  AudioClipPtr Find(const std::string& name, std::string* error = nullptr);
  // Find, writing the reason of a failure to the log the first time that name fails.
  AudioClipPtr Load(const std::string& name);

 private:
  std::filesystem::path _folder;
  std::map<std::string, AudioClipPtr> _clips;
  std::map<std::string, std::string> _failures;  // name -> why it cannot be had
  std::set<std::string> _reported;               // failures already logged
};

}  // namespace Platform
