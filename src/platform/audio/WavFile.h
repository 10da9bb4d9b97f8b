#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rv {

/// 16-bit PCM WAV in and out: the clip format of the cooked content and of `rivora listen`'s recordings.
class WavFile {
 public:
  struct Data {
    int channels = 1;
    int sampleRate = 22050;         ///< frames per second
    std::vector<std::int16_t> samples;  ///< interleaved by channel
  };

  /// Reads a RIFF/WAVE file of 16-bit PCM with one or two channels; false with `error` saying why.
  static bool parse(std::string_view bytes, Data& out, std::string& error);
  /// The file's bytes for `data`.
  static std::string encode(const Data& data);
  /// Writes the file (creating its folder); false with the reason logged.
  static bool write(const std::filesystem::path& file, const Data& data);
};

}  // namespace rv
