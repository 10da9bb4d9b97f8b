#include "trackcook/MiniMapModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rivora::trackcook {

Vec3 MiniMapModel::toMap(const Vec3& w) const {
  return {anchor.x + scale * (w.x - centre.x), 0.0, anchor.z + scale * (w.z - centre.y)};
}

MiniMapModel MiniMapModel::build(const TrackLayout& layout, int routeIndex) {
  const RouteLayout& r = layout.routes[static_cast<std::size_t>(routeIndex)];
  const CentreLine& L = r.line;
  MiniMapModel m;
  m.name = r.miniMap;
  Vec2 lo{std::numeric_limits<double>::max()}, hi{-std::numeric_limits<double>::max()};
  for (const CentreSample& c : L.samples()) {
    lo = glm::min(lo, c.p);
    hi = glm::max(hi, c.p);
  }
  m.centre = 0.5 * (lo + hi);
  m.scale = size / std::max(hi.x - lo.x, hi.y - lo.y);
  m.miniMapPoint1 = m.toMap(layout.mapPoint1);
  m.miniMapPoint2 = m.toMap(layout.mapPoint2);
  m.boundsMin = m.toMap(onGround(lo, 0.0));
  m.boundsMax = m.toMap(onGround(hi, 0.0));

  const double half = 0.0045;  // ribbon half width on the map, about 1.5% of its size
  const Vec3 up{0.0, 1.0, 0.0};
  const int step = std::max(1, static_cast<int>(std::lround(4.0 / L.spacing())));
  for (int i = 0; i < L.size(); i += step) {
    const int j = std::min(i + step, L.size());
    const CentreSample &a = L[i], &b = L[j];
    auto edge = [&](const CentreSample& c, double side) {
      return m.toMap(onGround(c.p + rightOf(c.t) * (side * half / m.scale), 0.0));
    };
    m.ribbon.quad(edge(a, -1), edge(b, -1), edge(b, 1), edge(a, 1), {0, 0}, {0, 1}, {1, 1}, {1, 0}, up);
  }
  // A bar across the ribbon at the finish line, a little above it.
  const CentreSample c = L.at(r.sLine);
  const Vec2 f = c.t * (0.002 / m.scale), s = rightOf(c.t) * (3.0 * half / m.scale);
  const Vec3 lift{0.0, 0.001, 0.0};
  m.start.quad(m.toMap(onGround(c.p - s - f, 0)) + lift, m.toMap(onGround(c.p - s + f, 0)) + lift,
               m.toMap(onGround(c.p + s + f, 0)) + lift, m.toMap(onGround(c.p + s - f, 0)) + lift, {0, 0}, {0, 1},
               {1, 1}, {1, 0}, up);
  return m;
}

}  // namespace rivora::trackcook
