/*
 * Paints three independent pictures, each returned as a new Canvas of the requested size. Later
 * fills go over earlier ones, so the order of the fill calls is the stacking order.
 */
#include "uicook/PackagedImages.h"

#include <algorithm>
#include <cmath>

#include "uicook/CardPainter.h"
#include "uicook/Sdf.h"

namespace rivora::uicook {

Canvas PackagedImages::logo(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Radii and stroke widths follow the shorter side, so wheels stay round on a wide canvas. At 200
  // by 100, `r` is 20 and the wheels sit at x 60 and 140.
  const float u = std::min(w, h);
  c.fill([&](V2 p, Paint& out) {
    out = Paint::mix(Paint::rgb(22, 28, 44), Paint::rgb(38, 48, 74), p.y / h);
    return Sdf::cover(Sdf::roundBox(p, V2(w, h) * 0.5f, V2(w, h) * 0.5f - 2.f, u * 0.18f));
  });
  const V2 back(w * 0.3f, h * 0.62f), front(w * 0.7f, h * 0.62f);
  const float r = u * 0.2f;
  for (const V2 wheel : {back, front})
    c.fill([&](V2 p, Paint& out) {
      out = Paint::rgb(236, 240, 248);
      return Sdf::cover(Sdf::ring(p, wheel, r, u * 0.05f));
    });
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(236, 240, 248);
    const float frame = Sdf::unite(Sdf::capsule(p, back, V2(w * 0.48f, h * 0.36f), u * 0.06f),
                                   Sdf::capsule(p, V2(w * 0.48f, h * 0.36f), front, u * 0.06f));
    return Sdf::cover(frame);
  });
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(255, 138, 40);
    return Sdf::cover(Sdf::arc(p, V2(w * 0.5f, h * 0.95f), u * 0.72f, u * 0.045f, 200.f, 340.f));
  });
  return c;
}

Canvas PackagedImages::showcase(int width, int height, int variant) {
  Canvas c = CardPainter::card(width, height);
  const Paint bands[] = {Paint::rgb(255, 138, 40), Paint::rgb(40, 170, 255), Paint::rgb(120, 220, 90)};
  // Out-of-range variants take the nearest band: -1 gives the first, 7 the last.
  const Paint band = bands[std::clamp(variant, 0, 2)];
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  c.fill(0.f, h * 0.82f, w, h, [&](V2 p, Paint& out) {
    out = band.fade(0.85f);
    // Ramps the band in over 2 px to soften its top edge; at height 100 it starts at y 82 and is
    // half covered at 83.
    return std::clamp((p.y - h * 0.82f) / 2.f, 0.f, 1.f);
  });
  return c;
}

Canvas PackagedImages::tileBackground(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  c.fill([&](V2 p, Paint& out) {
    // x + y is constant along a diagonal, so this gives stripes 10 px wide in every 48, measured
    // along x. At (30, 25) the sum 55 leaves 7, inside a stripe.
    const float stripe = std::fmod(p.x + p.y, 48.f) < 10.f ? 1.f : 0.f;
    // The stripe's share is 0.25 at the top and falls to nothing at the bottom.
    out = Paint::mix(Paint::mix(Paint::rgb(26, 30, 52), Paint::rgb(54, 40, 86), p.x / w),
                     Paint::rgb(90, 96, 140), 0.25f * stripe * (1.f - p.y / h));
    return 1.f;
  });
  return c;
}

}  // namespace rivora::uicook
