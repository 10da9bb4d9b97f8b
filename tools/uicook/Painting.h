#pragma once
#include <algorithm>

#include "uicook/Canvas.h"
#include "uicook/Sdf.h"

namespace rivora::uicook {

/// The looks the interface art shares, over any shape given as a signed distance `dist(p)`: drop shadows, the
/// dark glass of panels, glossy buttons, rims. Keeping them in one place keeps the atlas coherent.
class Painting {
 public:
  Painting() = delete;

  /// The racing palette: dark glass, a light rim, and the bright accents.
  static Paint glassTop() { return Paint::rgb(34, 41, 58, 0.88f); }
  static Paint glassBottom() { return Paint::rgb(10, 13, 22, 0.92f); }
  static Paint amber() { return Paint::rgb(255, 184, 36); }

  /// A soft black shadow of the shape moved down by `drop` pixels and blurred over `blur` pixels.
  template <typename Dist>
  static void shadow(Canvas& c, Dist dist, float drop, float blur, float opacity) {
    c.fill([&](V2 p, Paint& out) {
      out = {0.f, 0.f, 0.f, opacity};
      return Sdf::soft(dist(p - V2(0.f, drop)) + 0.25f * blur, blur);
    });
  }

  /// Fills the shape with a vertical gradient from `top` at y0 to `bottom` at y1.
  template <typename Dist>
  static void gradient(Canvas& c, Dist dist, float y0, float y1, Paint top, Paint bottom) {
    c.fill([&](V2 p, Paint& out) {
      out = Paint::mix(top, bottom, (p.y - y0) / (y1 - y0));
      return Sdf::cover(dist(p));
    });
  }

  /// A line of `width` pixels just inside the shape's edge, `top` colour at y0 blending to `bottom` at y1.
  template <typename Dist>
  static void rim(Canvas& c, Dist dist, float width, float y0, float y1, Paint top, Paint bottom) {
    c.fill([&](V2 p, Paint& out) {
      out = Paint::mix(top, bottom, (p.y - y0) / (y1 - y0));
      const float d = dist(p);
      return Sdf::cover(d) * Sdf::cover(-d - width);
    });
  }

  /// The gloss of a button: a white sheen over the upper part of the shape, strongest at the top.
  template <typename Dist>
  static void gloss(Canvas& c, Dist dist, float y0, float y1, float strength) {
    const float mid = y0 + 0.52f * (y1 - y0);
    c.fill([&](V2 p, Paint& out) {
      const float t = std::max(0.f, (mid - p.y) / (mid - y0));
      out = {1.f, 1.f, 1.f, strength * (0.25f + 0.75f * t)};
      return Sdf::cover(dist(p) + 2.f) * Sdf::cover(p.y - mid);
    });
  }

  /// A complete glossy button face in `base`: shadow, body gradient, gloss, dark rim and a light inner line.
  template <typename Dist>
  static void button(Canvas& c, Dist dist, float y0, float y1, Paint base) {
    shadow(c, dist, 2.5f, 5.f, 0.5f);
    gradient(c, dist, y0, y1, base.shade(1.28f), base.shade(0.72f));
    gloss(c, dist, y0, y1, 0.34f);
    rim(c, dist, 1.6f, y0, y1, base.shade(0.62f), base.shade(0.42f));
    rim(c, [&](V2 p) { return dist(p) + 1.6f; }, 1.2f, y0, y1, Paint{1.f, 1.f, 1.f, 0.5f}, Paint{1.f, 1.f, 1.f, 0.f});
  }

  /// A dark glass face: shadow, gradient, and a thin light rim brighter at the top.
  template <typename Dist>
  static void glass(Canvas& c, Dist dist, float y0, float y1) {
    shadow(c, dist, 2.f, 5.f, 0.45f);
    gradient(c, dist, y0, y1, glassTop(), glassBottom());
    rim(c, dist, 1.5f, y0, y1, Paint{1.f, 1.f, 1.f, 0.42f}, Paint{1.f, 1.f, 1.f, 0.12f});
  }
};

}  // namespace rivora::uicook
