#include "trackcook/PlanPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rivora::trackcook {

namespace {

constexpr Rgba kGrass{86, 128, 64, 255}, kSand{214, 196, 140, 255}, kRoad{70, 70, 74, 255}, kKerb{200, 40, 40, 255},
    kShoulder{150, 150, 150, 255}, kBarrier{25, 25, 25, 255}, kWater{50, 110, 170, 255}, kTree{30, 70, 30, 255},
    kBuilding{150, 140, 130, 255};

struct View {
  Vec2 min;
  double maxZ = 0.0, scale = 1.0, margin = 20.0;
  Vec2 operator()(Vec2 p) const { return {(p.x - min.x) * scale + margin, (maxZ - p.y) * scale + margin}; }
  Vec2 operator()(const Vec3& p) const { return (*this)(ground(p)); }
};

void boxOutline(Image& img, const View& v, const TrackBox& b, Rgba colour, double width) {
  const Vec2 f = headingDir(b.yaw), r = rightOf(f);
  const Vec2 c = ground(b.centre);
  const Vec2 a = r * (0.5 * b.size.x), l = f * (0.5 * b.size.z);
  const Vec2 p[4] = {c - a - l, c + a - l, c + a + l, c - a + l};
  for (int i = 0; i < 4; ++i) img.line(v(p[i]), v(p[(i + 1) % 4]), width, colour);
}

}  // namespace

Image PlanPainter::paint(const TrackLayout& layout, const TrackScenery& scenery, int maxSize) {
  return paint(layout, scenery, maxSize, 0.5 * (scenery.boundsMin + scenery.boundsMax),
               0.5 * std::max(scenery.boundsMax.x - scenery.boundsMin.x, scenery.boundsMax.y - scenery.boundsMin.y));
}

Image PlanPainter::paint(const TrackLayout& layout, const TrackScenery& scenery, int maxSize, Vec2 centre,
                         double radius) {
  const Vec2 lo = glm::max(scenery.boundsMin, centre - Vec2(radius)),
             hi = glm::min(scenery.boundsMax, centre + Vec2(radius));
  View v;
  v.min = lo;
  v.maxZ = hi.y;
  const double span = std::max(hi.x - lo.x, hi.y - lo.y);
  v.scale = (maxSize - 2.0 * v.margin) / span;
  const int w = static_cast<int>(std::ceil((hi.x - lo.x) * v.scale + 2 * v.margin));
  const int h = static_cast<int>(std::ceil((hi.y - lo.y) * v.scale + 2 * v.margin));
  const TrackDefinition& def = *layout.def;
  Image img(w, h, def.scenery.style == "desert" ? kSand : kGrass);

  if (scenery.water)
    for (std::size_t i = 1; i + 1 < scenery.waterPolygon.size(); ++i)
      img.fillTriangle(v(scenery.waterPolygon[0]), v(scenery.waterPolygon[i]), v(scenery.waterPolygon[i + 1]), kWater);
  for (const auto& b : scenery.buildings) {
    const Vec2 f = headingDir(b.yaw), r = rightOf(f);
    const Vec2 c = ground(b.centre), a = r * (0.5 * b.size.x), l = f * (0.5 * b.size.z);
    img.fillQuad(v(c - a - l), v(c + a - l), v(c + a + l), v(c - a + l), kBuilding);
  }

  const double edge = TrackLayout::edgeWidth, bar = TrackLayout::barrierThickness;
  // Run-off, then barriers, then kerbs and road on top: a junction's road covers the run-off it crosses.
  for (int pass = 0; pass < 3; ++pass)
    for (std::size_t ri = 0; ri < layout.routes.size(); ++ri) {
      const RouteLayout& r = layout.routes[ri];
      const CentreLine& L = r.line;
      for (int i = 0; i < L.size(); ++i) {
        if (r.covered[static_cast<std::size_t>(i)] && r.covered[static_cast<std::size_t>(L.wrap(i + 1))]) continue;
        const CentreSample &a = L[i], &b = L[i + 1];
        for (int side = -1; side <= 1; side += 2) {
          const SideProfile& pa = side < 0 ? r.left[static_cast<std::size_t>(i)] : r.right[static_cast<std::size_t>(i)];
          const SideProfile& pb = side < 0 ? r.left[static_cast<std::size_t>(L.wrap(i + 1))]
                                           : r.right[static_cast<std::size_t>(L.wrap(i + 1))];
          auto at = [&](const CentreSample& c, double off) { return v(c.p + rightOf(c.t) * (side * off)); };
          const double ea = a.halfWidth + edge, eb = b.halfWidth + edge;
          if (pass == 0 && !pa.open) {
            img.fillQuad(at(a, ea), at(b, eb), at(b, eb + pb.runOff), at(a, ea + pa.runOff), pa.sand ? kSand : kGrass);
          } else if (pass == 1 && !pa.open) {
            img.fillQuad(at(a, ea + pa.runOff), at(b, eb + pb.runOff), at(b, eb + pb.runOff + bar),
                         at(a, ea + pa.runOff + bar), kBarrier);
          } else if (pass == 2) {
            img.fillQuad(at(a, a.halfWidth), at(b, b.halfWidth), at(b, eb), at(a, ea), pa.kerb ? kKerb : kShoulder);
            img.fillQuad(at(a, 0.0), at(b, 0.0), at(b, b.halfWidth), at(a, a.halfWidth), kRoad);
          }
        }
      }
    }

  if (scenery.stadium) {
    const auto& st = *scenery.stadium;
    const Vec2 c = ground(st.centre);
    for (int i = 0; i < 64; ++i) {
      auto at = [&](int k, double f) {
        const double t = 2.0 * kPi * k / 64;
        return v(c + Vec2(0.5 * st.size.x * f * std::sin(t), 0.5 * st.size.z * f * std::cos(t)));
      };
      img.fillQuad(at(i, 1.0), at(i + 1, 1.0), at(i + 1, 0.6), at(i, 0.6), {190, 180, 170, 255});
      img.fillTriangle(at(i, 0.6), at(i + 1, 0.6), v(c), {70, 140, 60, 255});
    }
  }
  for (const TrackScenery::Tree& t : scenery.trees) img.disc(v(t.position), std::max(1.5, 2.0 * v.scale), kTree);
  for (const auto& s : scenery.stands) {
    const Vec2 f = headingDir(s.yaw), r = rightOf(f);
    const Vec2 c = ground(s.centre), a = r * (0.5 * s.size.x), l = f * (0.5 * s.size.z);
    img.fillQuad(v(c - a - l), v(c + a - l), v(c + a + l), v(c - a + l), {120, 120, 160, 255});
  }

  // Lanes: waypoint dots on a thin line; a circuit's left lane blue, middle white, right red.
  static const Rgba laneColours[] = {{255, 255, 255, 255}, {80, 140, 255, 255}, {255, 90, 90, 255},
                                     {255, 220, 60, 255},  {80, 230, 120, 255}, {230, 120, 255, 255}};
  for (const RouteLayout& r : layout.routes)
    for (std::size_t k = 0; k < r.lanes.size(); ++k) {
      const auto& pts = r.lanes[k].points;
      const Rgba c = laneColours[k % 6];
      for (std::size_t i = 0; i < pts.size(); ++i) {
        img.line(v(pts[i]), v(pts[(i + 1) % pts.size()]), 1.0, c);
        img.disc(v(pts[i]), 1.6, c);
      }
      // Point 0 marked bigger.
      if (!pts.empty()) img.disc(v(pts[0]), 3.0, c);
    }

  const double lw = std::max(1.5, 0.8 * v.scale);
  for (const TrackBox& b : layout.triggers) {
    Rgba c{255, 255, 255, 255};
    if (b.name == "colliderHalf") c = {255, 0, 255, 255};
    if (b.name == "tempColliderTerminal") c = {255, 150, 0, 255};
    if (b.name == "colliderShifting") c = {0, 230, 230, 255};
    if (b.name == "colliderBrakeStart") c = {255, 40, 40, 255};
    if (b.name == "colliderBrakeEnd") c = {150, 0, 60, 255};
    boxOutline(img, v, b, c, lw);
  }
  for (std::size_t i = 0; i < layout.timeFlags.size(); ++i) {
    const TrackBox& b = layout.timeFlags[i];
    boxOutline(img, v, b, {255, 230, 0, 255}, lw);
    const Vec2 p = v(ground(b.centre) + rightOf(headingDir(b.yaw)) * (0.5 * b.size.x + 4.0));
    img.text(p, "F" + std::to_string(i + 1), 2, {255, 230, 0, 255});
  }
  for (const Closure& c : layout.closures)
    for (const TrackBox& w : c.walls)
      boxOutline(img, v, w, c.route == 0 ? Rgba{255, 120, 0, 255} : Rgba{0, 200, 255, 255}, lw);
  for (const ArrowSign& a : layout.arrows) img.disc(v(a.centre), 2.0, {255, 255, 0, 255});

  for (std::size_t i = 0; i < 6; ++i) {
    const Vec2 f = headingDir(layout.slotYaw), r = rightOf(f);
    const Vec2 c = ground(layout.slots[i]);
    img.fillQuad(v(c - r * 0.4 - f * 1.0), v(c + r * 0.4 - f * 1.0), v(c + r * 0.4 + f * 1.0), v(c - r * 0.4 + f * 1.0),
                 {255, 255, 0, 255});
    img.text(v(c) + Vec2(3.0, -4.0), std::to_string(i), 2, {255, 255, 255, 255});
  }
  for (const Vec3& m : {layout.mapPoint1, layout.mapPoint2}) {
    const Vec2 p = v(m);
    img.line(p - Vec2(6, 6), p + Vec2(6, 6), 2.0, {255, 0, 255, 255});
    img.line(p - Vec2(6, -6), p + Vec2(6, -6), 2.0, {255, 0, 255, 255});
  }
  std::string info;
  for (const RouteLayout& r : layout.routes)
    info += std::to_string(static_cast<int>(std::lround(r.measured.lapLength))) + "m ";
  img.text({8.0, 6.0}, info, 3, {255, 255, 255, 255});
  return img;
}

}  // namespace rivora::trackcook
