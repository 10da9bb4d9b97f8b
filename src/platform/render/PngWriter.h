#pragma once
#include <filesystem>
#include <string>

namespace rv {

class Texture;

/// PNG encoding of RGBA images (screenshots, the shared picture).
class PngWriter {
 public:
  /// The PNG file's bytes; empty for an empty image.
  static std::string encode(const Texture& image);
  /// Writes the image to `file` (its folder must exist); false with the reason logged.
  static bool write(const Texture& image, const std::filesystem::path& file);
};

}  // namespace rv
