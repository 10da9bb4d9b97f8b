#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace rv {

/// An RGBA8 image on the CPU side (`.png`). Rows run from the top of the image down; 4 bytes per pixel.
///
/// A texture read from a file keeps the file's bytes and decodes them the first time its pixels are asked for:
/// a headless race loads every material of the track but draws none, and decoding them all would cost it more
/// than the race's first seconds. The size is read from the file's header at once.
class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const {
    decodeOnFirstUse();
    return pixels_;
  }
  /// The lowest alpha of any pixel (255 for an empty image): below a cut-off, the image has holes.
  std::uint8_t minAlpha() const {
    decodeOnFirstUse();
    return minAlpha_;
  }
  /// The pixel at column x, row y (row 0 at the top) as 0xRRGGBBAA.
  std::uint32_t pixel(int x, int y) const;
  /// Whether the pixels have been decoded (always, for a texture made from pixels).
  bool decoded() const { return encoded_.empty(); }

  /// Images are at most this many pixels on a side and in all: the largest shipped image (a track plan) is
  /// 1600 x 1600, and 4096 x 4096 RGBA is 64 MiB. Whatever a header claims beyond that is refused at load, before
  /// a byte is decoded or the white stand-in of a broken body is made (a 100-byte file can claim gigabytes).
  static constexpr int maxSide = 8192;
  static constexpr long long maxPixels = 4096LL * 4096;

  /// A PNG file, decoded on first use. Null with the error reported when the header is not one of a PNG image, or
  /// claims more than maxSide or maxPixels. A body that is broken (cut short, or a chunk claiming more bytes than
  /// the file has) is found when the pixels are first asked for, which are then opaque white. Only PNG is let through to the decoder: the content is PNG, and the
  /// decoder's other readers are less careful (a PNM header's size overflows an int there).
  static std::shared_ptr<Texture> decode(const std::string& bytes, const std::filesystem::path& file);
  /// A PNG image from outside the game (a picture another app left in our files): held to the same limits and
  /// decoded at once, so that a broken one is found now. Null when any check fails; nothing is logged, the caller
  /// says what was skipped.
  static std::shared_ptr<Texture> decodeOutside(const std::string& bytes);

 private:
  void decodeOnFirstUse() const {
    if (!encoded_.empty()) decodeNow();
  }
  void decodeNow() const;
  void takePixels(std::vector<std::uint8_t> rgba) const;

  int width_ = 0;
  int height_ = 0;
  // Decoding fills these from `encoded_` (then emptied) behind the const getters.
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::uint8_t minAlpha_ = 255;
  mutable std::string encoded_;  // the file's bytes until the first use
  std::string file_;             // for the error of a body that does not decode
};

}  // namespace rv
