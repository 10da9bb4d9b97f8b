#include "platform/audio/AudioClip.h"

#include <cassert>
#include <set>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace rv {

AudioClip::AudioClip(int channels, int sampleRate, std::vector<std::int16_t> samples)
    : channels_(channels), sampleRate_(sampleRate), data_(std::move(samples)) {
  assert(channels_ >= 1 && sampleRate_ > 0);
}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::string_view bytes, const std::filesystem::path& file) {
  WavFile::Data d;
  std::string error;
  if (!WavFile::parse(bytes, d, error)) {
    Log::error(file.string(), ": ", error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(d.channels, d.sampleRate, std::move(d.samples));
}

std::shared_ptr<AudioClip> AudioClip::load(Resources& store, std::string_view path) {
  if (path.empty() || path == "null") return nullptr;
  // Sounds are optional content: the game plays on without one that is missing or broken, says so once, and does
  // not look for it again.
  static std::set<std::string, std::less<>> failed;
  if (failed.find(path) != failed.end()) return nullptr;
  std::shared_ptr<AudioClip> clip = store.load<AudioClip>(path);
  if (!clip) {
    failed.emplace(path);
    Log::warning("sound clip \"", path, "\" is missing or unreadable; it is skipped");
  }
  return clip;
}

}  // namespace rv
