#include "trackcook/TrackScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rivora::trackcook {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFillSlope = 0.45;  // embankments fall 0.45 m per metre
constexpr double kCutSlope = 0.6;    // cuttings rise 0.6 m per metre
constexpr double kSearch = 140.0;

/// splitmix64: a small, fixed generator so scenery never changes with a library's.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * unit(); }

 private:
  std::uint64_t s_;
};

std::uint64_t nameSeed(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

/// The half-plane of points on the right of a → b (the sea), clipped out of a rectangle.
std::vector<Vec2> clipRight(const std::vector<Vec2>& poly, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  auto side = [&](Vec2 p) { return d.y * (p.x - a.x) - d.x * (p.y - a.y); };  // > 0: right of a → b
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    const double sp = side(p), sq = side(q);
    if (sp >= 0.0) out.push_back(p);
    if ((sp >= 0.0) != (sq >= 0.0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return out;
}

bool insideLoop(const CentreLine& L, Vec2 p) {
  bool in = false;
  for (int i = 0; i < L.size(); ++i) {
    const Vec2 a = L[i].p, b = L[i + 1].p;
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) in = !in;
  }
  return in;
}

}  // namespace

double TrackScenery::shoreDistance(Vec2 p) const {
  if (!water) return kInfinity;
  const Vec2 d = glm::normalize(shoreB_ - shoreA_);
  // Land lies on the left of A → B.
  return -(d.y * (p.x - shoreA_.x) - d.x * (p.y - shoreA_.y));
}

double TrackScenery::groundHeight(Vec2 p) const {
  double base = baseLevel;
  if (water) {
    const double seabed = waterLevel - 3.5;
    const double t = smoothStep((shoreDistance(p) + 25.0) / 50.0);
    base = seabed + (baseLevel - seabed) * t;
  }
  double fill = -kInfinity, cut = kInfinity;
  index_.near(p, kSearch, [&](const SampleIndex::Item& it) {
    const Shelf& s = shelves_[static_cast<std::size_t>(it.index)];
    const double d = std::max(0.0, glm::length(p - s.p) - s.reach);
    fill = std::max(fill, s.y - kFillSlope * d);
    cut = std::min(cut, s.y + kCutSlope * d);
  });
  return std::min(std::max(base, fill), cut);
}

TrackScenery TrackScenery::build(const TrackLayout& layout, std::vector<std::string>& errors) {
  const TrackDefinition& def = *layout.def;
  TrackScenery sc;
  const double edge = TrackLayout::edgeWidth, bar = TrackLayout::barrierThickness;

  // Shelves every 3 m of every route: the ground sits 0.4 m under the lowest point of the cross-section.
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  double minY = kInfinity;
  for (std::size_t ri = 0; ri < layout.routes.size(); ++ri) {
    const RouteLayout& r = layout.routes[ri];
    const CentreLine& L = r.line;
    const int step = std::max(1, static_cast<int>(std::lround(3.0 / L.spacing())));
    for (int i = 0; i < L.size(); i += step) {
      if (r.covered[static_cast<std::size_t>(i)]) continue;
      const CentreSample& c = L[i];
      const double rl = c.halfWidth + edge + r.left[static_cast<std::size_t>(i)].runOff + bar;
      const double rr = c.halfWidth + edge + r.right[static_cast<std::size_t>(i)].runOff + bar;
      const double low = std::min(CentreLine::surface(c, -rl).y, CentreLine::surface(c, rr).y);
      const double reach = std::max(rl, rr) + 1.0;
      sc.index_.add(c.p, 0, static_cast<int>(sc.shelves_.size()));
      sc.shelves_.push_back({c.p, std::min(low, c.y) - 0.4, reach});
      lo = glm::min(lo, c.p - Vec2(reach));
      hi = glm::max(hi, c.p + Vec2(reach));
      minY = std::min(minY, c.y);
    }
  }
  const double margin = def.water ? 320.0 : 160.0;  // the sea deserves a horizon
  sc.boundsMin = lo - Vec2(margin);
  sc.boundsMax = hi + Vec2(margin);
  sc.baseLevel = minY - 1.5;

  if (def.water) {
    sc.water = true;
    sc.waterLevel = def.water->level;
    sc.shoreA_ = def.toWorld(def.water->shoreA.x, def.water->shoreA.y);
    sc.shoreB_ = def.toWorld(def.water->shoreB.x, def.water->shoreB.y);
    const std::vector<Vec2> rect{
        sc.boundsMin, {sc.boundsMax.x, sc.boundsMin.y}, sc.boundsMax, {sc.boundsMin.x, sc.boundsMax.y}};
    sc.waterPolygon = clipRight(rect, sc.shoreA_, sc.shoreB_);
    if (sc.waterPolygon.size() < 3) errors.push_back(def.name + ": the shore line leaves no sea inside the ground");
    for (const Shelf& s : sc.shelves_)
      if (sc.shoreDistance(s.p) < s.reach + 6.0) {
        errors.push_back(def.name + ": the track comes within " +
                         std::to_string(static_cast<int>(sc.shoreDistance(s.p))) + " m of the shore; keep it on land");
        break;
      }
    if (sc.waterLevel > sc.baseLevel - 0.5) sc.baseLevel = sc.waterLevel + 1.0;
  }

  Dice dice(nameSeed(def.name));
  auto clearance = [&](Vec2 p) {
    // Distance from p to the outer edge of the nearest part of the track (negative inside it).
    double best = kInfinity;
    sc.index_.near(p, kSearch, [&](const SampleIndex::Item& it) {
      const Shelf& s = sc.shelves_[static_cast<std::size_t>(it.index)];
      best = std::min(best, glm::length(p - s.p) - s.reach);
    });
    return best;
  };
  auto blockClear = [&](const Block& b, double need) {
    const Vec2 f = headingDir(b.yaw), r = rightOf(f), c = ground(b.centre);
    for (double u : {-0.5, 0.0, 0.5})
      for (double w : {-0.5, 0.0, 0.5})
        if (clearance(c + r * (u * b.size.x) + f * (w * b.size.z)) < need) return false;
    return sc.shoreDistance(c) > 0.5 * std::max(b.size.x, b.size.z) + 5.0;
  };
  auto overlaps = [](const std::vector<Block>& list, const Block& b) {
    const double rb = 0.5 * std::hypot(b.size.x, b.size.z);
    for (const Block& o : list)
      if (glm::length(ground(o.centre) - ground(b.centre)) < rb + 0.5 * std::hypot(o.size.x, o.size.z) + 2.0)
        return true;
    return false;
  };

  // Grandstands along the start straight, on its roomier side.
  const RouteLayout& main = layout.routes[0];
  if (def.scenery.stands) {
    const CentreLine& L = main.line;
    const double from = def.isDrag() ? main.sLine - 30.0 : main.sGridBack - 60.0;
    const double to = def.isDrag() ? main.sLine + 210.0 : main.sLine + 150.0;
    const int i0 = L.indexAt(main.sLine);
    const int side =
        main.left[static_cast<std::size_t>(i0)].runOff > main.right[static_cast<std::size_t>(i0)].runOff ? -1 : 1;
    for (double s = from; s < to; s += 44.0) {
      const CentreSample c = L.at(s + 20.0);
      const int i = L.indexAt(s + 20.0);
      const SideProfile& p =
          side < 0 ? main.left[static_cast<std::size_t>(i)] : main.right[static_cast<std::size_t>(i)];
      Block b;
      b.size = {14.0, 9.0, 40.0};
      const double off = c.halfWidth + edge + p.runOff + bar + 3.0 + 0.5 * b.size.x;
      b.yaw = heading360(c.t);
      const Vec2 g = c.p + rightOf(c.t) * (side * off);
      b.centre = onGround(g, 0.0);
      if (!blockClear(b, 2.0) || overlaps(sc.stands, b)) continue;
      b.centre.y = sc.groundHeight(g);
      // The stands face the road: their yaw points their front (low side) at it.
      b.yaw = side < 0 ? heading360(rightOf(c.t)) : heading360(-rightOf(c.t));
      std::swap(b.size.x, b.size.z);
      sc.stands.push_back(b);
    }
  }

  // A stadium bowl in the infield, where there is the most room.
  if (def.scenery.stadium) {
    Vec2 best{};
    double room = -1.0;
    for (double x = lo.x; x <= hi.x; x += 10.0)
      for (double z = lo.y; z <= hi.y; z += 10.0) {
        const Vec2 p{x, z};
        if (!insideLoop(main.line, p)) continue;
        const double c = clearance(p);
        if (c > room) {
          room = c;
          best = p;
        }
      }
    if (room > 40.0) {
      const double d = std::min(2.0 * (room - 10.0), 230.0);
      sc.stadium = Block{onGround(best, sc.groundHeight(best)), 0.0, {d, 30.0, d * 0.8}};
    } else {
      errors.push_back(def.name + ": the infield has no room for the stadium");
    }
  }

  // Buildings along the outside of the barriers.
  if (def.scenery.buildings > 0) {
    for (std::size_t ri = 0; ri < layout.routes.size() && static_cast<int>(sc.buildings.size()) < def.scenery.buildings;
         ++ri) {
      const RouteLayout& r = layout.routes[ri];
      const CentreLine& L = r.line;
      for (double s = 0.0; s < L.length() && static_cast<int>(sc.buildings.size()) < def.scenery.buildings;) {
        const double len = dice.range(18.0, 34.0);
        for (int side = -1; side <= 1; side += 2) {
          const int i = L.indexAt(s + 0.5 * len);
          if (r.covered[static_cast<std::size_t>(i)]) continue;
          const CentreSample c = L[i];
          const SideProfile& p = side < 0 ? r.left[static_cast<std::size_t>(i)] : r.right[static_cast<std::size_t>(i)];
          Block b;
          b.size = {dice.range(14.0, 26.0), dice.range(10.0, 55.0), len - 2.0};
          const double off = c.halfWidth + edge + p.runOff + bar + dice.range(3.0, 7.0) + 0.5 * b.size.x;
          b.yaw = heading360(c.t);
          const Vec2 g = c.p + rightOf(c.t) * (side * off);
          b.centre = onGround(g, 0.0);
          if (p.open || !blockClear(b, 1.5) || overlaps(sc.buildings, b) || overlaps(sc.stands, b)) continue;
          b.centre.y = sc.groundHeight(g) - 0.5;
          sc.buildings.push_back(b);
        }
        s += len + dice.range(2.0, 8.0);
      }
    }
  }

  // Whether p lies behind the barriers of every route: no nearer a centre line than `off` − 1.5 m (a hairpin's
  // other leg, a branch) and, across from its nearest point on each route, outside that route's barrier.
  auto behindBarriers = [&](Vec2 p, double off) {
    bool clear = true;
    sc.index_.near(p, kSearch, [&](const SampleIndex::Item& it) {
      clear = clear && glm::length(p - sc.shelves_[static_cast<std::size_t>(it.index)].p) > off - 1.5;
    });
    for (const RouteLayout& r : layout.routes) {
      double lateral = 0.0;
      const int i = r.line.indexAt(r.line.project(p, lateral));
      const std::size_t k = static_cast<std::size_t>(i);
      const SideProfile& side = lateral < 0.0 ? r.left[k] : r.right[k];
      clear = clear && (r.covered[k] || std::fabs(lateral) > r.line[i].halfWidth + edge + side.runOff + bar + 0.3);
    }
    return clear;
  };

  // Hoardings along the straights, a metre behind the barrier, in runs with a gap now and then; none where a
  // stand or a building stands close behind, nor on another road. Their own dice, so that the trees stand where
  // they stood without them.
  Dice boardDice(nameSeed(def.name + "/boards"));
  if (def.scenery.boards) {
    for (const RouteLayout& r : layout.routes) {
      const CentreLine& L = r.line;
      for (const auto& [start, length] : r.straights) {
        for (int side = -1; side <= 1; side += 2) {
          for (double s = start + 25.0; s + boardLength < start + length - 15.0;) {
            const double mid = s + 0.5 * boardLength;
            const int i = L.indexAt(mid);
            const std::size_t k = static_cast<std::size_t>(i);
            const SideProfile& p = side < 0 ? r.left[k] : r.right[k];
            const CentreSample c = L.at(mid);
            const double off = c.halfWidth + edge + p.runOff + bar + 1.0;
            const Vec2 g = c.p + rightOf(c.t) * (side * off);
            const Block probe{onGround(g, 0.0), heading360(c.t), {2.0, 1.0, boardLength + 2.0}};
            const bool clear = !r.covered[k] && !p.open && behindBarriers(g, off) && sc.shoreDistance(g) > 8.0 &&
                               !overlaps(sc.stands, probe) && !overlaps(sc.buildings, probe);
            if (clear) {
              // Face the road: the board's forward points away from it.
              const Vec2 away = rightOf(c.t) * static_cast<double>(side);
              const int panel = static_cast<int>(boardDice.next() % 4);
              sc.boards.push_back({onGround(g, sc.groundHeight(g)), heading360(away), panel});
            }
            // A gap of one board after every five or so.
            s += boardLength + (boardDice.unit() < 0.18 ? boardLength : 0.5);
          }
        }
      }
    }
  }

  // Street lamps along every road of a city track, on alternate sides, clear of the hoardings.
  if (def.scenery.style == "city") {
    for (const RouteLayout& r : layout.routes) {
      const CentreLine& L = r.line;
      int side = 1;
      for (double s = 0.5 * lampSpacing; s < L.length() - 0.5 * lampSpacing; s += lampSpacing, side = -side) {
        const int i = L.indexAt(s);
        const std::size_t k = static_cast<std::size_t>(i);
        const SideProfile& p = side < 0 ? r.left[k] : r.right[k];
        const CentreSample& c = L[i];
        const double off = c.halfWidth + edge + p.runOff + bar + 0.6;
        const Vec2 g = c.p + rightOf(c.t) * (side * off);
        bool byBoard = false;
        for (const Board& b : sc.boards)
          byBoard = byBoard || glm::length(ground(b.centre) - g) < 0.5 * boardLength + 1.0;
        if (r.covered[k] || p.open || !behindBarriers(g, off) || byBoard || sc.shoreDistance(g) < 8.0) continue;
        const Vec2 towardsRoad = rightOf(c.t) * static_cast<double>(-side);
        sc.lampPosts.push_back({onGround(g, sc.groundHeight(g)), heading360(towardsRoad)});
      }
    }
  }

  // Trees: near the track but clear of it, of each other, of the sea and of anything built.
  const int wantTrees = def.scenery.trees;
  SampleIndex treeIndex(8.0);
  for (int attempt = 0; attempt < wantTrees * 60 && static_cast<int>(sc.trees.size()) < wantTrees; ++attempt) {
    const Vec2 p{dice.range(lo.x - 60.0, hi.x + 60.0), dice.range(lo.y - 60.0, hi.y + 60.0)};
    const double h = dice.range(0.0, 1.0);
    const double c = clearance(p);
    if (c < 5.0 || c > 90.0) continue;
    if (sc.shoreDistance(p) < 8.0) continue;
    bool crowded = false;
    treeIndex.near(p, 6.0, [&](const SampleIndex::Item& it) {
      if (glm::length(it.p - p) < 6.0) crowded = true;
    });
    if (crowded) continue;
    const Block probe{onGround(p, 0.0), 0.0, {4.0, 1.0, 4.0}};
    if (overlaps(sc.buildings, probe) || overlaps(sc.stands, probe)) continue;
    if (sc.stadium && glm::length(p - ground(sc.stadium->centre)) < 0.5 * sc.stadium->size.x + 6.0) continue;
    treeIndex.add(p, 0, static_cast<int>(sc.trees.size()));
    const double height = def.scenery.style == "coast" ? 9.0 + 6.0 * h : 7.0 + 7.0 * h;
    sc.trees.push_back({onGround(p, sc.groundHeight(p)), std::round(height * 10.0) / 10.0});
  }

  return sc;
}

}  // namespace rivora::trackcook
