/*
 * Resolves clip names, trying stored clips, then remembered failures, then built-in sounds, then a
 * WAV file in the folder. Whatever Find learns goes into `_clips` or `_failures`, so the costly
 * steps run once per name until Add or SetFolder clears a failure. Load adds logging on top of
 * Find.
 */
#include "platform/audio/audio_clip_library.h"

#include "platform/audio/clip_synth.h"
#include "platform/audio/wav_file.h"
#include "platform/log.h"

namespace Platform {
namespace {

// A clip name may only name a file inside the folder: relative, without "..".
bool IsSafeRelativeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
  std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

void AudioClipLibrary::SetFolder(std::filesystem::path folder) {
  // Clips already in `_clips` stay, so a name loaded from the old folder keeps its clip.
  _folder = std::move(folder);
  _failures.clear();  // a name that was missing may be found in the new folder
  _reported.clear();
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  std::string name = clip->name();
  // Drops a remembered failure for this name, which now has a clip.
  _failures.erase(name);
  _clips[name] = std::move(clip);
}

AudioClipPtr AudioClipLibrary::Find(const std::string& name, std::string* error) {
  if (auto it = _clips.find(name); it != _clips.end()) return it->second;
  auto fail = [&](std::string why) -> AudioClipPtr {
    if (error) *error = why;
    _failures[name] = std::move(why);
    return nullptr;
  };
  if (auto it = _failures.find(name); it != _failures.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  if (auto sound = ClipSynth::FromClipName(name)) return _clips[name] = ClipSynth::Make(*sound);
  if (!IsSafeRelativeName(name))
    return fail("audio clip \"" + name + "\": a clip name is a path inside the resources folder, without \"..\"");
  if (_folder.empty()) return fail("audio clip \"" + name + "\": not a built-in sound, and no resources folder is set");
  std::filesystem::path file = _folder / name;
  // Appends instead of replacing an extension: "audio/door.v2" becomes "audio/door.v2.wav", while
  // a name already ending in ".wav" is used as it is.
  if (file.extension() != ".wav") file += ".wav";
  WavReadResult read = ReadWav(file, name);
  if (!read.clip) return fail("audio clip \"" + name + "\": " + read.error);
  return _clips[name] = read.clip;
}

AudioClipPtr AudioClipLibrary::Load(const std::string& name) {
  std::string error;
  AudioClipPtr clip = Find(name, &error);
  // Find gives the reason again on each failed call, so the insert, which succeeds just the first
  // time, is what limits the log to one line per name until SetFolder empties the set.
  if (!clip && _reported.insert(name).second) Log::Error(error);
  return clip;
}

}  // namespace Platform
