/*
 * Paints the career badges and trophies from signed distances, each call building and returning
 * its own canvas with no state kept between calls. A race icon starts from the shared coloured
 * plate and then gets its figures on top, so what is painted later covers what came before. A cup
 * has no plate: its parts are joined into one silhouette, and the shadow, the metal and the rim
 * all work from that same shape before the star goes on.
 */
#include "uicook/CareerIcons.h"

#include <algorithm>
#include <cmath>

#include "uicook/Painting.h"
#include "uicook/Sdf.h"

namespace rivora::uicook {

namespace {

// Canvas size as floats, 126 × 98; positions are mostly fractions of these, while outlines and
// stroke widths are plain pixels and don't follow a change of size.
constexpr float W = static_cast<float>(CareerIcons::raceIconWidth), H = static_cast<float>(CareerIcons::raceIconHeight);

/// The badge all three race icons share: a glossy rounded plate in `base`.
Canvas badge(Paint base) {
  Canvas c(CareerIcons::raceIconWidth, CareerIcons::raceIconHeight);
  // Centre 0.47 H with half-height 0.38 H puts the plate between 0.09 H and 0.85 H, the two
  // heights handed to the button below. Move the plate and those must move with it.
  auto plate = [](V2 p) { return Sdf::roundBox(p, V2(W * 0.5f, H * 0.47f), V2(W * 0.44f, H * 0.38f), 14.f); };
  Painting::button(c, plate, H * 0.09f, H * 0.85f, base);
  return c;
}

/// A white shape with a soft dark outline, so that it reads on the badge.
template <typename Dist>
void mark(Canvas& c, Dist dist, Paint colour = {1.f, 1.f, 1.f, 1.f}) {
  // The outline goes down first so the shape covers its middle: the distance is sampled 1.5 pixels
  // higher, which moves the shadow down, and the -1 grows it by a pixel before the soft edge.
  c.fill([&](V2 p, Paint& out) {
    out = {0.f, 0.f, 0.f, 0.45f};
    return Sdf::soft(dist(p - V2(0.f, 1.5f)) - 1.f, 2.5f);
  });
  c.fill([&](V2 p, Paint& out) {
    out = colour;
    return Sdf::cover(dist(p));
  });
}

}  // namespace

Canvas CareerIcons::normal() {
  Canvas c = badge(Paint::rgb(40, 110, 220));
  // The flag: a waving cloth of 5 × 4 squares on a pole.
  const V2 pole0(W * 0.30f, H * 0.20f), pole1(W * 0.30f, H * 0.80f);
  mark(c, [&](V2 p) { return Sdf::capsule(p, pole0, pole1, 5.f); });
  const float x0 = W * 0.32f, x1 = W * 0.74f, y0 = H * 0.22f, y1 = H * 0.56f;
  // One full sine period across the cloth, 3.5 pixels high, so it is zero at both ends.
  auto wave = [&](float x) { return 3.5f * std::sin((x - x0) / (x1 - x0) * 6.2831853f); };
  auto cloth = [&](V2 p) {
    const float dy = wave(p.x);
    // Shifting the sample point instead of the box bends the straight box into the wave. The
    // squares below subtract the same wave, which keeps them aligned with the cloth.
    return Sdf::roundBox(V2(p.x, p.y - dy), V2(0.5f * (x0 + x1), 0.5f * (y0 + y1)), V2(0.5f * (x1 - x0), 0.5f * (y1 - y0)), 2.f);
  };
  mark(c, cloth);
  c.fill([&](V2 p, Paint& out) {
    const float u = (p.x - x0) / (x1 - x0), v = (p.y - wave(p.x) - y0) / (y1 - y0);
    // Square indices are summed and odd sums are dark: u = 0.5, v = 0.3 gives 2 + 1 = 3, a dark
    // square.
    const bool dark = (static_cast<int>(std::floor(u * 5.f)) + static_cast<int>(std::floor(v * 4.f))) % 2 == 1;
    out = Paint::rgb(18, 20, 26);
    // Adding 0.5 pulls the dark squares half a pixel inside the cloth, so a thin white border
    // stays around them.
    return dark ? Sdf::cover(cloth(p) + 0.5f) : 0.f;
  });
  return c;
}

Canvas CareerIcons::knockOut() {
  Canvas c = badge(Paint::rgb(206, 40, 44));
  // Three riders' heads abreast; the last is struck out.
  for (int i = 0; i < 3; ++i) {
    // Centres at 0.27, 0.50 and 0.73 W, about 34, 63 and 92 pixels.
    const V2 head(W * (0.27f + 0.23f * static_cast<float>(i)), H * 0.36f);
    const V2 body(head.x, H * 0.62f);
    auto rider = [&](V2 p) {
      return Sdf::unite(Sdf::circle(p, head, 8.f), Sdf::roundBox(p, body, V2(11.f, 12.f), 10.f));
    };
    mark(c, rider, i == 2 ? Paint{1.f, 1.f, 1.f, 0.55f} : Paint{1.f, 1.f, 1.f, 1.f});
  }
  // Close to the third rider's 0.73 W, and painted after the riders so that the cross lies over
  // him.
  const V2 x(W * 0.72f, H * 0.52f);
  mark(c, [&](V2 p) {
    return Sdf::unite(Sdf::capsule(p, x + V2(-16, -16), x + V2(16, 16), 7.f), Sdf::capsule(p, x + V2(-16, 16), x + V2(16, -16), 7.f));
  }, Paint::rgb(255, 220, 60));
  return c;
}

Canvas CareerIcons::timeLimit() {
  Canvas c = badge(Paint::rgb(232, 150, 24));
  const V2 centre(W * 0.5f, H * 0.53f);
  const float r = H * 0.25f;
  mark(c, [&](V2 p) {
    // The case, the crown above it and a side button at 45 degrees are united first, so a single
    // outline runs round all three.
    float d = Sdf::ring(p, centre, r, 6.f);
    d = Sdf::unite(d, Sdf::roundBox(p, centre - V2(0.f, r + 7.f), V2(6.f, 4.f), 2.f));
    d = Sdf::unite(d, Sdf::capsule(p, Sdf::onCircle(centre, r + 3.f, 45.f), Sdf::onCircle(centre, r + 8.f, 45.f), 5.f));
    return d;
  });
  // The hands at ten to the full minute, and a red sector of the time running out.
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(220, 40, 30, 0.85f);
    const V2 d = p - centre;
    // Negating d.y turns the canvas's downward y upwards: a pixel straight above the centre gives
    // 90 degrees. The sector from 30 to 90 therefore runs from twelve to two o'clock.
    const float ang = std::atan2(-d.y, d.x) * 57.29578f;  // counter-clockwise from +x
    const bool inSector = ang > 30.f && ang < 90.f;
    return inSector ? Sdf::cover(Sdf::circle(p, centre, r - 5.f)) : 0.f;
  });
  // Painted after the sector so that the hands stay on top of it.
  mark(c, [&](V2 p) {
    return Sdf::unite(Sdf::capsule(p, centre, Sdf::onCircle(centre, r * 0.75f, 90.f), 4.f),
                      Sdf::capsule(p, centre, Sdf::onCircle(centre, r * 0.55f, 150.f), 4.f));
  });
  return c;
}

Canvas CareerIcons::cup(int rank) {
  Canvas c(cupWidth, cupHeight);
  const float w = static_cast<float>(cupWidth), h = static_cast<float>(cupHeight);
  // Any rank other than 1 or 2 comes out bronze.
  const Paint metal = rank == 1 ? Paint::rgb(250, 196, 48) : rank == 2 ? Paint::rgb(200, 208, 218) : Paint::rgb(200, 118, 58);
  const float cx = w * 0.5f;
  // The bowl: a wide top narrowing to the stem; two handles; the stem; a two-step base.
  auto bowl = [&](V2 p) {
    const float top = h * 0.10f, bottom = h * 0.56f;
    const float t = std::clamp((p.y - top) / (bottom - top), 0.f, 1.f);
    // The half-width shrinks with the square of the depth, from 0.34 w at the rim to 0.14 w at the
    // bottom; halfway down it is still 0.29 w, about 28 pixels.
    const float half = w * (0.34f - 0.2f * t * t);
    const float box = std::max(std::abs(p.x - cx) - half, std::max(top - p.y, p.y - bottom));
    // The ellipse reaches just below the cut at `bottom` and rounds it off.
    return Sdf::unite(box, Sdf::ellipse(p, V2(cx, bottom - 4.f), V2(w * 0.15f, h * 0.07f)));
  };
  auto handles = [&](V2 p) {
    return Sdf::unite(Sdf::arc(p, V2(cx - w * 0.33f, h * 0.26f), w * 0.11f, 5.f, 90.f, 270.f),
                      Sdf::arc(p, V2(cx + w * 0.33f, h * 0.26f), w * 0.11f, 5.f, -90.f, 90.f));
  };
  auto stem = [&](V2 p) { return Sdf::roundBox(p, V2(cx, h * 0.69f), V2(w * 0.05f, h * 0.08f), 2.f); };
  auto base = [&](V2 p) {
    return Sdf::unite(Sdf::roundBox(p, V2(cx, h * 0.80f), V2(w * 0.17f, h * 0.04f), 3.f),
                      Sdf::roundBox(p, V2(cx, h * 0.89f), V2(w * 0.26f, h * 0.05f), 4.f));
  };
  auto whole = [&](V2 p) { return Sdf::unite(Sdf::unite(bowl(p), handles(p)), Sdf::unite(stem(p), base(p))); };
  Painting::shadow(c, whole, 3.f, 5.f, 0.5f);
  // Metal: lit from the left, a bright streak down the bowl, darker towards the right edge.
  c.fill([&](V2 p, Paint& out) {
    // u is -1 at the bowl's left rim and 1 at its right. The streak peaks at u = -0.45; without it
    // the shade falls from 1.31 at the left rim to 0.75 at the right.
    const float u = (p.x - cx) / (w * 0.34f);
    const float streak = std::exp(-std::pow((u + 0.45f) * 4.f, 2.f));
    out = metal.shade(1.12f - 0.38f * std::clamp(u, -1.f, 1.f) * 0.5f - 0.18f * std::max(0.f, u)).shade(1.f + 0.6f * streak);
    return Sdf::cover(whole(p));
  });
  Painting::rim(c, whole, 1.5f, 0.f, h, metal.shade(0.55f), metal.shade(0.4f));
  // A star on the bowl.
  V2 pts[10];
  const V2 sc(cx, h * 0.30f);
  // Ten points 36 degrees apart, alternating between radius 12 (even i) and 5 (odd i), make five
  // tips with the first at 90 degrees.
  for (int i = 0; i < 10; ++i) pts[i] = Sdf::onCircle(sc, i % 2 ? 5.f : 12.f, 90.f + 36.f * static_cast<float>(i));
  c.fill([&](V2 p, Paint& out) {
    out = metal.shade(0.6f);
    return Sdf::cover(Sdf::polygon(p, pts));
  });
  return c;
}

}  // namespace rivora::uicook
