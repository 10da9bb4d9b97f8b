#include "uicook/CardPainter.h"

#include <algorithm>
#include <cmath>

#include "uicook/Sdf.h"

namespace rivora::uicook {

Canvas CardPainter::flag(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Paint red = Paint::rgb(206, 17, 38), white = Paint::rgb(250, 250, 250);
  c.fill([&](V2 p, Paint& out) {
    // Folds: two slanted waves; the light comes from the top left.
    const float u = p.x / w, v = p.y / h;
    const float fold = std::sin((u * 2.6f + v * 0.5f) * 6.2831853f) * 0.6f + std::sin((u * 5.1f - v * 0.3f) * 6.2831853f) * 0.4f;
    const float light = 1.f + 0.07f * fold - 0.05f * u;
    // The seam between the halves is anti-aliased like any other edge.
    const float redShare = Sdf::cover(p.y - 0.5f * h);
    out = Paint::mix(white, red, redShare).shade(std::min(light, 1.f));
    if (light > 1.f) out = out.shade(1.f + (light - 1.f) * 0.6f);
    return 1.f;
  });
  return c;
}

namespace {

/// A seeded hash in 0..1 for the stars and the hills' roughness; fixed, so every cook paints the same.
float hash(float x, float y) {
  const float s = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
  return s - std::floor(s);
}

float ridge(float x, float seed, float scale) {
  return std::sin(x * 2.1f + seed) * 0.5f + std::sin(x * 4.7f + seed * 1.7f) * 0.28f + std::sin(x * 11.3f + seed * 3.1f) * 0.12f * scale;
}

}  // namespace

Canvas CardPainter::card(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float unit = std::min(w, h);     // the scale of the road and the rider
  const float horizon = h * (w > h * 2.5f ? 0.62f : 0.58f);
  const V2 vanish(w * 0.56f, horizon);

  // Sky: deep blue at the top through violet to a warm glow at the horizon, a low sun behind the hills.
  const Paint top = Paint::rgb(18, 22, 58), mid = Paint::rgb(92, 52, 120), low = Paint::rgb(246, 128, 70);
  const V2 sun(w * 0.3f, horizon - unit * 0.04f);
  c.fill([&](V2 p, Paint& out) {
    const float t = std::clamp(p.y / horizon, 0.f, 1.f);
    out = t < 0.6f ? Paint::mix(top, mid, t / 0.6f) : Paint::mix(mid, low, (t - 0.6f) / 0.4f);
    const float glow = std::exp(-glm::length((p - sun) / V2(unit * 0.9f, unit * 0.45f)) * 2.2f);
    out = Paint::mix(out, Paint::rgb(255, 196, 120), glow * 0.65f);
    return 1.f;
  });
  // A few stars high up.
  const float starCell = std::max(12.f, unit * 0.06f);
  c.fill(0.f, 0.f, w, horizon * 0.5f, [&](V2 p, Paint& out) {
    const float cx = std::floor(p.x / starCell), cy = std::floor(p.y / starCell);
    if (hash(cx, cy) < 0.82f) return 0.f;
    const V2 at((cx + hash(cy, cx)) * starCell, (cy + hash(cx + 7.f, cy)) * starCell);
    out = {1.f, 0.96f, 0.9f, 0.75f * (1.f - p.y / (horizon * 0.5f))};
    return Sdf::cover(glm::length(p - at) - 0.9f);
  });
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(255, 226, 170);
    return Sdf::cover(Sdf::circle(p, sun, unit * 0.07f));
  });
  // Two ranges of hills, the far one hazy.
  const struct {
    float lift, amp, seed;
    Paint colour;
  } hills[] = {{0.09f, 0.05f, 1.3f, Paint::rgb(104, 58, 108)}, {0.035f, 0.04f, 4.1f, Paint::rgb(44, 26, 62)}};
  for (const auto& hill : hills) {
    c.fill([&](V2 p, Paint& out) {
      const float x = p.x / unit;
      const float edge = horizon - unit * (hill.lift + hill.amp * ridge(x, hill.seed, 1.f));
      out = hill.colour;
      return Sdf::cover(edge - p.y);
    });
  }
  // The ground below the horizon, darker towards the viewer.
  c.fill(0.f, horizon, w, h, [&](V2 p, Paint& out) {
    const float t = (p.y - horizon) / std::max(1.f, h - horizon);
    out = Paint::mix(Paint::rgb(40, 26, 52), Paint::rgb(12, 10, 22), t);
    return Sdf::cover(horizon - p.y);
  });
  // The road: a wedge from the vanishing point, with its lit edges and the dashed centre line.
  const float roadHalf = w > h * 2.5f ? w * 0.32f : w * 0.42f;
  const V2 bottomLeft(vanish.x - roadHalf, h), bottomRight(vanish.x + roadHalf * 0.8f, h);
  const V2 road[] = {vanish + V2(-unit * 0.004f, 0.f), vanish + V2(unit * 0.004f, 0.f), bottomRight, bottomLeft};
  c.fill(0.f, horizon, w, h, [&](V2 p, Paint& out) {
    const float t = (p.y - horizon) / std::max(1.f, h - horizon);
    out = Paint::mix(Paint::rgb(70, 56, 78), Paint::rgb(28, 26, 36), t);
    return Sdf::cover(Sdf::polygon(p, road));
  });
  for (const V2& edge : {bottomLeft, bottomRight}) {
    c.fill(0.f, horizon, w, h, [&](V2 p, Paint& out) {
      const float t = (p.y - horizon) / std::max(1.f, h - horizon);
      out = Paint::rgb(255, 190, 120, 0.85f);
      return Sdf::cover(Sdf::capsule(p, vanish, edge, 0.6f + t * unit * 0.012f));
    });
  }
  c.fill(0.f, horizon, w, h, [&](V2 p, Paint& out) {
    const float t = (p.y - horizon) / std::max(1.f, h - horizon);
    // Dashes that lengthen towards the viewer: equal steps of 1 / depth.
    const float depth = 1.f / std::max(t, 1e-3f);
    const bool on = std::fmod(depth * 0.9f, 2.f) < 1.f;
    if (!on) return 0.f;
    const V2 centre = (bottomLeft + bottomRight) * 0.5f;
    out = Paint::rgb(255, 236, 200, 0.8f);
    return Sdf::cover(Sdf::capsule(p, vanish, centre, 0.4f + t * unit * 0.01f));
  });
  // The rider seen from behind, riding away down the road: tyre, tail with its light, rider, helmet; leaning a
  // little into the next bend. Units of the figure are `k` pixels, y up from the tyre's contact patch.
  const bool wide = w > h * 2.5f;
  const float k = unit * (wide ? 0.0056f : 0.0023f);
  const V2 at(wide ? vanish.x + w * 0.06f : vanish.x + w * 0.02f, h - unit * (wide ? 0.12f : 0.12f));
  const float lean = 0.1f;
  auto q = [&](float x, float y) { return at + V2(std::cos(lean) * x + std::sin(lean) * y, std::sin(lean) * x - std::cos(lean) * y) * k; };
  const auto rider = [&](V2 p) {
    float d = Sdf::roundBox(p, q(0.f, 14.f), V2(5.f, 14.f) * k, 5.f * k);                    // tyre
    d = Sdf::unite(d, Sdf::roundBox(p, q(0.f, 33.f), V2(15.f, 6.f) * k, 4.f * k));           // tail
    const V2 body[] = {q(-20.f, 38.f), q(20.f, 38.f), q(16.f, 58.f), q(-16.f, 58.f)};
    d = Sdf::unite(d, Sdf::polygon(p, body) - 2.f * k);                                      // seat and tank
    d = Sdf::unite(d, Sdf::roundBox(p, q(0.f, 62.f), V2(23.f, 8.f) * k, 6.f * k));           // hips
    d = Sdf::unite(d, Sdf::roundBox(p, q(0.f, 80.f), V2(20.f, 17.f) * k, 10.f * k));         // back
    for (float side : {-1.f, 1.f}) {
      d = Sdf::unite(d, Sdf::capsule(p, q(side * 20.f, 90.f), q(side * 34.f, 68.f), 9.f * k));  // arm
      d = Sdf::unite(d, Sdf::circle(p, q(side * 40.f, 74.f), 4.f * k));                        // mirror
    }
    d = Sdf::unite(d, Sdf::capsule(p, q(-40.f, 66.f), q(40.f, 66.f), 4.f * k));              // bars
    d = Sdf::unite(d, Sdf::circle(p, q(0.f, 106.f), 13.f * k));                               // helmet
    return d;
  };
  const float bx0 = at.x - 70.f * k, by0 = at.y - 130.f * k, bx1 = at.x + 70.f * k, by1 = at.y + 12.f * k;
  c.fill(bx0, by0, bx1, by1, [&](V2 p, Paint& out) {
    out = {0.f, 0.f, 0.f, 0.5f};
    return Sdf::soft(Sdf::ellipse(p, at + V2(0.f, 1.f * k), V2(30.f * k, 4.f * k)), 5.f * k);
  });
  c.fill(bx0, by0, bx1, by1, [&](V2 p, Paint& out) {
    out = Paint::rgb(12, 8, 20);
    return Sdf::cover(rider(p));
  });
  // The sun's rim light on the edges that face it, and the tail light.
  const V2 toSun = glm::normalize(sun - at);
  c.fill(bx0, by0, bx1, by1, [&](V2 p, Paint& out) {
    out = Paint::rgb(255, 170, 100, 0.85f);
    return Sdf::cover(rider(p)) * Sdf::cover(-rider(p + toSun * std::max(1.2f, 1.6f * k)));
  });
  c.fill(bx0, by0, bx1, by1, [&](V2 p, Paint& out) {
    out = Paint::rgb(255, 40, 30);
    const float lamp = Sdf::roundBox(p, q(0.f, 33.f), V2(7.f, 2.5f) * k, 2.f * k);
    return std::max(Sdf::cover(lamp), 0.6f * Sdf::soft(lamp, 8.f * k));
  });
  // A soft vignette keeps the card quiet at its edges.
  c.fill([&](V2 p, Paint& out) {
    const V2 d = (p - V2(w, h) * 0.5f) / (V2(w, h) * 0.5f);
    out = {0.f, 0.f, 0.f, 1.f};
    return 0.35f * std::clamp(glm::dot(d, d) - 0.45f, 0.f, 1.f);
  });
  return c;
}

}  // namespace rivora::uicook
