#include "trackcook/Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace rivora::trackcook {

namespace {

// 3×5 glyphs, one row per 3 bits, top row first.
struct Glyph {
  char c;
  std::array<std::uint8_t, 5> rows;
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
    {'m', {0, 0, 7, 7, 5}}, {'k', {4, 5, 6, 5, 5}}, {' ', {0, 0, 0, 0, 0}}, {'H', {5, 5, 7, 5, 5}},
    {'T', {7, 2, 2, 2, 2}}, {'F', {7, 4, 6, 4, 4}}, {'B', {6, 5, 6, 5, 6}}, {'S', {7, 4, 7, 1, 7}},
    {'E', {7, 4, 6, 4, 7}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'R', {6, 5, 6, 5, 5}},
};

void appendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

double edgeFn(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

Image::Image(int width, int height, Rgba fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width * height) * 4) {
  for (std::size_t i = 0; i < px_.size(); i += 4)
    std::copy(fill.begin(), fill.end(), px_.begin() + static_cast<long>(i));
}

Rgba Image::get(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  return {px_[i], px_[i + 1], px_[i + 2], px_[i + 3]};
}

void Image::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  std::copy(c.begin(), c.end(), px_.begin() + static_cast<long>(i));
}

void Image::blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  const int a = c[3];
  for (int k = 0; k < 3; ++k)
    px_[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(
        (c[static_cast<std::size_t>(k)] * a + px_[i + static_cast<std::size_t>(k)] * (255 - a) + 127) / 255);
  px_[i + 3] = static_cast<std::uint8_t>(std::min(255, px_[i + 3] + a * (255 - px_[i + 3]) / 255));
}

void Image::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba colour) {
  if (edgeFn(a, b, c) < 0.0) std::swap(b, c);
  const double area = edgeFn(a, b, c);
  if (area <= 1e-12) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{x + 0.5, y + 0.5};
      if (edgeFn(a, b, p) >= 0.0 && edgeFn(b, c, p) >= 0.0 && edgeFn(c, a, p) >= 0.0) {
        if (colour[3] == 255)
          set(x, y, colour);
        else
          blend(x, y, colour);
      }
    }
}

void Image::fillQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Rgba colour) {
  fillTriangle(a, b, c, colour);
  fillTriangle(a, c, d, colour);
}

void Image::line(Vec2 a, Vec2 b, double width, Rgba colour) {
  const Vec2 d = b - a;
  const double len = glm::length(d);
  if (len < 1e-9) {
    disc(a, 0.5 * width, colour);
    return;
  }
  const Vec2 n = Vec2(-d.y, d.x) / len * (0.5 * std::max(width, 1.0));
  fillQuad(a + n, b + n, b - n, a - n, colour);
}

void Image::disc(Vec2 centre, double radius, Rgba colour) {
  const int x0 = static_cast<int>(std::floor(centre.x - radius)), x1 = static_cast<int>(std::ceil(centre.x + radius));
  const int y0 = static_cast<int>(std::floor(centre.y - radius)), y1 = static_cast<int>(std::ceil(centre.y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      if (dx * dx + dy * dy <= radius * radius) colour[3] == 255 ? set(x, y, colour) : blend(x, y, colour);
    }
}

void Image::text(Vec2 at, std::string_view s, int scale, Rgba colour) {
  int cx = static_cast<int>(std::lround(at.x));
  const int cy = static_cast<int>(std::lround(at.y));
  for (char ch : s) {
    for (const Glyph& g : kFont) {
      if (g.c != ch) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.rows[static_cast<std::size_t>(row)] & (4 >> col))
            for (int yy = 0; yy < scale; ++yy)
              for (int xx = 0; xx < scale; ++xx) set(cx + col * scale + xx, cy + row * scale + yy, colour);
    }
    cx += 4 * scale;
  }
}

std::vector<std::uint8_t> Image::png(bool alpha) const {
  // A middling zlib level: the cooked pictures are many, and the best level costs three times the time for a few
  // per cent.
  stbi_write_png_compression_level = 5;
  std::vector<std::uint8_t> out;
  if (alpha) {
    stbi_write_png_to_func(&appendBytes, &out, w_, h_, 4, px_.data(), w_ * 4);
  } else {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(px_.size() / 4 * 3);
    for (std::size_t i = 0; i < px_.size(); i += 4)
      rgb.insert(rgb.end(), px_.begin() + static_cast<long>(i), px_.begin() + static_cast<long>(i) + 3);
    stbi_write_png_to_func(&appendBytes, &out, w_, h_, 3, rgb.data(), w_ * 3);
  }
  return out;
}

bool Image::writePng(const std::filesystem::path& file) const {
  const std::vector<std::uint8_t> bytes = png();
  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace rivora::trackcook
