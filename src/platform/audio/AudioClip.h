#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

namespace rv {

class Resources;

/// A sound loaded from a 16-bit PCM WAV file (".wav"): interleaved samples, one or two channels. Clips longer than
/// `STREAM_SECONDS` are streamed to the device in pieces; shorter ones go to it whole, once.
class AudioClip : public Asset {
 public:
  static constexpr float STREAM_SECONDS = 4.f;

  AudioClip(int channels, int sampleRate, std::vector<std::int16_t> samples);

  /// The clip in a WAV file's bytes; null with the error reported against `file`.
  static std::shared_ptr<AudioClip> fromWav(std::string_view bytes, const std::filesystem::path& file);
  /// A clip by resource path. A missing or unreadable clip answers null and is reported once per path (later asks
  /// are quiet); "" and "null" answer null without a word.
  static std::shared_ptr<AudioClip> load(Resources& store, std::string_view path);

  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  /// Frames (one sample per channel).
  std::int64_t samples() const { return static_cast<std::int64_t>(data_.size()) / channels_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }
  bool streamed() const { return length() > STREAM_SECONDS; }
  const std::vector<std::int16_t>& data() const { return data_; }

 private:
  int channels_;
  int sampleRate_;
  std::vector<std::int16_t> data_;
};

}  // namespace rv
