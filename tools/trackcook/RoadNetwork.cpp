#include "trackcook/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rivora::trackcook {

namespace {

/// A smooth connector from the end of one lane to the start of the next: a cubic curve leaving along the first
/// lane's direction and arriving along the second's, sampled every 1.5 m or so.
std::vector<Vec3> connector(const Vec3& p0, const Vec3& dIn, const Vec3& p3, const Vec3& dOut, double reach) {
  const double span = glm::length(p3 - p0);
  const double k = std::max(0.45 * span, reach);
  const Vec3 p1 = p0 + dIn * k, p2 = p3 - dOut * k;
  const int steps = std::clamp(static_cast<int>(std::ceil(span / 1.5)), 3, 24);
  std::vector<Vec3> out;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1.0 - t;
    out.push_back(p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t));
  }
  return out;
}

Vec3 flatDir(const Vec3& from, const Vec3& to) {
  Vec3 d = to - from;
  d.y = 0.0;
  const double l = glm::length(d);
  return l > 1e-9 ? d / l : Vec3(0.0, 0.0, 1.0);
}

}  // namespace

bool RoadNetwork::addNode(const std::string& name, const Vec3& position) {
  if (find(name) >= 0) return false;
  nodes.push_back({name, position, -1, {}});
  return true;
}

int RoadNetwork::find(const std::string& name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

int RoadNetwork::roadBetween(int a, int b) const {
  for (std::size_t i = 0; i < roads.size(); ++i)
    if ((roads[i].a == a && roads[i].b == b) || (roads[i].a == b && roads[i].b == a)) return static_cast<int>(i);
  return -1;
}

bool RoadNetwork::addRoad(const std::string& a, const std::string& b, Deck deck, double speed, std::string& error) {
  const int ia = find(a), ib = find(b);
  if (ia < 0 || ib < 0) {
    error = "road " + a + "-" + b + ": no node named " + (ia < 0 ? a : b);
    return false;
  }
  if (ia == ib || roadBetween(ia, ib) >= 0) {
    error = "road " + a + "-" + b + ": a road to itself or a second road between the same nodes";
    return false;
  }
  const Vec3 d = nodes[static_cast<std::size_t>(ib)].position - nodes[static_cast<std::size_t>(ia)].position;
  if (glm::length(Vec2(d.x, d.z)) < 1.5 * width || std::fabs(d.y) > 0.3 * glm::length(Vec2(d.x, d.z))) {
    error = "road " + a + "-" + b + ": shorter than one and a half road widths, or steeper than 30%";
    return false;
  }
  roads.push_back({ia, ib, deck, speed});
  nodes[static_cast<std::size_t>(ia)].roads.push_back(static_cast<int>(roads.size() - 1));
  nodes[static_cast<std::size_t>(ib)].roads.push_back(static_cast<int>(roads.size() - 1));
  return true;
}

bool RoadNetwork::addRing(const std::string& name, Vec2 centre, double radius, const std::vector<std::string>& arms,
                          double armSpeed, std::string& error) {
  if (arms.size() < 3 || radius < width) {
    error = "roundabout " + name + ": needs three arms and a radius of at least the road's width";
    return false;
  }
  Ring ring{name, centre, radius, 0.0, {}};
  struct Arm {
    double heading;
    std::string node;
  };
  std::vector<Arm> sorted;
  for (const std::string& a : arms) {
    const int n = find(a);
    if (n < 0) {
      error = "roundabout " + name + ": no node named " + a;
      return false;
    }
    const Vec2 d = ground(nodes[static_cast<std::size_t>(n)].position) - centre;
    if (glm::length(d) < radius + 2.0 * width) {
      error = "roundabout " + name + ": arm " + a + " is too close to the ring";
      return false;
    }
    ring.y = nodes[static_cast<std::size_t>(n)].position.y;
    sorted.push_back({heading360(d), a});
  }
  // Clockwise from above is the way of rising heading.
  std::sort(sorted.begin(), sorted.end(), [](const Arm& x, const Arm& y) { return x.heading < y.heading; });
  for (const Arm& a : sorted) {
    const std::string ringNode = name + "_" + a.node;
    addNode(ringNode, onGround(centre + headingDir(a.heading) * radius, ring.y));
    nodes.back().ring = static_cast<int>(rings.size());
    ring.nodes.push_back(static_cast<int>(nodes.size() - 1));
    if (!addRoad(a.node, ringNode, Deck::Ground, armSpeed, error)) return false;
  }
  rings.push_back(ring);
  return true;
}

bool RoadNetwork::straightThrough(int node) const {
  const Node& n = nodes[static_cast<std::size_t>(node)];
  if (n.ring >= 0 || n.roads.size() != 2) return false;
  Vec2 d[2];
  for (int i = 0; i < 2; ++i) {
    const Road& r = roads[static_cast<std::size_t>(n.roads[static_cast<std::size_t>(i)])];
    const int other = r.a == node ? r.b : r.a;
    d[i] = glm::normalize(ground(nodes[static_cast<std::size_t>(other)].position) - ground(n.position));
  }
  return glm::dot(d[0], d[1]) < -0.999;  // within about 2.5 degrees of a straight line
}

double RoadNetwork::roadEnd(int node) const { return straightThrough(node) ? 0.0 : 0.5 * width; }

Vec3 RoadNetwork::along(int road, double t) const {
  const Road& r = roads[static_cast<std::size_t>(road)];
  return glm::mix(nodes[static_cast<std::size_t>(r.a)].position, nodes[static_cast<std::size_t>(r.b)].position, t);
}

double RoadNetwork::heading(int road) const {
  const Road& r = roads[static_cast<std::size_t>(road)];
  return heading360(
      ground(nodes[static_cast<std::size_t>(r.b)].position - nodes[static_cast<std::size_t>(r.a)].position));
}

std::vector<Vec3> RoadNetwork::ringArc(int ringIndex, int fromNode, int toNode, double step) const {
  const Ring& ring = rings[static_cast<std::size_t>(ringIndex)];
  auto headingAt = [&](int n) { return heading360(ground(nodes[static_cast<std::size_t>(n)].position) - ring.centre); };
  const double h0 = headingAt(fromNode);
  double h1 = headingAt(toNode);
  while (h1 <= h0 + 1e-9) h1 += 360.0;
  const double arcLength = (h1 - h0) * kDeg * ring.radius;
  const int steps = std::max(2, static_cast<int>(std::ceil(arcLength / step)));
  std::vector<Vec3> out;
  for (int i = 0; i <= steps; ++i) {
    const double h = h0 + (h1 - h0) * i / steps;
    out.push_back(onGround(ring.centre + headingDir(h) * ring.radius, ring.y));
  }
  return out;
}

void RoadNetwork::layLanes(double junctionSpeed) {
  lanes.clear();
  const double offset = 0.25 * width;
  // Lanes 2r and 2r+1: road r from a to b and back, each a quarter of the width left of the centre line.
  for (std::size_t r = 0; r < roads.size(); ++r) {
    const Road& road = roads[r];
    for (bool forward : {true, false}) {
      const int from = forward ? road.a : road.b, to = forward ? road.b : road.a;
      const Vec3 p = nodes[static_cast<std::size_t>(from)].position, q = nodes[static_cast<std::size_t>(to)].position;
      const Vec3 d = glm::normalize(q - p), f = flatDir(p, q);
      const Vec3 left(-f.z, 0.0, f.x);  // rightOf((x, z)) is (z, −x); the left is its opposite
      const double length = glm::length(q - p);
      Lane lane;
      lane.speed = road.speed;
      lane.points = {p + d * roadEnd(from) + left * offset, p + d * (length - roadEnd(to)) + left * offset};
      lanes.push_back(lane);
    }
  }
  // One lane per arc of each ring, along its centre, stopping short of the ring nodes where the connectors are.
  struct ArcLane {
    int ring, from, to, lane;
  };
  std::vector<ArcLane> arcs;
  for (std::size_t g = 0; g < rings.size(); ++g) {
    const Ring& ring = rings[g];
    for (std::size_t i = 0; i < ring.nodes.size(); ++i) {
      const int from = ring.nodes[i], to = ring.nodes[(i + 1) % ring.nodes.size()];
      std::vector<Vec3> arc = ringArc(static_cast<int>(g), from, to, 2.0);
      // Trim half the road's width of arc at each end.
      const double trim = 0.5 * width;
      auto trimFront = [&](std::vector<Vec3>& pts) {
        double left = trim;
        while (pts.size() > 2 && glm::length(pts[1] - pts[0]) <= left) {
          left -= glm::length(pts[1] - pts[0]);
          pts.erase(pts.begin());
        }
        pts[0] += glm::normalize(pts[1] - pts[0]) * std::min(left, 0.9 * glm::length(pts[1] - pts[0]));
      };
      trimFront(arc);
      std::reverse(arc.begin(), arc.end());
      trimFront(arc);
      std::reverse(arc.begin(), arc.end());
      Lane lane;
      lane.speed = junctionSpeed + 2.0;
      lane.major = true;  // traffic on the ring goes first; traffic entering it gives way
      lane.points = arc;
      lanes.push_back(lane);
      arcs.push_back({static_cast<int>(g), from, to, static_cast<int>(lanes.size() - 1)});
    }
  }
  // Connectors through every node.
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const Node& node = nodes[n];
    struct End {
      int lane;
      int road;  // -1 for a ring arc
    };
    std::vector<End> in, out;
    for (int r : node.roads) {
      const bool startsHere = roads[static_cast<std::size_t>(r)].a == static_cast<int>(n);
      out.push_back({laneOf(r, startsHere), r});
      in.push_back({laneOf(r, !startsHere), r});
    }
    for (const ArcLane& a : arcs) {
      if (a.to == static_cast<int>(n)) in.push_back({a.lane, -1});
      if (a.from == static_cast<int>(n)) out.push_back({a.lane, -1});
    }
    if (straightThrough(static_cast<int>(n))) {  // the lanes meet end to start: no connector between them
      for (const End& i : in)
        for (const End& o : out)
          if (i.road != o.road) lanes[static_cast<std::size_t>(i.lane)].next.push_back(o.lane);
      continue;
    }
    const std::size_t ways = node.roads.size() + (node.ring >= 0 ? 2 : 0);
    const bool crossing = ways >= 3 || ways == 1 || node.ring >= 0;
    for (const End& i : in)
      for (const End& o : out) {
        if (i.road >= 0 && i.road == o.road && ways > 1) continue;  // no U-turn but at a dead end
        const Lane& li = lanes[static_cast<std::size_t>(i.lane)];
        const Lane& lo = lanes[static_cast<std::size_t>(o.lane)];
        const Vec3 p0 = li.points.back(), p3 = lo.points.front();
        const Vec3 dIn = flatDir(li.points[li.points.size() - 2], p0), dOut = flatDir(p3, lo.points[1]);
        Lane c;
        c.points = connector(p0, dIn, p3, dOut, 0.45 * width);
        const double turn = std::acos(std::clamp(glm::dot(dIn, dOut), -1.0, 1.0)) / kDeg;
        c.speed = crossing || turn > 30.0 ? junctionSpeed : std::min(li.speed, lo.speed);
        c.junction = crossing ? static_cast<int>(n) : -1;
        c.next = {o.lane};
        lanes.push_back(c);
        lanes[static_cast<std::size_t>(i.lane)].next.push_back(static_cast<int>(lanes.size() - 1));
      }
  }
}

std::string RoadNetwork::graphText() const {
  std::string s = "roadgraph 1\nlanes " + std::to_string(lanes.size()) + "\n";
  char line[160];
  auto c = [](double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
  };
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const Lane& l = lanes[i];
    std::snprintf(line, sizeof line, "lane %zu speed %.2f junction %d major %d points %zu\n", i, c(l.speed), l.junction,
                  l.major ? 1 : 0, l.points.size());
    s += line;
    for (const Vec3& p : l.points) {
      std::snprintf(line, sizeof line, "%.2f %.2f %.2f\n", c(p.x), c(p.y), c(p.z));
      s += line;
    }
    s += "next";
    for (int n : l.next) s += " " + std::to_string(n);
    s += "\n";
  }
  return s;
}

}  // namespace rivora::trackcook
