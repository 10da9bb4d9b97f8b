#include "trackcook/TrackGeometry.h"

#include <algorithm>
#include <cmath>

namespace rivora::trackcook {

namespace {

constexpr Vec3 kUp{0.0, 1.0, 0.0};

// Road paint: how far it stands off the asphalt (m; the asphalt between two cross-sections is a chord, so the
// paint must clear the sag of a dip), how wide a line is, and a street's dashes (3 m of paint in every 9 m).
constexpr double kPaintLift = 0.03;
constexpr double kLineWidth = 0.14;
constexpr double kDash = 3.0, kDashPeriod = 9.0;
constexpr double kLaneWidth = 3.5;  // a street's lanes, as near as the road's width allows

/// The profile flags that split a route into mesh pieces: a piece never spans a change of surface.
int pieceKey(const RouteLayout& r, int i) {
  const SideProfile& a = r.left[static_cast<std::size_t>(i)];
  const SideProfile& b = r.right[static_cast<std::size_t>(i)];
  return (r.covered[static_cast<std::size_t>(i)] ? 1 : 0) | (a.open ? 2 : 0) | (b.open ? 4 : 0) | (a.sand ? 8 : 0) |
         (b.sand ? 16 : 0) | (a.kerb ? 32 : 0) | (b.kerb ? 64 : 0);
}

/// Sample indices where the meshes have a cross-section: closer in bends (every 6% of the radius, 1.5 to 6 m).
std::vector<int> stations(const RouteLayout& r) {
  const CentreLine& L = r.line;
  std::vector<int> out{0};
  double run = 0.0;
  for (int i = 1; i < L.size(); ++i) {
    run += L.spacing();
    const double k = std::fabs(L.smoothedCurvature(i, 5.0));
    const double want = clampd(0.06 / std::max(k, 1e-6), 1.5, 6.0);
    if (run >= want - 1e-9 || pieceKey(r, i) != pieceKey(r, i - 1)) {
      out.push_back(i);
      run = 0.0;
    }
  }
  return out;
}

class Builder {
 public:
  Builder(const TrackLayout& layout, const TrackScenery& scenery, TrackModel& m) : lay_(layout), sc_(scenery), m_(m) {}

  void run() {
    dragDividers();
    for (std::size_t r = 0; r < lay_.routes.size(); ++r) route(lay_.routes[r], r == 0);
    startLine();
    gridBoxes();
    terrain();
    water();
    scenery();
    for (const ArrowSign& a : lay_.arrows) TrackGeometry::arrowBoard(m_.arrows, a);
    closures();
  }

 private:
  Vec3 at(const RouteLayout& r, int i, double lateral) const {
    const CentreSample& c = r.line[i];
    return CentreLine::surface(c, lateral) + Vec3(0.0, r.yOffset[static_cast<std::size_t>(r.line.wrap(i))], 0.0);
  }
  static Vec3 across(const CentreSample& c) {
    const Vec2 rt = rightOf(c.t);
    return glm::normalize(Vec3(rt.x, -std::tan(c.bank * kDeg), rt.y));
  }
  Vec3 normal(const RouteLayout& r, int i) const {
    const CentreLine& L = r.line;
    const Vec3 f = at(r, i + 1, 0.0) - at(r, i - 1, 0.0);
    return glm::normalize(glm::cross(glm::normalize(f), across(L[i])));
  }

  /// A drag strip's lane dividers: midway between neighbouring slots, in metres right of the centre line.
  void dragDividers() {
    if (lay_.def->markings != "drag") return;
    const CentreLine& L = lay_.routes[0].line;
    std::vector<double> lateral;
    for (const Vec3& slot : lay_.slots) {
      double l = 0.0;
      L.project(ground(slot), l);
      lateral.push_back(l);
    }
    std::sort(lateral.begin(), lateral.end());
    for (std::size_t i = 0; i + 1 < lateral.size(); ++i) dividers_.push_back(0.5 * (lateral[i] + lateral[i + 1]));
  }

  /// Lines painted along one mesh piece of a route, from arc length sa (cross-section a) to sb (b): each line a
  /// strip of quads on the piece's chord, where the paint is on at arc length s.
  template <typename On>
  void lines(const RouteLayout& r, int a, int b, double sa, double sb, const std::vector<double>& laterals,
             bool fraction, On on) {
    const CentreSample &ca = r.line[a], &cb = r.line[b];
    const Vec3 lift = normal(r, a) * kPaintLift;
    // Where the paint switches within the piece.
    std::vector<double> cuts{sa};
    for (double s = std::floor(sa / kDashPeriod) * kDashPeriod; s < sb; s += kDashPeriod)
      for (double c : {s, s + kDash})
        if (c > sa && c < sb) cuts.push_back(c);
    cuts.push_back(sb);
    std::sort(cuts.begin(), cuts.end());
    for (double l : laterals) {
      const double la = fraction ? l * ca.halfWidth : l, lb = fraction ? l * cb.halfWidth : l;
      const double hw = 0.5 * kLineWidth;
      const Vec3 pa0 = at(r, a, la - hw), pa1 = at(r, a, la + hw), pb0 = at(r, b, lb - hw), pb1 = at(r, b, lb + hw);
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double s0 = cuts[k], s1 = cuts[k + 1];
        if (s1 - s0 < 1e-6 || !on(0.5 * (s0 + s1))) continue;
        const double t0 = (s0 - sa) / (sb - sa), t1 = (s1 - sa) / (sb - sa);
        auto mix = [](const Vec3& p, const Vec3& q, double t) { return p + (q - p) * t; };
        m_.markings.quad(mix(pa0, pb0, t0) + lift, mix(pa0, pb0, t1) + lift, mix(pa1, pb1, t1) + lift,
                         mix(pa1, pb1, t0) + lift, {0, s0}, {0, s1}, {1, s1}, {1, s0}, kUp);
      }
    }
  }

  void route(const RouteLayout& r, bool main) {
    const CentreLine& L = r.line;
    const std::vector<int> st = stations(r);
    const double edge = TrackLayout::edgeWidth, bar = TrackLayout::barrierThickness;
    const double h = lay_.def->barrierHeight;
    for (std::size_t k = 0; k < st.size(); ++k) {
      const int a = st[k];
      const int b = k + 1 < st.size() ? st[k + 1] : L.size();  // the last piece closes the loop
      if (r.covered[static_cast<std::size_t>(a)]) continue;
      const CentreSample &ca = L[a], &cb = L[b];
      const double sa = a * L.spacing(), sb = b * L.spacing();
      const Vec3 na = normal(r, a), nb = normal(r, b);
      const SideProfile& pl = r.left[static_cast<std::size_t>(a)];
      const SideProfile& pr = r.right[static_cast<std::size_t>(a)];
      const SideProfile& plb = r.left[static_cast<std::size_t>(L.wrap(b))];
      const SideProfile& prb = r.right[static_cast<std::size_t>(L.wrap(b))];

      // Asphalt in four strips so that banking and the ground's light read well.
      for (int q = 0; q < 4; ++q) {
        const double la0 = -ca.halfWidth + q * ca.halfWidth / 2.0, la1 = la0 + ca.halfWidth / 2.0;
        const double lb0 = -cb.halfWidth + q * cb.halfWidth / 2.0, lb1 = lb0 + cb.halfWidth / 2.0;
        const Vec3 p[4] = {at(r, a, la0), at(r, b, lb0), at(r, b, lb1), at(r, a, la1)};
        const Vec3 n[4] = {na, nb, nb, na};
        const Vec2 uv[4] = {
            {q / 4.0, sa / 10.0}, {q / 4.0, sb / 10.0}, {(q + 1) / 4.0, sb / 10.0}, {(q + 1) / 4.0, sa / 10.0}};
        m_.road.smoothQuad(p, n, uv, kUp);
      }
      paint(r, a, b, sa, sb, main);
      // Colliders: the asphalt and both edge strips as one surface.
      {
        const double ea = ca.halfWidth + edge, eb = cb.halfWidth + edge;
        m_.colRoad.quad(at(r, a, -ea), at(r, b, -eb), at(r, b, eb), at(r, a, ea), {0, 0}, {0, 1}, {1, 1}, {1, 0}, kUp);
      }
      for (int side = -1; side <= 1; side += 2) {
        const SideProfile& p = side < 0 ? pl : pr;
        const SideProfile& pb = side < 0 ? plb : prb;
        const double a0 = ca.halfWidth, b0 = cb.halfWidth;
        const double a1 = a0 + edge, b1 = b0 + edge;
        // Edge strip: kerb in bends, a painted shoulder elsewhere.
        MeshPart& strip = p.kerb ? m_.kerb : m_.shoulder;
        strip.quad(at(r, a, side * a0), at(r, b, side * b0), at(r, b, side * b1), at(r, a, side * a1), {0, sa / 4.0},
                   {0, sb / 4.0}, {1, sb / 4.0}, {1, sa / 4.0}, kUp);
        if (p.open) continue;
        const double a2 = a1 + p.runOff, b2 = b1 + pb.runOff;
        const Vec3 r0 = at(r, a, side * a1), r1 = at(r, b, side * b1), r2 = at(r, b, side * b2),
                   r3 = at(r, a, side * a2);
        auto world = [](const Vec3& v) { return Vec2(v.x / 8.0, v.z / 8.0); };
        (p.sand ? m_.runOffSand : m_.runOffGrass).quad(r0, r1, r2, r3, world(r0), world(r1), world(r2), world(r3), kUp);
        (p.sand ? m_.colSand : m_.colGrass).quad(r0, r1, r2, r3, {0, 0}, {0, 1}, {1, 1}, {1, 0}, kUp);

        // Barrier: inner face towards the road, top, outer face reaching down into the ground.
        const Vec3 ia = r3, ib = r2;
        const Vec3 oa = at(r, a, side * (a2 + bar)), ob = at(r, b, side * (b2 + bar));
        const Vec3 up(0.0, h, 0.0), deep(0.0, -2.5, 0.0);
        const Vec2 rt = rightOf(ca.t);
        const Vec3 inward(-side * rt.x, 0.0, -side * rt.y);
        const double ua = sa / 4.0, ub = sb / 4.0;
        m_.barrier.quad(ia, ib, ib + up, ia + up, {ua, 0}, {ub, 0}, {ub, 1}, {ua, 1}, inward);
        m_.barrier.quad(ia + up, ib + up, ob + up, oa + up, {ua, 1}, {ub, 1}, {ub, 1.1}, {ua, 1.1}, kUp);
        m_.barrier.quad(oa + up, ob + up, ob + deep, oa + deep, {ua, 1}, {ub, 1}, {ub, 0}, {ua, 0}, -inward);
        m_.colBarrier.quad(ia, ib, ib + up, ia + up, {0, 0}, {1, 0}, {1, 1}, {0, 1}, inward);
        m_.colBarrier.quad(oa + up, ob + up, ob, oa, {0, 1}, {1, 1}, {1, 0}, {0, 0}, -inward);
      }
    }
  }

  /// The lane lines of one mesh piece.
  void paint(const RouteLayout& r, int a, int b, double sa, double sb, bool main) {
    const std::string& kind = lay_.def->markings;
    if (kind == "street") {
      // Dashes between lanes of about kLaneWidth, as fractions of the half width.
      const int lanes = std::max(2, static_cast<int>(std::lround(2.0 * r.line[a].halfWidth / kLaneWidth)));
      std::vector<double> f;
      for (int k = 1; k < lanes; ++k) f.push_back(-1.0 + 2.0 * k / lanes);
      lines(r, a, b, sa, sb, f, true, [](double s) { return std::fmod(s, kDashPeriod) < kDash; });
    } else if (kind == "drag" && main) {
      // Solid dividers from a little behind the start line to past the finish, where the bikes brake.
      const double from = r.sLine - 12.0, to = r.sFinish + 60.0;
      lines(r, a, b, sa, sb, dividers_, false, [&](double s) { return s > from && s < to; });
    }
  }

  /// A grid box at each start slot: a bar across in front of the front wheel and a short line down each side,
  /// each corner laid on the road where it lies. A drag strip's bikes stand abreast on its start line, which marks
  /// them already.
  void gridBoxes() {
    if (lay_.def->markings == "drag") return;
    const RouteLayout& r = lay_.routes[0];
    const CentreLine& L = r.line;
    const Vec2 f = headingDir(lay_.slotYaw), rt = rightOf(f);
    auto onRoad = [&](Vec2 p) {
      double lateral = 0.0;
      const double s = L.project(p, lateral);
      return L.surface(s, lateral) + Vec3(0.0, kPaintLift, 0.0);
    };
    const double front = 1.3, back = -0.1, half = 0.8, w = kLineWidth, depth = 0.2;
    for (const Vec3& slot : lay_.slots) {
      const Vec2 c = ground(slot);
      auto rect = [&](double x0, double x1, double z0, double z1) {
        const Vec3 p0 = onRoad(c + rt * x0 + f * z0), p1 = onRoad(c + rt * x0 + f * z1);
        const Vec3 p2 = onRoad(c + rt * x1 + f * z1), p3 = onRoad(c + rt * x1 + f * z0);
        m_.markings.quad(p0, p1, p2, p3, {0, 0}, {0, 1}, {1, 1}, {1, 0}, kUp);
      };
      rect(-half, half, front - depth, front);
      rect(-half, -half + w, back, front - depth);
      rect(half - w, half, back, front - depth);
    }
  }

  void startLine() {
    const RouteLayout& r = lay_.routes[0];
    const CentreLine& L = r.line;
    const double s = r.sLine;
    const CentreSample c = L.at(s);
    const double hw = c.halfWidth;
    const Vec3 lift(0.0, 0.01, 0.0);
    const Vec3 p0 = L.surface(s - 0.75, -hw) + lift, p1 = L.surface(s + 0.75, -hw) + lift;
    const Vec3 p2 = L.surface(s + 0.75, hw) + lift, p3 = L.surface(s - 0.75, hw) + lift;
    m_.startLine.quad(p0, p1, p2, p3, {0, 0}, {0, 1}, {hw, 1}, {hw, 0}, kUp);
    if (lay_.def->isDrag()) {
      // The finish of a drag strip is a painted line too.
      const double f = r.sFinish;
      const Vec3 q0 = L.surface(f - 0.75, -hw) + lift, q1 = L.surface(f + 0.75, -hw) + lift;
      const Vec3 q2 = L.surface(f + 0.75, hw) + lift, q3 = L.surface(f - 0.75, hw) + lift;
      m_.startLine.quad(q0, q1, q2, q3, {0, 0}, {0, 1}, {hw, 1}, {hw, 0}, kUp);
    }
  }

  void terrain() {
    const double cell = 10.0;
    const Vec2 lo = sc_.boundsMin, hi = sc_.boundsMax;
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)),
              nz = static_cast<int>(std::ceil((hi.y - lo.y) / cell));
    std::vector<double> hgt(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    auto idx = [&](int x, int z) { return static_cast<std::size_t>(z * (nx + 1) + x); };
    for (int z = 0; z <= nz; ++z)
      for (int x = 0; x <= nx; ++x) hgt[idx(x, z)] = sc_.groundHeight(lo + Vec2(x * cell, z * cell));
    auto pos = [&](int x, int z) { return Vec3(lo.x + x * cell, hgt[idx(x, z)], lo.y + z * cell); };
    auto nrm = [&](int x, int z) {
      const double dx = hgt[idx(std::min(nx, x + 1), z)] - hgt[idx(std::max(0, x - 1), z)];
      const double dz = hgt[idx(x, std::min(nz, z + 1))] - hgt[idx(x, std::max(0, z - 1))];
      return glm::normalize(Vec3(-dx, 2.0 * cell, -dz));
    };
    for (int z = 0; z < nz; ++z)
      for (int x = 0; x < nx; ++x) {
        // Cells wholly under the sea are left to the water.
        if (sc_.water) {
          bool dry = false;
          for (int k = 0; k < 4; ++k) dry = dry || hgt[idx(x + (k & 1), z + (k >> 1))] > sc_.waterLevel - 1.0;
          if (!dry) continue;
        }
        const Vec3 p[4] = {pos(x, z), pos(x, z + 1), pos(x + 1, z + 1), pos(x + 1, z)};
        const Vec3 n[4] = {nrm(x, z), nrm(x, z + 1), nrm(x + 1, z + 1), nrm(x + 1, z)};
        Vec2 uv[4];
        for (int k = 0; k < 4; ++k) uv[k] = {p[k].x / 20.0, p[k].z / 20.0};
        m_.terrain.smoothQuad(p, n, uv, kUp);
      }
  }

  void water() {
    if (!sc_.water) return;
    const auto& poly = sc_.waterPolygon;
    auto v = [&](Vec2 p) { return Vec3(p.x, sc_.waterLevel, p.y); };
    for (std::size_t i = 1; i + 1 < poly.size(); ++i)
      m_.water.triangle(v(poly[0]), v(poly[i]), v(poly[i + 1]), poly[0] / 20.0, poly[i] / 20.0, poly[i + 1] / 20.0,
                        kUp);
  }

  void scenery() {
    for (const TrackScenery::Block& b : sc_.buildings)
      TrackGeometry::box(m_.buildings, b.centre, b.yaw, b.size, 1.0 / 6.0);
    for (const TrackScenery::Block& s : sc_.stands) stand(s);
    if (sc_.stadium) stadium(*sc_.stadium);
    for (const TrackScenery::Board& b : sc_.boards) board(b);
    for (const TrackScenery::LampPost& l : sc_.lampPosts) lampPost(l);
  }

  /// A street lamp: the pole, the arm out over the barrier and the lamp at its end (the texture's bottom rows are
  /// the lamp's glass, the rest the grey of the metal).
  void lampPost(const TrackScenery::LampPost& l) {
    const Vec2 f = headingDir(l.yaw), r = rightOf(f);
    const Vec3 F(f.x, 0.0, f.y), R(r.x, 0.0, r.y);
    const double h = TrackScenery::lampHeight, arm = TrackScenery::armLength;
    MeshPart& m = m_.lampPosts;
    TrackGeometry::box(m, l.foot - Vec3(0.0, 0.5, 0.0), l.yaw, {0.28, h + 0.5, 0.28}, 0.0);
    TrackGeometry::box(m, l.foot + F * (0.5 * arm) + Vec3(0.0, h - 0.15, 0.0), l.yaw, {0.14, 0.15, arm}, 0.0);
    const Vec3 lamp = l.foot + F * (arm - 0.3) + Vec3(0.0, h - 0.35, 0.0);
    TrackGeometry::box(m, lamp, l.yaw, {0.45, 0.25, 0.9}, 0.0);
    // The box leaves its floor open: the glass faces down.
    const Vec2 glass{0.5, 0.97};
    m.quad(lamp - R * 0.225 - F * 0.45, lamp + R * 0.225 - F * 0.45, lamp + R * 0.225 + F * 0.45,
           lamp - R * 0.225 + F * 0.45, glass, glass, glass, glass, {0.0, -1.0, 0.0});
  }

  /// A hoarding: the printed face towards the road on two posts, a plain back. The texture holds four designs,
  /// one per quarter of its height, each framed by a dark border that the posts and the back take their colour from.
  void board(const TrackScenery::Board& b) {
    const Vec2 f = headingDir(b.yaw), r = rightOf(f);
    const Vec3 F(f.x, 0.0, f.y), R(r.x, 0.0, r.y);
    const double hl = 0.5 * TrackScenery::boardLength;
    const Vec3 lo = b.centre + Vec3(0.0, TrackScenery::boardLift, 0.0);
    const Vec3 hi = lo + Vec3(0.0, TrackScenery::boardHeight, 0.0);
    const double v0 = b.panel / 4.0, v1 = (b.panel + 1) / 4.0;
    MeshPart& m = m_.boards;
    m.quad(lo - R * hl, lo + R * hl, hi + R * hl, hi - R * hl, {0, v1}, {1, v1}, {1, v0}, {0, v0}, -F);
    const Vec3 back = F * 0.06;
    const Vec2 frame{0.002, v0 + 0.002};
    m.quad(lo - R * hl + back, lo + R * hl + back, hi + R * hl + back, hi - R * hl + back, frame, frame, frame, frame,
           F);
    m.quad(hi - R * hl, hi + R * hl, hi + R * hl + back, hi - R * hl + back, frame, frame, frame, frame, kUp);
    for (double along : {-0.8 * hl, 0.8 * hl})
      TrackGeometry::box(m, b.centre + R * along + F * 0.1 - Vec3(0.0, 0.3, 0.0), b.yaw,
                         {0.08, TrackScenery::boardLift + TrackScenery::boardHeight + 0.3, 0.08}, 0.0);
  }

  /// A grandstand: low at the front (towards the road), rising to the back, the seating slope facing the road.
  void stand(const TrackScenery::Block& b) {
    const Vec2 f = headingDir(b.yaw), r = rightOf(f);
    const Vec2 c = ground(b.centre);
    const double hx = 0.5 * b.size.x, hz = 0.5 * b.size.z, front = 2.0, back = b.size.y;
    auto p = [&](double x, double z, double y) {
      const Vec2 g = c + r * x + f * z;
      return Vec3(g.x, b.centre.y + y, g.y);
    };
    const Vec3 F(f.x, 0.0, f.y), R(r.x, 0.0, r.y);
    MeshPart& m = m_.stands;
    const double base = -1.0;  // into the ground
    m.quad(p(-hx, hz, base), p(hx, hz, base), p(hx, hz, front), p(-hx, hz, front), {0, 0}, {hx / 2, 0}, {hx / 2, 0.2},
           {0, 0.2}, F);
    m.quad(p(-hx, hz, front), p(hx, hz, front), p(hx, -hz, back), p(-hx, -hz, back), {0, 0.2}, {hx / 2, 0.2},
           {hx / 2, 1}, {0, 1}, F + kUp);
    m.quad(p(-hx, -hz, back), p(hx, -hz, back), p(hx, -hz, base), p(-hx, -hz, base), {0, 1}, {hx / 2, 1}, {hx / 2, 0},
           {0, 0}, -F);
    for (int s = -1; s <= 1; s += 2) {
      const double x = s * hx;
      m.quad(p(x, hz, base), p(x, hz, front), p(x, -hz, back), p(x, -hz, base), {0, 0}, {0, 0.2}, {1, 1}, {1, 0},
             R * double(s));
    }
  }

  void stadium(const TrackScenery::Block& b) {
    const double ax = 0.5 * b.size.x, az = 0.5 * b.size.z, y = b.centre.y, top = b.size.y;
    const int n = 64;
    auto ring = [&](double k, double dy, int i) {
      const double t = 2.0 * kPi * i / n;
      return Vec3(b.centre.x + ax * k * std::sin(t), y + dy, b.centre.z + az * k * std::cos(t));
    };
    MeshPart& m = m_.stadium;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1;
      const double u0 = static_cast<double>(i) / n * 16.0, u1 = static_cast<double>(j) / n * 16.0;
      const Vec3 out = ring(1.0, 0.0, i) - b.centre;
      const Vec3 outward = glm::normalize(Vec3(out.x, 0.0, out.z));
      m.quad(ring(1.0, -1.0, i), ring(1.0, -1.0, j), ring(1.0, top, j), ring(1.0, top, i), {u0, 0}, {u1, 0}, {u1, 0.5},
             {u0, 0.5}, outward);
      m.quad(ring(1.0, top, i), ring(1.0, top, j), ring(0.92, top, j), ring(0.92, top, i), {u0, 0.5}, {u1, 0.5},
             {u1, 0.55}, {u0, 0.55}, kUp);
      m.quad(ring(0.92, top, i), ring(0.92, top, j), ring(0.6, 3.0, j), ring(0.6, 3.0, i), {u0, 0.55}, {u1, 0.55},
             {u1, 1.0}, {u0, 1.0}, kUp - outward);
      m.triangle(ring(0.6, 0.3, i), ring(0.6, 0.3, j), b.centre + Vec3(0.0, 0.3, 0.0), {0.0, 0.0}, {0.02, 0.0},
                 {0.01, 0.02}, kUp);
      m.quad(ring(0.6, 3.0, i), ring(0.6, 3.0, j), ring(0.6, 0.3, j), ring(0.6, 0.3, i), {u0, 1}, {u1, 1}, {u1, 0.95},
             {u0, 0.95}, -outward);
    }
  }

  void closures() {
    for (const Closure& c : lay_.closures) {
      TrackModel::ClosureModel cm;
      cm.name = c.name;
      for (const TrackBox& w : c.walls) {
        const Vec3 foot = w.centre - Vec3(0.0, 0.5 * w.size.y, 0.0);
        TrackGeometry::box(cm.walls, foot, w.yaw, w.size, 0.25);
        TrackGeometry::box(cm.collider, foot, w.yaw, w.size, 0.25);
      }
      for (const ArrowSign& a : c.arrows) TrackGeometry::arrowBoard(cm.arrows, a);
      m_.closures.push_back(std::move(cm));
    }
  }

  const TrackLayout& lay_;
  const TrackScenery& sc_;
  TrackModel& m_;
  std::vector<double> dividers_;
};

}  // namespace

int TrackModel::renderTriangles() const {
  int n = water.triangles() + arrows.triangles();
  for (const MeshPart* p : renderParts()) n += p->triangles();
  return n;
}

int TrackModel::collisionTriangles() const {
  return colRoad.triangles() + colSand.triangles() + colGrass.triangles() + colBarrier.triangles();
}

TrackModel TrackGeometry::build(const TrackLayout& layout, const TrackScenery& scenery) {
  TrackModel m;
  Builder(layout, scenery, m).run();
  return m;
}

void TrackGeometry::box(MeshPart& part, const Vec3& foot, double yaw, const Vec3& size, double uvScale) {
  const Vec2 f = headingDir(yaw), r = rightOf(f);
  const double hx = 0.5 * size.x, hz = 0.5 * size.z, h = size.y;
  auto p = [&](double x, double z, double y) {
    const Vec2 g = Vec2(foot.x, foot.z) + r * x + f * z;
    return Vec3(g.x, foot.y + y, g.y);
  };
  const Vec3 F(f.x, 0.0, f.y), R(r.x, 0.0, r.y);
  const double u = uvScale;
  // Four walls, then the roof.
  part.quad(p(-hx, hz, 0), p(hx, hz, 0), p(hx, hz, h), p(-hx, hz, h), {0, 0}, {size.x * u, 0}, {size.x * u, h * u},
            {0, h * u}, F);
  part.quad(p(hx, -hz, 0), p(-hx, -hz, 0), p(-hx, -hz, h), p(hx, -hz, h), {0, 0}, {size.x * u, 0}, {size.x * u, h * u},
            {0, h * u}, -F);
  part.quad(p(hx, hz, 0), p(hx, -hz, 0), p(hx, -hz, h), p(hx, hz, h), {0, 0}, {size.z * u, 0}, {size.z * u, h * u},
            {0, h * u}, R);
  part.quad(p(-hx, -hz, 0), p(-hx, hz, 0), p(-hx, hz, h), p(-hx, -hz, h), {0, 0}, {size.z * u, 0}, {size.z * u, h * u},
            {0, h * u}, -R);
  part.quad(p(-hx, hz, h), p(hx, hz, h), p(hx, -hz, h), p(-hx, -hz, h), {0, 0}, {0.05, 0}, {0.05, 0.05}, {0, 0.05},
            {0.0, 1.0, 0.0});
}

void TrackGeometry::arrowBoard(MeshPart& part, const ArrowSign& a) {
  const Vec2 f = headingDir(a.yaw);
  // The rider faces the board; "towards the direction" is the rider's right for +1.
  const Vec2 riderRight = -rightOf(f) * static_cast<double>(a.direction);
  const Vec3 R(riderRight.x, 0.0, riderRight.y), U(0.0, 1.0, 0.0), F(f.x, 0.0, f.y);
  const double hw = 0.5 * a.width, hh = 0.5 * a.height;
  const double reps = a.width / a.height;  // one chevron tile per board height
  const Vec3 c = a.centre;
  part.quad(c - R * hw - U * hh, c + R * hw - U * hh, c + R * hw + U * hh, c - R * hw + U * hh, {0, 0}, {reps, 0},
            {reps, 1}, {0, 1}, F);
  const Vec3 back = c - F * 0.05;
  part.quad(back - R * hw - U * hh, back + R * hw - U * hh, back + R * hw + U * hh, back - R * hw + U * hh, {0, 0},
            {0, 0}, {0, 0}, {0, 0}, -F);
}

}  // namespace rivora::trackcook
