#include "uicook/AchievementIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "uicook/Painting.h"
#include "uicook/Sdf.h"

namespace rivora::uicook {

namespace {

constexpr float medalSize = static_cast<float>(AchievementIcons::size);
const V2 medalCentre(medalSize * 0.5f, medalSize * 0.46f);
constexpr float medalRadius = medalSize * 0.36f;

/// The round medal, lit from the top left, with a darker rim.
void paintMedal(Canvas& c, Paint metal) {
  auto disc = [](V2 p) { return Sdf::circle(p, medalCentre, medalRadius); };
  Painting::shadow(c, disc, 3.f, 6.f, 0.5f);
  c.fill([&](V2 p, Paint& out) {
    const float u = glm::dot(p - medalCentre, glm::normalize(V2(1.f, 1.f))) / medalRadius;
    out = metal.shade(1.1f - 0.3f * std::clamp(u, -1.f, 1.f));
    return Sdf::cover(disc(p));
  });
  c.fill([&](V2 p, Paint& out) {
    out = metal.shade(0.62f);
    return Sdf::cover(Sdf::ring(p, medalCentre, medalRadius - 4.f, 5.f));
  });
}

}  // namespace

Canvas AchievementIcons::locked() {
  Canvas c(size, size);
  paintMedal(c, Paint::rgb(120, 128, 142));
  // The padlock: a shackle arc over a rounded body with a keyhole.
  const Paint steel = Paint::rgb(44, 50, 62);
  c.fill([&](V2 p, Paint& out) {
    out = steel;
    // The upper half of a ring, its legs running down into the body.
    const V2 top(medalCentre.x, medalCentre.y - medalSize * 0.05f);
    const float bow = Sdf::intersect(Sdf::ring(p, top, medalSize * 0.1f, 7.f), p.y - top.y);
    const float legs = Sdf::unite(Sdf::capsule(p, V2(top.x - medalSize * 0.1f, top.y), V2(top.x - medalSize * 0.1f, top.y + 10.f), 7.f),
                                  Sdf::capsule(p, V2(top.x + medalSize * 0.1f, top.y), V2(top.x + medalSize * 0.1f, top.y + 10.f), 7.f));
    return Sdf::cover(Sdf::unite(bow, legs));
  });
  c.fill([&](V2 p, Paint& out) {
    out = steel;
    const float body = Sdf::roundBox(p, V2(medalCentre.x, medalCentre.y + medalSize * 0.08f), V2(medalSize * 0.16f, medalSize * 0.12f), 5.f);
    const float hole = Sdf::unite(Sdf::circle(p, V2(medalCentre.x, medalCentre.y + medalSize * 0.05f), medalSize * 0.035f),
                                  Sdf::capsule(p, V2(medalCentre.x, medalCentre.y + medalSize * 0.05f), V2(medalCentre.x, medalCentre.y + medalSize * 0.13f), 4.f));
    return Sdf::cover(Sdf::subtract(body, hole));
  });
  return c;
}

Canvas AchievementIcons::unlocked() {
  Canvas c(size, size);
  // The ribbon's two tails behind the medal.
  const Paint ribbon = Paint::rgb(214, 58, 52);
  for (const float side : {-1.f, 1.f}) {
    const std::array<V2, 4> tail{V2(medalCentre.x + side * medalSize * 0.06f, medalCentre.y + medalSize * 0.2f),
                                 V2(medalCentre.x + side * medalSize * 0.2f, medalCentre.y + medalSize * 0.22f),
                                 V2(medalCentre.x + side * medalSize * 0.28f, medalSize * 0.97f),
                                 V2(medalCentre.x + side * medalSize * 0.14f, medalSize * 0.9f)};
    c.fill([&](V2 p, Paint& out) {
      out = ribbon.shade(side < 0.f ? 1.f : 0.85f);
      return Sdf::cover(Sdf::polygon(p, tail));
    });
  }
  paintMedal(c, Paint::rgb(250, 196, 48));
  // A five-pointed star in the middle.
  std::array<V2, 10> star{};
  for (int i = 0; i < 10; ++i)
    star[static_cast<std::size_t>(i)] = Sdf::onCircle(medalCentre, i % 2 == 0 ? medalRadius * 0.62f : medalRadius * 0.26f, -90.f + 36.f * i);
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(255, 246, 200);
    return Sdf::cover(Sdf::polygon(p, star));
  });
  return c;
}

}  // namespace rivora::uicook
