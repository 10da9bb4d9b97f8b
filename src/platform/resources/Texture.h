#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace rv {

/// An RGBA8 image on the CPU side (`.png`). Rows run from the top of the image down; 4 bytes per pixel.
class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// The lowest alpha of any pixel (255 for an empty image): below a cut-off, the image has holes.
  std::uint8_t minAlpha() const { return minAlpha_; }
  /// The pixel at column x, row y (row 0 at the top) as 0xRRGGBBAA.
  std::uint32_t pixel(int x, int y) const;

  /// Decodes an image file (PNG; also the other formats stb_image knows). Null with the error reported.
  static std::shared_ptr<Texture> decode(const std::string& bytes, const std::filesystem::path& file);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint8_t minAlpha_ = 255;
};

}  // namespace rv
