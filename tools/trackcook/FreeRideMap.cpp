#include "trackcook/FreeRideMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "cook/CookInput.h"
#include "platform/core/Random.h"
#include "platform/resources/JsonFile.h"
#include "trackcook/FreeRideMapWriter.h"
#include "trackcook/TrackGeometry.h"

namespace rivora::trackcook {

namespace fs = std::filesystem;
using In = nlohmann::json;  // definitions are read unordered, as JsonFile reads them

namespace {

constexpr Vec3 kMapUp{0.0, 1.0, 0.0};
constexpr double kRoadLift = 0.06;  // asphalt above the ground it lies on, m
constexpr double kPadLift = 0.02;   // a crossing's pad above the roads that meet there
constexpr double kBedLevel = FreeRideMap::bedLevel;
constexpr double kFrameGap = FreeRideMap::zoneFrameGap, kFrameThickness = FreeRideMap::zoneFrameThickness;
constexpr double kSkirtDepth = 3.5;  // a road's sides reach this far under the ground
constexpr double kDeckDepth = 1.0;   // a bridge deck's thickness
constexpr double kCoinLift = 1.0;    // coins float this high over the road

// The definition's numbers, each held to a range before it is used: a definition is outside input to the cooker.
constexpr double kReach = 5000.0;  // m: the most a map reaches from the origin

std::string rangeText(double lo, double hi) {
  char text[64];
  std::snprintf(text, sizeof text, "%g..%g", lo, hi);
  return text;
}
double num(const nlohmann::json& j, double lo, double hi, const std::string& what) {
  if (!j.is_number()) throw std::runtime_error(what + ": expected a number");
  const double v = j.get<double>();
  if (!(v >= lo && v <= hi)) throw std::runtime_error(what + ": must be within " + rangeText(lo, hi));
  return v;
}
int whole(const nlohmann::json& j, int lo, int hi, const std::string& what) {
  const double v = num(j, lo, hi, what);
  if (v != std::floor(v)) throw std::runtime_error(what + ": expected a whole number");
  return static_cast<int>(v);
}
/// A list of at most `most` entries (a copy: the list may be a default made on the spot).
nlohmann::json list(const nlohmann::json& j, std::size_t most, const std::string& what) {
  if (!j.is_array()) throw std::runtime_error(what + ": expected a list");
  if (j.size() > most) throw std::runtime_error(what + ": at most " + std::to_string(most) + " entries");
  return j;
}
Vec2 pair2(const nlohmann::json& j, const std::string& what = "a point") {
  if (!j.is_array() || j.size() < 2) throw std::runtime_error(what + ": expected [x, z]");
  return {num(j.at(0), -kReach, kReach, what), num(j.at(1), -kReach, kReach, what)};
}

double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double l2 = glm::dot(ab, ab);
  const double t = l2 > 0.0 ? clampd(glm::dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
  return glm::length(p - (a + ab * t));
}

bool inZone(const FreeRideMap::Zone& z, Vec2 p, double margin = 0.0) {
  return p.x >= z.min.x - margin && p.x <= z.max.x + margin && p.y >= z.min.y - margin && p.y <= z.max.y + margin;
}

/// A flat polygon fan around a centre (pads, islands). `asphalt` keeps the texture's across coordinate on plain
/// asphalt, clear of the road texture's painted edges.
void flatDisc(MeshPart& part, Vec2 c, double y, double radius, int segments, double uvScale, bool asphalt) {
  auto uv = [&](Vec2 p) { return asphalt ? Vec2(0.3, p.y * uvScale) : p * uvScale; };
  for (int i = 0; i < segments; ++i) {
    const double a0 = 360.0 * i / segments, a1 = 360.0 * (i + 1) / segments;
    const Vec2 o0 = c + headingDir(a0) * radius, o1 = c + headingDir(a1) * radius;
    part.triangle(onGround(c, y), onGround(o0, y), onGround(o1, y), uv(c), uv(o0), uv(o1), kMapUp);
  }
}

/// A roundabout's carriageway: the road texture laid round the ring, its edges painted at both kerbs.
void ringRoad(MeshPart& part, Vec2 c, double y, double radius, double width, int segments) {
  const double inner = radius - 0.5 * width, outer = radius + 0.5 * width;
  const double around = 2.0 * kPi * radius / width;  // texture repeats round the ring
  for (int i = 0; i < segments; ++i) {
    const double a0 = 360.0 * i / segments, a1 = 360.0 * (i + 1) / segments;
    const double v0 = around * i / segments, v1 = around * (i + 1) / segments;
    const Vec2 d0 = headingDir(a0), d1 = headingDir(a1);
    part.quad(onGround(c + d0 * inner, y), onGround(c + d0 * outer, y), onGround(c + d1 * outer, y),
              onGround(c + d1 * inner, y), {0, v0}, {1, v0}, {1, v1}, {0, v1}, kMapUp);
  }
}

/// The upright band under a circle's edge (a kerb or an island's side), facing out.
void band(MeshPart& part, Vec2 c, double radius, double top, double bottom, int segments) {
  for (int i = 0; i < segments; ++i) {
    const double a0 = 360.0 * i / segments, a1 = 360.0 * (i + 1) / segments;
    const Vec2 p0 = c + headingDir(a0) * radius, p1 = c + headingDir(a1) * radius;
    const Vec2 out = headingDir(0.5 * (a0 + a1));
    part.quad(onGround(p0, bottom), onGround(p1, bottom), onGround(p1, top), onGround(p0, top), {0, 0}, {1, 0}, {1, 1},
              {0, 1}, Vec3(out.x, 0.0, out.y));
  }
}

/// An upright quad from a to b (ground plane) between two heights, facing `out`.
void upright(MeshPart& part, Vec3 a, Vec3 b, double bottomA, double bottomB, Vec2 out) {
  const double len = glm::length(ground(b) - ground(a));
  part.quad(Vec3(a.x, bottomA, a.z), Vec3(b.x, bottomB, b.z), b, a, {0, 0}, {len / 4.0, 0},
            {len / 4.0, (b.y - bottomB) / 4.0}, {0, (a.y - bottomA) / 4.0}, Vec3(out.x, 0.0, out.y));
}

RoadNetwork::Deck deckOf(const std::string& s) {
  if (s == "bridge") return RoadNetwork::Deck::Bridge;
  if (s == "pier") return RoadNetwork::Deck::Pier;
  return RoadNetwork::Deck::Ground;
}

}  // namespace

double FreeRideMap::roadDistance(Vec2 p) const {
  double best = 1e18;
  for (const RoadNetwork::Road& r : roads.roads)
    best = std::min(best, segmentDistance(p, ground(roads.nodes[static_cast<std::size_t>(r.a)].position),
                                          ground(roads.nodes[static_cast<std::size_t>(r.b)].position)));
  for (const RoadNetwork::Ring& g : roads.rings) best = std::min(best, std::fabs(glm::length(p - g.centre) - g.radius));
  return best;
}

bool FreeRideMap::inWater(Vec2 p) const {
  return std::any_of(waters.begin(), waters.end(), [&](const Water& w) { return inZone(w.zone, p); });
}

double FreeRideMap::groundHeight(Vec2 p) const { return inWater(p) ? kBedLevel : 0.0; }

int FreeRideMap::renderTriangles() const {
  int n = 0;
  for (const MeshPart* p :
       {&roadSurface, &pads, &skirts, &terrain, &sand, &banks, &buildings, &rails, &island, &ramps, &marking, &water})
    n += p->triangles();
  for (const Group& g : groups) n += g.render.triangles();
  return n + static_cast<int>(trees.size()) * 4;
}

int FreeRideMap::collisionTriangles() const {
  int n = colRoad.triangles() + colGrass.triangles() + colSand.triangles() + colWalls.triangles();
  for (const Group& g : groups) n += g.collider.triangles();
  return n;
}

bool FreeRideMap::build(const In& d, FreeRideMap& m, std::vector<std::string>& errors) {
  try {
    m.name = d.at("name").get<std::string>();
    m.description = d.value("description", "");
    m.boundsMin = pair2(d.at("bounds").at("min"));
    m.boundsMax = pair2(d.at("bounds").at("max"));
    if (!(m.boundsMax.x >= m.boundsMin.x + 100.0 && m.boundsMax.y >= m.boundsMin.y + 100.0))
      throw std::runtime_error("bounds: max must lie at least 100 m beyond min both ways");
    m.roads.width = num(d.at("roadWidth"), 6.0, 20.0, "roadWidth");
    const In& traffic = d.at("traffic");
    m.carCount = whole(traffic.at("cars"), 0, 200, "traffic cars");
    const double townSpeed = num(traffic.at("townSpeed"), 1.0, 40.0, "townSpeed");
    const double fastSpeed = num(traffic.at("fastSpeed"), 1.0, 40.0, "fastSpeed");
    const double junctionSpeed = num(traffic.at("junctionSpeed"), 1.0, 40.0, "junctionSpeed");
    for (const In& w : list(d.at("water"), 16, "water"))
      m.waters.push_back({{w.at("name").get<std::string>(), pair2(w.at("min")), pair2(w.at("max"))},
                          num(w.at("level"), -2.5, 5.0, "water level"),
                          w.at("sea").get<std::string>()});

    // The network: every height given is the ground's under the road; the road surface lies a little above it.
    if (!d.at("nodes").is_object() || d.at("nodes").size() > 500)
      throw std::runtime_error("nodes: at most 500, by name");
    for (const auto& [name, p] : d.at("nodes").items()) {
      const Vec2 at = pair2(p, "node " + name);
      const double y = p.size() > 2 ? num(p.at(2), 0.0, 30.0, "node " + name + " height") : 0.0;
      if (!inZone({"", m.boundsMin, m.boundsMax}, at))
        throw std::runtime_error("node " + name + ": outside the bounds");
      if (!m.roads.addNode(name, Vec3(at.x, y + kRoadLift, at.y)))
        errors.push_back(m.name + ": node " + name + " is named twice");
    }
    std::set<std::pair<std::string, std::string>> fast;
    for (const In& f : list(d.value("fastRoads", In::array()), 1000, "fastRoads")) {
      fast.insert({f.at(0).get<std::string>(), f.at(1).get<std::string>()});
      fast.insert({f.at(1).get<std::string>(), f.at(0).get<std::string>()});
    }
    std::string error;
    for (const In& r : list(d.at("roads"), 1000, "roads")) {
      const std::string a = r.at(0).get<std::string>(), b = r.at(1).get<std::string>();
      const RoadNetwork::Deck deck = deckOf(r.size() > 2 ? r.at(2).get<std::string>() : "");
      if (!m.roads.addRoad(a, b, deck, fast.count({a, b}) ? fastSpeed : townSpeed, error))
        errors.push_back(m.name + ": " + error);
    }
    for (const In& g : list(d.at("roundabouts"), 20, "roundabouts")) {
      std::vector<std::string> arms;
      for (const In& a : list(g.at("arms"), 8, "a roundabout's arms")) arms.push_back(a.get<std::string>());
      if (!m.roads.addRing(g.at("name").get<std::string>(), pair2(g.at("centre")),
                           num(g.at("radius"), 6.0, 100.0, "a roundabout's radius"), arms, townSpeed, error))
        errors.push_back(m.name + ": " + error);
    }
    if (!errors.empty()) return false;
    m.roads.layLanes(junctionSpeed);

    const double w = m.roads.width;
    // --- roads ---
    for (std::size_t ri = 0; ri < m.roads.roads.size(); ++ri) {
      const RoadNetwork::Road& r = m.roads.roads[ri];
      const Vec3 pa = m.roads.nodes[static_cast<std::size_t>(r.a)].position;
      const Vec3 pb = m.roads.nodes[static_cast<std::size_t>(r.b)].position;
      const Vec3 dir = glm::normalize(pb - pa);
      const double len = glm::length(pb - pa);
      const Vec3 a = pa + dir * m.roads.roadEnd(r.a), b = pb - dir * m.roads.roadEnd(r.b);
      const Vec2 f = glm::normalize(ground(pb) - ground(pa)), rt = rightOf(f);
      const Vec3 R(rt.x, 0.0, rt.y);
      const double h = 0.5 * w, v0 = m.roads.roadEnd(r.a) / w, v1 = (len - m.roads.roadEnd(r.b)) / w;
      const Vec3 al = a - R * h, ar = a + R * h, bl = b - R * h, br = b + R * h;
      for (MeshPart* part : {&m.roadSurface, &m.colRoad})
        part->quad(al, ar, br, bl, {0, v0}, {1, v0}, {1, v1}, {0, v1}, kMapUp);
      // The centre line's dashes.
      for (double s = m.roads.roadEnd(r.a) + 2.0; s + 3.0 < len - m.roads.roadEnd(r.b); s += 9.0) {
        const Vec3 c0 = pa + dir * s + kMapUp * 0.02, c1 = pa + dir * (s + 3.0) + kMapUp * 0.02;
        m.marking.quad(c0 - R * 0.07, c0 + R * 0.07, c1 + R * 0.07, c1 - R * 0.07, {0, 0}, {1, 0}, {1, 1}, {0, 1},
                       kMapUp);
      }
      const bool deck = r.deck != RoadNetwork::Deck::Ground;
      const double dropA = deck ? a.y - kDeckDepth : -kSkirtDepth, dropB = deck ? b.y - kDeckDepth : -kSkirtDepth;
      upright(m.skirts, ar, br, dropA, dropB, rt);
      upright(m.skirts, bl, al, dropB, dropA, -rt);
      if (deck) {
        m.skirts.quad(al + kMapUp * (dropA - al.y), bl + kMapUp * (dropB - bl.y), br + kMapUp * (dropB - br.y),
                      ar + kMapUp * (dropA - ar.y), {0, 0}, {1, 0}, {1, 1}, {0, 1}, -kMapUp);
        // Railings the rider cannot leave the deck through, and piers down to the bed.
        for (double side : {-1.0, 1.0}) {
          const Vec3 mid = 0.5 * (a + b) + R * (side * (h + 0.15));
          const double yaw = heading360(f);
          TrackGeometry::box(m.rails, mid, yaw, {0.3, 1.0, glm::length(b - a)}, 0.5);
          TrackGeometry::box(m.colWalls, mid, yaw, {0.3, 1.2, glm::length(b - a)}, 0.5);
        }
        for (double s = 8.0; s < len - 4.0; s += 16.0) {
          const Vec3 p = pa + dir * s;
          const double bottom = m.groundHeight(ground(p));
          TrackGeometry::box(m.skirts, Vec3(p.x, bottom, p.z), heading360(f), {w * 0.6, p.y - kDeckDepth - bottom, 1.6},
                             0.25);
        }
      }
    }
    for (std::size_t n = 0; n < m.roads.nodes.size(); ++n) {
      const RoadNetwork::Node& nd = m.roads.nodes[n];
      if (nd.ring >= 0 || m.roads.straightThrough(static_cast<int>(n))) continue;
      const Vec2 c = ground(nd.position);
      for (MeshPart* part : {&m.pads, &m.colRoad})
        flatDisc(*part, c, nd.position.y + kPadLift, 0.75 * w, 16, 0.1, true);
      band(m.skirts, c, 0.75 * w, nd.position.y + kPadLift,
           nd.position.y > 0.5 ? nd.position.y - kDeckDepth : -kSkirtDepth, 16);
    }
    for (const RoadNetwork::Ring& g : m.roads.rings) {
      for (MeshPart* part : {&m.pads, &m.colRoad}) ringRoad(*part, g.centre, g.y, g.radius, w, 48);
      flatDisc(m.island, g.centre, g.y + 0.15, g.radius - 0.5 * w, 48, 0.1, false);
      band(m.ramps, g.centre, g.radius - 0.5 * w, g.y + 0.15, g.y - 0.1, 48);
      band(m.skirts, g.centre, g.radius + 0.5 * w, g.y, -kSkirtDepth, 48);
    }

    // --- ground, beach, water ---
    const double beachFrom = num(d.at("beach").at("from"), -kReach, kReach, "beach from");
    const double beachTo = num(d.at("beach").at("to"), -kReach, kReach, "beach to");
    std::vector<double> xs{m.boundsMin.x, m.boundsMax.x, beachFrom, beachTo}, zs{m.boundsMin.y, m.boundsMax.y};
    for (double x = m.boundsMin.x; x < m.boundsMax.x; x += 100.0) xs.push_back(x);
    for (double z = m.boundsMin.y; z < m.boundsMax.y; z += 100.0) zs.push_back(z);
    for (const Water& wt : m.waters) {
      xs.push_back(wt.zone.min.x), xs.push_back(wt.zone.max.x);
      zs.push_back(wt.zone.min.y), zs.push_back(wt.zone.max.y);
    }
    auto clean = [](std::vector<double>& v, double lo, double hi) {
      for (double& x : v) x = clampd(x, lo, hi);
      std::sort(v.begin(), v.end());
      v.erase(std::unique(v.begin(), v.end(), [](double a, double b) { return std::fabs(a - b) < 1e-6; }), v.end());
    };
    clean(xs, m.boundsMin.x, m.boundsMax.x);
    clean(zs, m.boundsMin.y, m.boundsMax.y);
    auto cellWater = [&](std::size_t i, std::size_t j) {
      return m.inWater({0.5 * (xs[i] + xs[i + 1]), 0.5 * (zs[j] + zs[j + 1])});
    };
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
      for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        const double x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
        const bool wet = cellWater(i, j);
        const bool beach = !wet && 0.5 * (x0 + x1) > beachFrom && 0.5 * (x0 + x1) < beachTo;
        const double y = wet ? kBedLevel : 0.0;
        MeshPart& render = wet ? m.banks : (beach ? m.sand : m.terrain);
        MeshPart& col = wet ? m.colWalls : (beach ? m.colSand : m.colGrass);
        const Vec3 a(x0, y, z0), b(x1, y, z0), c(x1, y, z1), e(x0, y, z1);
        const double u = 1.0 / 8.0;
        render.quad(a, b, c, e, {x0 * u, z0 * u}, {x1 * u, z0 * u}, {x1 * u, z1 * u}, {x0 * u, z1 * u}, kMapUp);
        col.quad(a, b, c, e, {0, 0}, {1, 0}, {1, 1}, {0, 1}, kMapUp);
        // A bank where land meets water: on the land cell's side, facing the water.
        if (wet) continue;
        if (i + 1 + 1 < xs.size() && cellWater(i + 1, j))
          for (MeshPart* p : {&m.banks, &m.colWalls})
            upright(*p, Vec3(x1, 0, z1), Vec3(x1, 0, z0), kBedLevel, kBedLevel, {1, 0});
        if (i > 0 && cellWater(i - 1, j))
          for (MeshPart* p : {&m.banks, &m.colWalls})
            upright(*p, Vec3(x0, 0, z0), Vec3(x0, 0, z1), kBedLevel, kBedLevel, {-1, 0});
        if (j + 1 + 1 < zs.size() && cellWater(i, j + 1))
          for (MeshPart* p : {&m.banks, &m.colWalls})
            upright(*p, Vec3(x0, 0, z1), Vec3(x1, 0, z1), kBedLevel, kBedLevel, {0, 1});
        if (j > 0 && cellWater(i, j - 1))
          for (MeshPart* p : {&m.banks, &m.colWalls})
            upright(*p, Vec3(x1, 0, z0), Vec3(x0, 0, z0), kBedLevel, kBedLevel, {0, -1});
      }
    for (const Water& wt : m.waters) {
      const Vec2 a = wt.zone.min, b = wt.zone.max;
      const double u = 1.0 / 16.0;
      m.water.quad(onGround(a, wt.level), onGround({b.x, a.y}, wt.level), onGround(b, wt.level),
                   onGround({a.x, b.y}, wt.level), a * u, Vec2(b.x, a.y) * u, b * u, Vec2(a.x, b.y) * u, kMapUp);
    }
    // Beyond the edge, for the horizon: hills rising from the ground's edge on the landward sides, and the sea
    // running on past its own (drawn only; the walls below keep the rider in).
    {
      rv::Random hills(0x41115u);
      const Vec2 lo = m.boundsMin, hi = m.boundsMax;
      auto landward = [&](Vec2 p) { return !m.inWater(p); };
      // Each side as a line from a to b with its outward normal.
      const struct {
        Vec2 a, b, out;
      } sides[] = {{{lo.x, lo.y}, {lo.x, hi.y}, {-1, 0}},
                   {{lo.x, hi.y}, {hi.x, hi.y}, {0, 1}},
                   {{hi.x, lo.y}, {lo.x, lo.y}, {0, -1}},
                   {{hi.x, hi.y}, {hi.x, lo.y}, {1, 0}}};
      for (const auto& side : sides) {
        const double len = glm::length(side.b - side.a);
        const int pieces = std::max(1, static_cast<int>(len / 100.0));
        double lastCrest = hills.range(30.0f, 90.0f);
        for (int i = 0; i < pieces; ++i) {
          const Vec2 p0 = glm::mix(side.a, side.b, static_cast<double>(i) / pieces);
          const Vec2 p1 = glm::mix(side.a, side.b, static_cast<double>(i + 1) / pieces);
          const double crest = hills.range(30.0f, 90.0f);
          const Vec2 mid = 0.5 * (p0 + p1) - side.out * 5.0;
          if (m.inWater(mid)) {
            const double level = m.waters.empty() ? 0.0 : m.waters.front().level;
            m.water.quad(onGround(p0, level), onGround(p1, level), onGround(p1 + side.out * 2500.0, level),
                         onGround(p0 + side.out * 2500.0, level), p0 / 16.0, p1 / 16.0, (p1 + side.out * 2500.0) / 16.0,
                         (p0 + side.out * 2500.0) / 16.0, kMapUp);
          } else if (landward(mid)) {
            const Vec3 a0 = onGround(p0, 0.0), a1 = onGround(p1, 0.0);
            const Vec3 c0 = onGround(p0 + side.out * 260.0, lastCrest), c1 = onGround(p1 + side.out * 260.0, crest);
            m.terrain.quad(a0, a1, c1, c0, p0 / 8.0, p1 / 8.0, Vec2(p1.x, p1.y + 260.0) / 8.0,
                           Vec2(p0.x, p0.y + 260.0) / 8.0, Vec3(-side.out.x, 1.0, -side.out.y));
          }
          lastCrest = crest;
        }
      }
    }
    // The map's edge: walls the rider cannot pass, four metres high.
    {
      const Vec2 lo = m.boundsMin, hi = m.boundsMax, c = 0.5 * (lo + hi), s = hi - lo;
      TrackGeometry::box(m.colWalls, Vec3(c.x, kBedLevel, hi.y + 1.0), 0.0, {s.x + 4.0, 10.0, 2.0}, 0.1);
      TrackGeometry::box(m.colWalls, Vec3(c.x, kBedLevel, lo.y - 1.0), 0.0, {s.x + 4.0, 10.0, 2.0}, 0.1);
      TrackGeometry::box(m.colWalls, Vec3(hi.x + 1.0, kBedLevel, c.y), 0.0, {2.0, 10.0, s.y + 4.0}, 0.1);
      TrackGeometry::box(m.colWalls, Vec3(lo.x - 1.0, kBedLevel, c.y), 0.0, {2.0, 10.0, s.y + 4.0}, 0.1);
    }

    // --- ramps ---
    for (const In& rp : list(d.value("ramps", In::array()), 20, "ramps")) {
      const Vec2 at = pair2(rp.at("at"), "a ramp");
      const double yaw = num(rp.at("yaw"), -360.0, 360.0, "a ramp's yaw"),
                   len = num(rp.at("length"), 2.0, 50.0, "a ramp's length");
      const double wid = num(rp.at("width"), 2.0, 20.0, "a ramp's width"),
                   hgt = num(rp.at("height"), 0.2, 10.0, "a ramp's height");
      const Vec2 f = headingDir(yaw), rt = rightOf(f);
      auto p = [&](double x, double z, double y) { return onGround(at + rt * x + f * z, y); };
      const Vec3 n = glm::normalize(Vec3(0.0, len, 0.0) - Vec3(f.x, 0.0, f.y) * hgt);
      for (MeshPart* part : {&m.ramps, &m.colRoad})
        part->quad(p(-0.5 * wid, 0, 0.02), p(0.5 * wid, 0, 0.02), p(0.5 * wid, len, hgt), p(-0.5 * wid, len, hgt),
                   {0, 0}, {1, 0}, {1, len / 4}, {0, len / 4}, n);
      for (MeshPart* part : {&m.ramps, &m.colWalls}) {
        part->quad(p(-0.5 * wid, len, 0), p(0.5 * wid, len, 0), p(0.5 * wid, len, hgt), p(-0.5 * wid, len, hgt), {0, 0},
                   {1, 0}, {1, 1}, {0, 1}, Vec3(f.x, 0, f.y));
        part->triangle(p(0.5 * wid, 0, 0), p(0.5 * wid, len, 0), p(0.5 * wid, len, hgt), {0, 0}, {1, 0}, {1, 1},
                       Vec3(rt.x, 0, rt.y));
        part->triangle(p(-0.5 * wid, 0, 0), p(-0.5 * wid, len, 0), p(-0.5 * wid, len, hgt), {0, 0}, {1, 0}, {1, 1},
                       Vec3(-rt.x, 0, -rt.y));
      }
    }

    // --- placements ---
    auto roadOf = [&](const In& pair, const std::string& what) {
      const int a = m.roads.find(pair.at(0).get<std::string>()), b = m.roads.find(pair.at(1).get<std::string>());
      const int r = (a >= 0 && b >= 0) ? m.roads.roadBetween(a, b) : -1;
      if (r < 0) throw std::runtime_error(what + ": no road " + pair.dump());
      const bool forward = m.roads.roads[static_cast<std::size_t>(r)].a == a;
      return std::pair{r, forward};
    };
    auto onRoad = [&](int r, bool forward, double t) { return m.roads.along(r, forward ? t : 1.0 - t); };
    int k = 0;
    for (const In& s : list(d.at("spawns"), 32, "spawns")) {
      const auto [r, fwd] = roadOf(s, "spawn");
      const double yaw = m.roads.heading(r) + (fwd ? 0.0 : 180.0);
      const Vec2 left = -rightOf(headingDir(yaw));
      const Vec3 p = onRoad(r, fwd, num(s.at(2), 0.0, 1.0, "a spawn's place along its road")) +
                     Vec3(left.x, 0.0, left.y) * (0.25 * w) + kMapUp * 0.3;
      m.spawns.push_back({"spawn" + std::to_string(k++), p, yaw, 0});
    }
    k = 0;
    for (const In& line : list(d.at("coinLines"), 200, "coinLines")) {
      const auto [r, fwd] = roadOf(line.at("road"), "coin line");
      const int count = whole(line.at("count"), 1, 100, "a coin line's count");
      const int value = whole(line.at("value"), 1, 1000, "a coin's value");
      const double yaw = m.roads.heading(r) + (fwd ? 0.0 : 180.0);
      for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0.5 : 0.2 + 0.6 * i / (count - 1);
        m.coins.push_back({"coin" + std::to_string(k++), onRoad(r, fwd, t) + kMapUp * kCoinLift, yaw + 90.0, value});
      }
    }
    k = 0;
    for (const In& dm : list(d.at("diamonds"), 200, "diamonds")) {
      const In& at = dm.at("at");
      const Vec2 p = pair2(at);
      const double y = at.size() > 2 ? num(at.at(2), 0.0, 30.0, "a diamond's height") : m.groundHeight(p);
      m.diamonds.push_back({"diamond" + std::to_string(k++), onGround(p, y + kCoinLift + 0.2), 0.0,
                            whole(dm.at("value"), 1, 100, "a diamond's value")});
    }
    for (const In& rk : list(d.at("racks"), 20, "racks")) {
      Rack rack;
      const Vec2 c = pair2(rk.at("at")), s = pair2(rk.at("size"));
      if (!(s.x >= 5.0 && s.y >= 5.0 && s.x <= 200.0 && s.y <= 200.0))
        throw std::runtime_error("a rack's size: 5 to 200 m each way");
      rack.zone = {rk.at("name").get<std::string>(), c - 0.5 * s, c + 0.5 * s};
      const int rows = whole(rk.at("rows"), 1, 20, "a rack's rows"),
                cols = whole(rk.at("columns"), 1, 20, "a rack's columns");
      const int value = whole(rk.at("value"), 1, 1000, "a coin's value");
      for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
          const Vec2 p = rack.zone.min + Vec2(s.x * (j + 0.5) / cols, s.y * (i + 0.5) / rows);
          rack.coins.push_back(
              {"coin" + std::to_string(i * cols + j), onGround(p, m.groundHeight(p) + kCoinLift), 90.0, value});
        }
      // The zone painted on the ground, so that a rider sees where the coins will appear.
      const double y = m.groundHeight(c) + 0.03, t = 0.4;
      const Vec2 lo = rack.zone.min, hi = rack.zone.max;
      const Vec2 edges[4][2] = {
          {lo, {hi.x, lo.y + t}}, {{lo.x, hi.y - t}, hi}, {lo, {lo.x + t, hi.y}}, {{hi.x - t, lo.y}, hi}};
      for (const auto& e : edges)
        m.marking.quad(onGround(e[0], y), onGround({e[1].x, e[0].y}, y), onGround(e[1], y),
                       onGround({e[0].x, e[1].y}, y), {0, 0}, {1, 0}, {1, 1}, {0, 1}, kMapUp);
      m.racks.push_back(std::move(rack));
    }

    // --- scenery groups ---
    rv::Random random(0xF8EE81DEu);
    for (const In& g : list(d.at("groups"), 2, "groups")) {  // the bike knows two groups' triggers
      Group group;
      group.zone = {g.at("name").get<std::string>(), pair2(g.at("min")), pair2(g.at("max"))};
      const std::string props = g.at("props").get<std::string>();
      for (int tries = 0; tries < 400 && group.render.triangles() < 60 * 10; ++tries) {
        const Vec2 p(random.range(static_cast<float>(group.zone.min.x), static_cast<float>(group.zone.max.x)),
                     random.range(static_cast<float>(group.zone.min.y), static_cast<float>(group.zone.max.y)));
        if (m.roadDistance(p) < 0.5 * w + 4.0) continue;
        const double yaw = random.range(0, 4) * 90.0;
        if (props == "harbour" && m.inWater(p)) {  // boats on the water, no collider
          if (!m.inWater(p + Vec2(6, 6)) || !m.inWater(p - Vec2(6, 6))) continue;
          TrackGeometry::box(group.render, onGround(p, -1.3), yaw, {2.4, 1.4, 7.0}, 0.25);
          TrackGeometry::box(group.render, onGround(p, 0.1), yaw, {1.6, 1.2, 2.0}, 0.25);
        } else if (!m.inWater(p)) {
          const Vec3 size = props == "market" ? Vec3(3.0, 2.6, 3.0) : Vec3(2.4, 2.4, 6.0);
          TrackGeometry::box(group.render, onGround(p, 0.0), yaw, size, 0.25);
          TrackGeometry::box(group.collider, onGround(p, 0.0), yaw, size, 0.25);
        }
      }
      m.groups.push_back(std::move(group));
    }

    // --- buildings and trees ---
    auto blocked = [&](Vec2 p, double radius) {
      if (m.inWater(p) || !inZone({"", m.boundsMin, m.boundsMax}, p, -radius - 10.0)) return true;
      if (m.roadDistance(p) < 0.5 * w + 2.0 + radius) return true;
      for (const RoadNetwork::Ring& g : m.roads.rings)
        if (glm::length(p - g.centre) < g.radius + radius) return true;
      for (const Group& g : m.groups)
        if (inZone(g.zone, p, radius + kFrameGap + kFrameThickness)) return true;
      for (const Rack& rk : m.racks)
        if (inZone(rk.zone, p, radius + kFrameGap + kFrameThickness)) return true;
      for (const Placed& dm : m.diamonds)
        if (glm::length(ground(dm.position) - p) < radius + 6.0) return true;
      for (const In& rp : d.value("ramps", In::array()))
        if (glm::length(pair2(rp.at("at")) - p) < radius + 40.0) return true;
      return p.x > beachFrom - 4.0 - radius && p.x < beachTo + radius;
    };
    struct Footprint {
      Vec2 c;
      double r;
    };
    std::vector<Footprint> taken;
    const In& bz = d.at("buildings");
    const Zone town{"town", pair2(bz.at("zone").at("min")), pair2(bz.at("zone").at("max"))};
    const int wanted = whole(bz.at("count"), 0, 2000, "buildings count");
    const double spacing = num(bz.at("spacing"), 8.0, 500.0, "buildings spacing");
    int placedBuildings = 0;
    for (std::size_t ri = 0; ri < m.roads.roads.size() && placedBuildings < wanted; ++ri) {
      const RoadNetwork::Road& r = m.roads.roads[ri];
      if (r.deck != RoadNetwork::Deck::Ground) continue;
      const Vec2 a = ground(m.roads.nodes[static_cast<std::size_t>(r.a)].position);
      const Vec2 b = ground(m.roads.nodes[static_cast<std::size_t>(r.b)].position);
      const double len = glm::length(b - a);
      const Vec2 f = (b - a) / len, rt = rightOf(f);
      for (double s = w + 8.0; s < len - w - 8.0 && placedBuildings < wanted; s += spacing)
        for (double side : {-1.0, 1.0}) {
          const double along = random.range(11.0f, 17.0f), depth = random.range(10.0f, 16.0f);
          const double height = random.range(6.0f, 26.0f);
          const Vec2 c = a + f * s + rt * (side * (0.5 * w + 4.0 + 0.5 * depth));
          const double radius = 0.5 * std::hypot(along, depth);
          if (!inZone(town, c) || blocked(c, radius * 0.7)) continue;
          if (std::any_of(taken.begin(), taken.end(),
                          [&](const Footprint& t) { return glm::length(t.c - c) < t.r + radius * 0.9; }))
            continue;
          const double yaw = heading360(f);
          TrackGeometry::box(m.buildings, onGround(c, 0.0), yaw, {along, height, depth}, 0.1);
          TrackGeometry::box(m.colWalls, onGround(c, 0.0), yaw, {along, height, depth}, 0.1);
          taken.push_back({c, radius * 0.9});
          ++placedBuildings;
        }
    }
    const int treesWanted = whole(d.at("trees").at("count"), 0, 2000, "trees count");
    for (int tries = 0; tries < treesWanted * 40 && static_cast<int>(m.trees.size()) < treesWanted; ++tries) {
      const Vec2 p(random.range(static_cast<float>(m.boundsMin.x), static_cast<float>(m.boundsMax.x)),
                   random.range(static_cast<float>(m.boundsMin.y), static_cast<float>(m.boundsMax.y)));
      if (blocked(p, 1.5) || m.roadDistance(p) > 60.0) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const Footprint& t) { return glm::length(t.c - p) < t.r + 2.0; }))
        continue;
      m.trees.push_back(onGround(p, 0.0));
      m.treeHeights.push_back(random.range(7.0f, 12.0f));
      taken.push_back({p, 2.0});
    }

    // --- the autopilot's test route: node to node, round the rings in the way of travel ---
    const In route = list(d.at("testRoute"), 500, "testRoute");
    for (std::size_t i = 0; i < route.size(); ++i) {
      const std::string here = route.at(i).get<std::string>();
      const auto ring = std::find_if(m.roads.rings.begin(), m.roads.rings.end(),
                                     [&](const RoadNetwork::Ring& g) { return g.name == here; });
      if (ring == m.roads.rings.end()) {
        const int n = m.roads.find(here);
        if (n < 0) throw std::runtime_error("test route: no node " + here);
        if (i > 0 && m.roads.find(route.at(i - 1).get<std::string>()) >= 0 &&
            m.roads.roadBetween(m.roads.find(route.at(i - 1).get<std::string>()), n) < 0)
          throw std::runtime_error("test route: no road from " + route.at(i - 1).get<std::string>() + " to " + here);
        // Points every 15 m or less along the road from the last one, so that the point ahead is always near.
        const Vec3 to = m.roads.nodes[static_cast<std::size_t>(n)].position;
        if (!m.testRoute.empty()) {
          const Vec3 from = m.testRoute.back();
          const int pieces = static_cast<int>(std::ceil(glm::length(to - from) / 15.0));
          for (int k = 1; k < pieces; ++k) m.testRoute.push_back(glm::mix(from, to, static_cast<double>(k) / pieces));
        }
        m.testRoute.push_back(to);
        continue;
      }
      if (i == 0 || i + 1 >= route.size()) throw std::runtime_error("test route: a roundabout needs a way in and out");
      const int in = m.roads.find(here + "_" + route.at(i - 1).get<std::string>());
      const int out = m.roads.find(here + "_" + route.at(i + 1).get<std::string>());
      if (in < 0 || out < 0) throw std::runtime_error("test route: " + here + " has no such arm");
      const std::vector<Vec3> arc = m.roads.ringArc(static_cast<int>(ring - m.roads.rings.begin()), in, out, 6.0);
      const Vec3 from = m.testRoute.back();
      const int pieces = static_cast<int>(std::ceil(glm::length(arc.front() - from) / 15.0));
      for (int k = 1; k < pieces; ++k)
        m.testRoute.push_back(glm::mix(from, arc.front(), static_cast<double>(k) / pieces));
      for (const Vec3& p : arc) m.testRoute.push_back(p);
    }
    // The ride goes round again: the last point leads back to the first along a road, in short steps too.
    if (m.testRoute.size() >= 2) {
      const Vec3 from = m.testRoute.back(), to = m.testRoute.front();
      const int pieces = static_cast<int>(std::ceil(glm::length(to - from) / 15.0));
      for (int k = 1; k < pieces; ++k) m.testRoute.push_back(glm::mix(from, to, static_cast<double>(k) / pieces));
    }
  } catch (const std::exception& e) {
    errors.push_back(m.name + ": " + e.what());
    return false;
  }
  if (m.renderTriangles() > renderBudget)
    errors.push_back(m.name + ": " + std::to_string(m.renderTriangles()) + " render triangles, at most " +
                     std::to_string(renderBudget));
  if (m.collisionTriangles() > collisionBudget)
    errors.push_back(m.name + ": " + std::to_string(m.collisionTriangles()) + " collision triangles, at most " +
                     std::to_string(collisionBudget));
  return errors.empty();
}

bool FreeRideMap::cook(const fs::path& definition, const fs::path& out, std::vector<std::string>& errors) {
  std::string text, error;
  if (!cook::CookInput::read(definition, text, error)) {
    errors.push_back(error);
    return false;
  }
  In d;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(text, d, failure) || !d.is_object()) {
    errors.push_back(failure.message.empty() ? definition.string() + ": not a JSON object"
                                             : rv::JsonFile::describe(definition.string(), failure));
    return false;
  }
  FreeRideMap m;
  if (!build(d, m, errors)) return false;
  return FreeRideMapWriter::write(m, out, errors);
}

}  // namespace rivora::trackcook
