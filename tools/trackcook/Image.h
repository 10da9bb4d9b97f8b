#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::trackcook {

using Rgba = std::array<std::uint8_t, 4>;

/// An RGBA8 picture with the few drawing operations the cooker needs (textures, skies and plans), written as PNG.
/// Pixel (0, 0) is the top-left corner; shapes are filled where they cover a pixel's centre.
class Image {
 public:
  Image(int width, int height, Rgba fill = {0, 0, 0, 255});

  int width() const { return w_; }
  int height() const { return h_; }
  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);
  /// Mixes c over the pixel by its alpha.
  void blend(int x, int y, Rgba c);

  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba colour);
  void fillQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Rgba colour);
  void line(Vec2 a, Vec2 b, double width, Rgba colour);
  void disc(Vec2 centre, double radius, Rgba colour);
  /// Digits and a few letters in a 3×5 pixel font, each font pixel `scale` pixels square; `at` is the top-left.
  void text(Vec2 at, std::string_view s, int scale, Rgba colour);

  /// PNG bytes (stb's encoder: the same pixels always give the same bytes); without alpha when `alpha` is false.
  std::vector<std::uint8_t> png(bool alpha = true) const;
  bool writePng(const std::filesystem::path& file) const;

 private:
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

}  // namespace rivora::trackcook
