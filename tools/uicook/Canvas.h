#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "trackcook/Image.h"

namespace rivora::uicook {

using V2 = glm::vec2;

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Paint {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  /// The same colour at `alpha` times its opacity.
  Paint fade(float alpha) const { return {r, g, b, a * alpha}; }
  /// Channels scaled towards black (f < 1) or white (f > 1), alpha kept.
  Paint shade(float f) const;
  static Paint mix(const Paint& x, const Paint& y, float t);
  /// From 0..255 channels.
  static Paint rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
};

/// A float RGBA picture the art is painted on, premultiplied inside so that soft edges and shadows composite
/// without dark fringes. Coordinates are pixels from the top-left corner with y down; pixel (x, y) has its centre
/// at (x + 0.5, y + 0.5). Every shape arrives as a coverage (0..1) per pixel, usually from a signed distance.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }

  /// Lays `paint` over pixel (x, y) with the given coverage (Porter-Duff "over").
  void over(int x, int y, const Paint& paint, float coverage);
  /// Paints every pixel whose centre lies in [x0, x1) × [y0, y1): `shader(p)` returns the coverage and sets the
  /// colour for the pixel centre p. Pixels outside the canvas are skipped.
  template <typename Shader>
  void fill(float x0, float y0, float x1, float y1, Shader&& shader) {
    const int ix0 = clampX(static_cast<int>(x0) - 1), ix1 = clampX(static_cast<int>(x1) + 1);
    const int iy0 = clampY(static_cast<int>(y0) - 1), iy1 = clampY(static_cast<int>(y1) + 1);
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        Paint p;
        const float c = shader(V2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), p);
        if (c > 0.f) over(x, y, p, c);
      }
  }
  template <typename Shader>
  void fill(Shader&& shader) {
    fill(0.f, 0.f, static_cast<float>(w_), static_cast<float>(h_), shader);
  }
  /// Multiplies the alpha of every pixel by `mask(p)` (0..1): cut-outs through what is painted already.
  template <typename Mask>
  void erase(Mask&& mask) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const float m = mask(V2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        if (m >= 1.f) continue;
        float* q = &px_[index(x, y)];
        for (int k = 0; k < 4; ++k) q[k] *= m < 0.f ? 0.f : m;
      }
  }

  /// Lays `src` over this canvas with its top-left corner at (dx, dy).
  void draw(const Canvas& src, int dx, int dy, float opacity = 1.f);
  /// Repeats the outermost pixels of the rectangle (x, y, w, h) `n` pixels outwards, so that filtering at a
  /// packed sprite's edge samples its own edge rather than the gap.
  void extrude(int x, int y, int w, int h, int n);
  /// Straight-alpha colour of a pixel (white for a transparent one).
  Paint at(int x, int y) const;
  float alphaAt(int x, int y) const { return px_[index(x, y) + 3]; }

  /// RGBA8 with straight alpha. Fully transparent pixels take the colour of the nearest painted neighbour (a few
  /// pixels out), so that filtering at a sprite's edge never pulls in black.
  trackcook::Image toImage() const;

 private:
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  }
  int clampX(int x) const { return x < 0 ? 0 : (x > w_ ? w_ : x); }
  int clampY(int y) const { return y < 0 ? 0 : (y > h_ ? h_ : y); }

  int w_ = 0, h_ = 0;
  std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace rivora::uicook
