#include "uicook/IconSprites.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "uicook/Sdf.h"

namespace rivora::uicook {

namespace {

using Dist = std::function<float(V2)>;
constexpr float S = static_cast<float>(IconSprites::kSize);
const V2 C(S * 0.5f, S * 0.5f);

void icon(std::vector<SpriteArt>& out, const char* name, const Dist& dist) {
  SpriteArt s{name, Canvas(IconSprites::kSize, IconSprites::kSize), {0, 0, 0, 0}};
  s.canvas.fill([&](V2 p, Paint& c) {
    c = {1.f, 1.f, 1.f, 1.f};
    return Sdf::cover(dist(p));
  });
  out.push_back(std::move(s));
}

float poly(V2 p, std::initializer_list<V2> pts) { return Sdf::polygon(p, std::span<const V2>(pts.begin(), pts.size())); }

/// A triangle with rounded corners: the polygon shrunk by r and grown back.
float roundTri(V2 p, V2 a, V2 b, V2 c, float r) {
  const V2 m = (a + b + c) / 3.f;
  auto in = [&](V2 v) { return v + glm::normalize(m - v) * (r * 2.f); };
  return poly(p, {in(a), in(b), in(c)}) - r;
}

/// An arrow head at `tip` pointing along `dir` (unit), `size` long.
float arrowHead(V2 p, V2 tip, V2 dir, float size) {
  const V2 n(-dir.y, dir.x);
  return roundTri(p, tip, tip - dir * size + n * size * 0.62f, tip - dir * size - n * size * 0.62f, 2.f);
}

/// A five-pointed star of outer radius R and inner r, point up.
float star(V2 p, V2 c, float R, float r) {
  V2 pts[10];
  for (int i = 0; i < 10; ++i) pts[i] = Sdf::onCircle(c, i % 2 ? r : R, 90.f + 36.f * static_cast<float>(i));
  return Sdf::polygon(p, pts) - 1.f;
}

/// An arc from `fromDeg` counter-clockwise to `toDeg` ending in an arrow head that carries the turn on.
float arcArrow(V2 p, V2 centre, float radius, float width, float fromDeg, float toDeg, float head) {
  const float a = toDeg * std::numbers::pi_v<float> / 180.f;
  const V2 end = Sdf::onCircle(centre, radius, toDeg);
  const V2 tangent(-std::sin(a), -std::cos(a));  // counter-clockwise on screen, in pixel coordinates
  return Sdf::unite(Sdf::arc(p, centre, radius, width, fromDeg, toDeg), arrowHead(p, end + tangent * (0.7f * head), tangent, head));
}

float bike(V2 p, V2 at, float k) {
  // A small motorbike side view: two wheels, frame and rider's hump; `k` scales, `at` is the centre.
  auto q = [&](float x, float y) { return at + V2(x, y) * k; };
  float d = Sdf::ring(p, q(-16, 8), 8.f * k, 4.f * k);
  d = Sdf::unite(d, Sdf::ring(p, q(17, 8), 8.f * k, 4.f * k));
  d = Sdf::unite(d, Sdf::capsule(p, q(-16, 8), q(-4, -4), 4.f * k));
  d = Sdf::unite(d, Sdf::capsule(p, q(-4, -4), q(13, -6), 5.f * k));
  d = Sdf::unite(d, Sdf::capsule(p, q(13, -6), q(17, 8), 4.f * k));
  d = Sdf::unite(d, Sdf::capsule(p, q(-4, 4), q(8, 4), 5.f * k));
  d = Sdf::unite(d, Sdf::capsule(p, q(10, -10), q(14, -14), 4.f * k));
  return d;
}

}  // namespace

void IconSprites::paint(std::vector<SpriteArt>& out) {
  icon(out, "icon_pause", [](V2 p) {
    return Sdf::unite(Sdf::roundBox(p, V2(34.f, 48.f), V2(9.f, 28.f), 4.f), Sdf::roundBox(p, V2(62.f, 48.f), V2(9.f, 28.f), 4.f));
  });
  icon(out, "icon_play", [](V2 p) { return roundTri(p, V2(76.f, 48.f), V2(26.f, 18.f), V2(26.f, 78.f), 5.f); });
  icon(out, "icon_restart", [](V2 p) { return arcArrow(p, C, 26.f, 10.f, 120.f, 60.f, 26.f); });
  icon(out, "icon_home", [](V2 p) {
    const float roof = roundTri(p, V2(48.f, 12.f), V2(10.f, 48.f), V2(86.f, 48.f), 3.f);
    float body = Sdf::roundBox(p, V2(48.f, 62.f), V2(26.f, 22.f), 3.f);
    body = Sdf::subtract(body, Sdf::roundBox(p, V2(48.f, 72.f), V2(8.f, 13.f), 2.f));
    return Sdf::unite(roof, body);
  });
  icon(out, "icon_next", [](V2 p) {
    return Sdf::unite(roundTri(p, V2(64.f, 48.f), V2(20.f, 20.f), V2(20.f, 76.f), 4.f),
                      Sdf::roundBox(p, V2(72.f, 48.f), V2(6.f, 28.f), 3.f));
  });
  icon(out, "icon_back", [](V2 p) {
    return Sdf::unite(Sdf::capsule(p, V2(36.f, 48.f), V2(78.f, 48.f), 14.f), arrowHead(p, V2(14.f, 48.f), V2(-1.f, 0.f), 34.f));
  });
  icon(out, "icon_reset_bike", [](V2 p) {
    return Sdf::unite(arcArrow(p, V2(48.f, 54.f), 36.f, 7.f, 30.f, 150.f, 18.f), bike(p, V2(48.f, 60.f), 1.1f));
  });
  icon(out, "icon_camera", [](V2 p) {
    float body = Sdf::roundBox(p, V2(48.f, 54.f), V2(36.f, 24.f), 8.f);
    body = Sdf::unite(body, Sdf::roundBox(p, V2(40.f, 28.f), V2(14.f, 8.f), 4.f));
    body = Sdf::subtract(body, Sdf::circle(p, V2(48.f, 54.f), 16.f));
    body = Sdf::unite(body, Sdf::circle(p, V2(48.f, 54.f), 9.f));
    return body;
  });
  icon(out, "icon_eye", [](V2 p) {
    // The almond: two circle caps meeting; the iris and pupil.
    const float almond = Sdf::intersect(Sdf::circle(p, V2(48.f, 90.f), 62.f), Sdf::circle(p, V2(48.f, 6.f), 62.f));
    float d = Sdf::subtract(almond, Sdf::circle(p, C, 18.f));
    d = Sdf::unite(d, Sdf::circle(p, C, 11.f));
    return d;
  });
  icon(out, "icon_left", [](V2 p) { return roundTri(p, V2(14.f, 48.f), V2(74.f, 14.f), V2(74.f, 82.f), 6.f); });
  icon(out, "icon_right", [](V2 p) { return roundTri(p, V2(82.f, 48.f), V2(22.f, 14.f), V2(22.f, 82.f), 6.f); });
  icon(out, "icon_throttle", [](V2 p) {
    // A tall pedal with grip ribs, leaning back.
    const V2 c(50.f, 48.f);
    const float a = 12.f * std::numbers::pi_v<float> / 180.f;
    const V2 q = c + V2(std::cos(a) * (p.x - c.x) - std::sin(a) * (p.y - c.y), std::sin(a) * (p.x - c.x) + std::cos(a) * (p.y - c.y));
    float d = Sdf::roundBox(q, c, V2(20.f, 38.f), 9.f);
    for (int i = 0; i < 5; ++i)
      d = Sdf::subtract(d, Sdf::roundBox(q, V2(c.x, 22.f + 13.f * static_cast<float>(i)), V2(12.f, 2.5f), 2.5f));
    return d;
  });
  icon(out, "icon_brake", [](V2 p) {
    // A brake disc with its holes and the calliper on top.
    float d = Sdf::circle(p, V2(46.f, 52.f), 34.f);
    d = Sdf::subtract(d, Sdf::circle(p, V2(46.f, 52.f), 10.f));
    for (int i = 0; i < 6; ++i)
      d = Sdf::subtract(d, Sdf::circle(p, Sdf::onCircle(V2(46.f, 52.f), 22.f, 60.f * static_cast<float>(i) + 30.f), 4.f));
    d = Sdf::subtract(d, Sdf::ring(p, V2(46.f, 52.f), 38.f, 6.f));
    const float calliper = Sdf::arc(p, V2(46.f, 52.f), 34.f, 14.f, 20.f, 80.f);
    return Sdf::unite(d, calliper);
  });
  icon(out, "icon_boost", [](V2 p) {
    return poly(p, {{58.f, 6.f}, {20.f, 54.f}, {44.f, 54.f}, {36.f, 90.f}, {78.f, 38.f}, {53.f, 38.f}}) - 1.5f;
  });
  icon(out, "icon_video", [](V2 p) {
    const float body = Sdf::roundBox(p, V2(38.f, 48.f), V2(28.f, 22.f), 7.f);
    const float lens = roundTri(p, V2(62.f, 48.f), V2(88.f, 28.f), V2(88.f, 68.f), 3.f);
    return Sdf::subtract(Sdf::unite(body, lens), roundTri(p, V2(48.f, 48.f), V2(30.f, 37.f), V2(30.f, 59.f), 1.f));
  });
  icon(out, "icon_tilt", [](V2 p) {
    // A phone turned a little, with the tilt arrows either side.
    const V2 c = C;
    const float a = -20.f * std::numbers::pi_v<float> / 180.f;
    const V2 q = c + V2(std::cos(a) * (p.x - c.x) - std::sin(a) * (p.y - c.y), std::sin(a) * (p.x - c.x) + std::cos(a) * (p.y - c.y));
    float phone = Sdf::roundBox(q, c, V2(16.f, 28.f), 6.f);
    phone = Sdf::subtract(phone, Sdf::roundBox(q, c + V2(0.f, -2.f), V2(11.f, 20.f), 2.f));
    const float left = arcArrow(p, c, 40.f, 5.f, 200.f, 240.f, 14.f);
    const float right = arcArrow(p, c, 40.f, 5.f, 20.f, 60.f, 14.f);
    return Sdf::unite(phone, Sdf::unite(left, right));
  });
  icon(out, "icon_buttons", [](V2 p) {
    // Two keys with arrows: steering by buttons.
    float d = Sdf::unite(Sdf::roundBox(p, V2(26.f, 48.f), V2(20.f, 24.f), 6.f), Sdf::roundBox(p, V2(70.f, 48.f), V2(20.f, 24.f), 6.f));
    d = Sdf::subtract(d, roundTri(p, V2(16.f, 48.f), V2(34.f, 36.f), V2(34.f, 60.f), 1.5f));
    d = Sdf::subtract(d, roundTri(p, V2(80.f, 48.f), V2(62.f, 36.f), V2(62.f, 60.f), 1.5f));
    return d;
  });
  icon(out, "icon_star", [](V2 p) { return star(p, V2(48.f, 51.f), 42.f, 18.f); });
  icon(out, "icon_money", [](V2 p) {
    // A coin with its rim groove and a raised "S" of two arcs and a bar.
    float d = Sdf::circle(p, C, 40.f);
    d = Sdf::subtract(d, Sdf::ring(p, C, 32.f, 3.f));
    const float s = Sdf::unite(Sdf::arc(p, V2(48.f, 39.f), 10.f, 6.f, 0.f, 270.f), Sdf::arc(p, V2(48.f, 59.f), 10.f, 6.f, 180.f, 90.f));
    d = Sdf::subtract(d, Sdf::unite(s, Sdf::capsule(p, V2(48.f, 22.f), V2(48.f, 76.f), 4.f)));
    return d;
  });
  icon(out, "icon_diamond", [](V2 p) {
    float d = poly(p, {{28.f, 18.f}, {68.f, 18.f}, {88.f, 38.f}, {48.f, 84.f}, {8.f, 38.f}}) - 1.f;
    // Facet lines cut as thin gaps.
    d = Sdf::subtract(d, Sdf::capsule(p, V2(8.f, 38.f), V2(88.f, 38.f), 3.f));
    d = Sdf::subtract(d, Sdf::capsule(p, V2(34.f, 38.f), V2(48.f, 84.f), 3.f));
    d = Sdf::subtract(d, Sdf::capsule(p, V2(62.f, 38.f), V2(48.f, 84.f), 3.f));
    d = Sdf::subtract(d, Sdf::capsule(p, V2(34.f, 38.f), V2(44.f, 18.f), 3.f));
    d = Sdf::subtract(d, Sdf::capsule(p, V2(62.f, 38.f), V2(52.f, 18.f), 3.f));
    return d;
  });
  icon(out, "icon_flag", [](V2 p) {
    // A chequered flag on its pole.
    const float pole = Sdf::roundBox(p, V2(18.f, 50.f), V2(4.f, 40.f), 2.f);
    const float cloth = poly(p, {{22.f, 12.f}, {84.f, 16.f}, {84.f, 56.f}, {22.f, 52.f}});
    // Chequers on the cloth, which slopes down 4 px over its length; each square's distance to its own edges.
    const float cell = 10.f, fx = p.x - 22.f, fy = p.y - 12.f - (p.x - 22.f) * 0.065f;
    const float ux = fx - cell * std::floor(fx / cell), uy = fy - cell * std::floor(fy / cell);
    const int odd = (static_cast<int>(std::floor(fx / cell)) + static_cast<int>(std::floor(fy / cell))) & 1;
    const float edge = std::min(std::min(ux, cell - ux), std::min(uy, cell - uy));
    return Sdf::unite(pole, Sdf::intersect(cloth, odd ? edge : -edge));
  });
  icon(out, "icon_clock", [](V2 p) {
    float d = Sdf::ring(p, C, 34.f, 9.f);
    d = Sdf::unite(d, Sdf::capsule(p, C, V2(48.f, 26.f), 7.f));
    d = Sdf::unite(d, Sdf::capsule(p, C, V2(63.f, 56.f), 7.f));
    d = Sdf::unite(d, Sdf::roundBox(p, V2(48.f, 8.f), V2(8.f, 4.f), 2.f));
    return d;
  });
  icon(out, "icon_close", [](V2 p) {
    return Sdf::unite(Sdf::capsule(p, V2(22.f, 22.f), V2(74.f, 74.f), 14.f), Sdf::capsule(p, V2(74.f, 22.f), V2(22.f, 74.f), 14.f));
  });
  icon(out, "icon_check", [](V2 p) {
    return Sdf::unite(Sdf::capsule(p, V2(16.f, 50.f), V2(38.f, 72.f), 14.f), Sdf::capsule(p, V2(38.f, 72.f), V2(80.f, 24.f), 14.f));
  });
  icon(out, "icon_lock", [](V2 p) {
    float body = Sdf::roundBox(p, V2(48.f, 62.f), V2(30.f, 24.f), 6.f);
    body = Sdf::subtract(body, Sdf::unite(Sdf::circle(p, V2(48.f, 57.f), 6.f), Sdf::capsule(p, V2(48.f, 57.f), V2(48.f, 72.f), 5.f)));
    const float shackle = Sdf::intersect(Sdf::ring(p, V2(48.f, 38.f), 18.f, 8.f), p.y - 42.f);
    const float legs = Sdf::unite(Sdf::roundBox(p, V2(30.f, 40.f), V2(4.f, 4.f), 0.f), Sdf::roundBox(p, V2(66.f, 40.f), V2(4.f, 4.f), 0.f));
    return Sdf::unite(body, Sdf::unite(shackle, legs));
  });
  icon(out, "icon_sound", [](V2 p) {
    // A loudspeaker: the magnet box, its cone, and two waves going out to the right.
    float d = Sdf::roundBox(p, V2(22.f, 48.f), V2(10.f, 14.f), 3.f);
    d = Sdf::unite(d, poly(p, {V2(28.f, 34.f), V2(50.f, 14.f), V2(50.f, 82.f), V2(28.f, 62.f)}));
    d = Sdf::unite(d, Sdf::arc(p, V2(50.f, 48.f), 16.f, 6.f, -45.f, 45.f));
    d = Sdf::unite(d, Sdf::arc(p, V2(50.f, 48.f), 32.f, 6.f, -45.f, 45.f));
    return d;
  });
  icon(out, "icon_music", [](V2 p) {
    // Two quavers joined by a beam.
    float d = Sdf::ellipse(p, V2(28.f, 72.f), V2(13.f, 10.f));
    d = Sdf::unite(d, Sdf::ellipse(p, V2(68.f, 64.f), V2(13.f, 10.f)));
    d = Sdf::unite(d, Sdf::roundBox(p, V2(38.f, 46.f), V2(3.f, 26.f), 1.f));
    d = Sdf::unite(d, Sdf::roundBox(p, V2(78.f, 38.f), V2(3.f, 26.f), 1.f));
    d = Sdf::unite(d, poly(p, {V2(35.f, 20.f), V2(81.f, 12.f), V2(81.f, 26.f), V2(35.f, 34.f)}));
    return d;
  });
}

}  // namespace rivora::uicook
