/*
 * Records sound, vibration and opened pages in memory for later inspection. Plays, haptics and
 * URLs go through one capped queue helper, while audio output is counted and kept only on request.
 */
#include "platform/null/null_services.h"

#include "platform/device/system_language.h"

namespace Platform {
namespace {
template <class T>
void Keep(std::deque<T>& records, T record) {
  // Dropping the oldest before adding keeps a full queue at the cap.
  if (records.size() >= kNullRecordCap) records.pop_front();
  records.push_back(std::move(record));
}
}  // namespace

void NullAudioOutput::Write(const float* stereo, int frames) {
  framesWritten += static_cast<uint64_t>(frames);
  // Two floats per frame: 256 frames append 512. The cap does not apply to samples.
  if (keepSamples) samples.insert(samples.end(), stereo, stereo + static_cast<size_t>(frames) * 2);
}

void NullAudioOutput::Played(const AudioPlayRecord& record) { Keep(plays, record); }

void NullHapticDevice::Play(const HapticPattern& pattern, const std::string& name, double time) {
  Keep(plays, HapticRecord{name, pattern, time});
}

std::vector<std::string> NullDevicePlatform::PreferredLocales() {
  // A list set by the caller overrides the environment's.
  return locales.empty() ? EnvironmentLocales() : locales;
}

bool NullDevicePlatform::OpenURL(const std::string& url) {
  Keep(openedUrls, UrlRecord{url, _engine.clock().unscaledTime});
  return true;
}

}  // namespace Platform
