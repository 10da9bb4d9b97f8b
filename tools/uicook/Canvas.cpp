#include "uicook/Canvas.h"

#include <algorithm>
#include <cmath>

namespace rivora::uicook {

Paint Paint::shade(float f) const {
  if (f <= 1.f) return {r * f, g * f, b * f, a};
  const float t = std::min(f - 1.f, 1.f);
  return {r + (1.f - r) * t, g + (1.f - g) * t, b + (1.f - b) * t, a};
}

Paint Paint::mix(const Paint& x, const Paint& y, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.f) {}

void Canvas::over(int x, int y, const Paint& paint, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = std::clamp(paint.a * coverage, 0.f, 1.f);
  if (a <= 0.f) return;
  float* q = &px_[index(x, y)];
  const float keep = 1.f - a;
  q[0] = paint.r * a + q[0] * keep;
  q[1] = paint.g * a + q[1] * keep;
  q[2] = paint.b * a + q[2] * keep;
  q[3] = a + q[3] * keep;
}

void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      const int tx = x + dx, ty = y + dy;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      const float* s = &src.px_[src.index(x, y)];
      const float a = s[3] * opacity;
      if (a <= 0.f) continue;
      float* q = &px_[index(tx, ty)];
      const float keep = 1.f - a;
      for (int k = 0; k < 3; ++k) q[k] = s[k] * opacity + q[k] * keep;
      q[3] = a + q[3] * keep;
    }
}

void Canvas::extrude(int x, int y, int w, int h, int n) {
  for (int ty = y - n; ty < y + h + n; ++ty)
    for (int tx = x - n; tx < x + w + n; ++tx) {
      if (tx >= x && tx < x + w && ty >= y && ty < y + h) continue;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      const int sx = std::clamp(tx, x, x + w - 1), sy = std::clamp(ty, y, y + h - 1);
      std::copy_n(&px_[index(sx, sy)], 4, &px_[index(tx, ty)]);
    }
}

Paint Canvas::at(int x, int y) const {
  const float* q = &px_[index(x, y)];
  if (q[3] <= 0.f) return {1.f, 1.f, 1.f, 0.f};
  return {q[0] / q[3], q[1] / q[3], q[2] / q[3], q[3]};
}

trackcook::Image Canvas::toImage() const {
  trackcook::Image out(w_, h_, {255, 255, 255, 0});
  // Straight colour per pixel, with the transparent ones marked for the bleed below.
  std::vector<float> rgb(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 3, 0.f);
  std::vector<std::uint8_t> known(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0);
  auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
      const float* q = &px_[i * 4];
      if (q[3] > 0.5f / 255.f) {
        for (int k = 0; k < 3; ++k) rgb[i * 3 + static_cast<std::size_t>(k)] = q[k] / q[3];
        known[i] = 1;
      }
    }
  // Four rings of bleed: the colour a bilinear or mipmapped sample can reach from a sprite's edge.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
        if (known[i]) continue;
        float sum[3] = {0.f, 0.f, 0.f};
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            const std::size_t j =
                static_cast<std::size_t>(ny) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(nx);
            if (!known[j]) continue;
            for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + static_cast<std::size_t>(k)];
            ++n;
          }
        if (n == 0) continue;
        for (int k = 0; k < 3; ++k) rgb[i * 3 + static_cast<std::size_t>(k)] = sum[k] / static_cast<float>(n);
        next[i] = 1;
      }
    known.swap(next);
  }
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
      if (!known[i]) continue;
      out.set(x, y, {to8(rgb[i * 3]), to8(rgb[i * 3 + 1]), to8(rgb[i * 3 + 2]), to8(px_[i * 4 + 3])});
    }
  return out;
}

}  // namespace rivora::uicook
