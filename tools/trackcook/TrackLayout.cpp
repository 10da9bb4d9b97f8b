/*
 * Turns a track definition into a finished layout: sampled centre lines, run-off and barrier
 * profiles, start slots, lanes, trigger boxes, signs and measurements. TrackLayout::build hands
 * the work to LayoutBuilder, whose run() takes its steps in a fixed order, because later steps
 * read what earlier ones left in out_, junction_, index_ and gridRef_. Problems are collected as
 * messages through fail(), which clears ok_, and run() gives up at certain checkpoints. On a built
 * layout, checkTargets compares the measurements with the wanted values and wayPointText writes a
 * lane as text. Throughout, s is metres along a closed line and wraps at its length, and lateral
 * offsets are positive to the right.
 */
#include "trackcook/TrackLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "trackcook/SampleIndex.h"

namespace rivora::trackcook {

namespace {

// Starting value for the running minima and maxima below; it also means "no limit" in the side
// caps and "no corner found" in the tightest radius.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The staggered grid of a circuit, relative to the grid's reference point on the centre line: metres ahead along
// the direction of travel, metres to the right. Slot 0 leads on the left, the player's slot 5 is last.
constexpr std::array<double, 6> kGridAlong{6.85, 4.60, 1.65, 1.62, -1.39, -6.85};
// Read in step with kGridAlong, one entry per slot. A mirrored grid negates these values only, so
// the order along the road stays the same.
constexpr std::array<double, 6> kGridLateral{-3.98, -0.22, 3.98, -3.98, -0.27, 3.95};

std::string fmt(double v, int decimals = 1) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << v;
  return s.str();
}

double round2(double v) {
  // A small negative such as -0.001 rounds to -0.0, which compares equal to 0.0 and is therefore
  // replaced by the positive zero below.
  const double r = std::round(v * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;  // no "-0.00" in the files
}

/// Signed angle in degrees from a to b, positive turning right.
double turnAngle(Vec2 a, Vec2 b) { return std::atan2(a.y * b.x - a.x * b.y, glm::dot(a, b)) / kDeg; }

// Turn from a to b in degrees, in the range -180 up to but not including 180. fmod leaves a value
// between -360 and 360, so one correction is enough: from 350 to 10 it gives -340, then 20.
double deltaAngle(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  if (d < -180.0) d += 360.0;
  if (d >= 180.0) d -= 360.0;
  return d;
}

/// The drag plan's loop: the strip from behind the start line to the end of the run-off, a half turn, the return road
/// beside the strip, and a half turn back. Also the six lanes' offsets: each slot's own line down the strip, the six
/// drawn together on the narrower return road, in the same order.
CentreLine dragLine(const DragPlan& plan, std::vector<std::vector<double>>& laneOffsets, double& sStart) {
  // The frame for the whole loop: f points down the strip, right is across it, and side is
  // whichever way the return road lies. Slot positions are reduced to a distance along f and one
  // along right.
  const Vec2 f = headingDir(plan.yaw);
  const Vec2 right = rightOf(f);
  const Vec2 side = plan.returnOnLeft ? -right : right;  // towards the return road
  double latMin = kInf, latMax = -kInf, along = 0.0;
  for (const Vec3& s : plan.slots) {
    const double l = glm::dot(ground(s), right);
    latMin = std::min(latMin, l);
    latMax = std::max(latMax, l);
    // Averages the six slots' positions along the strip; this mean later becomes the start line,
    // runUp metres after the loop's first sample.
    along += glm::dot(ground(s), f) / 6.0;
  }
  // The strip is centred between the outermost slots, not on their average, so an uneven spread of
  // slots does not pull it sideways.
  const double latC = 0.5 * (latMin + latMax);
  const Vec2 A = f * (along - plan.runUp) + right * latC;  // where the strip begins
  const double S = plan.runUp + plan.stripLength + plan.runOff;
  // A half turn shifts the line by twice its radius, so half the return offset brings it exactly
  // onto the return road.
  const double R = 0.5 * plan.returnOffset;
  const double L = 2.0 * S + 2.0 * kPi * R;
  // Rounds the loop to a whole number of samples about a metre apart, then stretches the spacing
  // so that they close without a remainder: 2500.4 m becomes 2500 samples of 1.00016 m.
  const int n = static_cast<int>(std::lround(L));
  const double ds = L / n;
  const double turnSign = plan.returnOnLeft ? -1.0 : 1.0;  // curvature sign of the turns
  const double y = plan.slots[0].y;
  const double hwStrip = 0.5 * plan.stripWidth, hwReturn = 0.5 * plan.returnWidth;
  const double spread = hwReturn - 2.5;  // the lanes' outermost offset on the return road

  std::vector<double> slotLat(6);
  double slotHalf = 0.0;
  for (int i = 0; i < 6; ++i) {
    // Each slot's offset from the strip's middle. slotHalf keeps the largest of them, so that
    // scaling by spread / slotHalf puts the outermost lane at spread.
    slotLat[static_cast<std::size_t>(i)] = glm::dot(ground(plan.slots[static_cast<std::size_t>(i)]), right) - latC;
    slotHalf = std::max(slotHalf, std::fabs(slotLat[static_cast<std::size_t>(i)]));
  }

  std::vector<CentreSample> samples(static_cast<std::size_t>(n));
  laneOffsets.assign(6, std::vector<double>(static_cast<std::size_t>(n), 0.0));
  for (int i = 0; i < n; ++i) {
    const double s = i * ds;
    CentreSample& c = samples[static_cast<std::size_t>(i)];
    // Blend factor for both the road width and the lane offsets. It eases from 1 to 0 through the
    // first half turn and back through the second, so neither jumps where the pieces meet.
    double onStrip = 1.0;  // 1 on the strip, 0 on the return road
    if (s < S) {
      c.p = A + f * s;
      c.t = f;
    } else if (s < S + kPi * R) {
      // Angle travelled around the first half turn, from 0 to pi. At 0 the point is the strip's
      // end, O - side * R; at pi it is O + side * R, where the return road begins.
      const double phi = (s - S) / R;
      const Vec2 O = A + f * S + side * R;
      c.p = O - side * (R * std::cos(phi)) + f * (R * std::sin(phi));
      c.t = f * std::cos(phi) + side * std::sin(phi);
      c.curvature = turnSign / R;
      onStrip = 1.0 - smoothStep(phi / kPi);
    } else if (s < 2.0 * S + kPi * R) {
      // Back along the return road, two radii to the side. The distance already spent on the strip
      // and the first turn is taken off s, so this leg starts level with the strip's end and runs
      // backwards.
      c.p = A + f * S + side * (2.0 * R) - f * (s - S - kPi * R);
      c.t = -f;
      onStrip = 0.0;
    } else {
      // The second half turn starts beside A and ends on it at phi = pi, heading along f again,
      // which closes the loop onto sample 0.
      const double phi = (s - 2.0 * S - kPi * R) / R;
      const Vec2 O = A + side * R;
      c.p = O + side * (R * std::cos(phi)) - f * (R * std::sin(phi));
      c.t = -f * std::cos(phi) - side * std::sin(phi);
      c.curvature = turnSign / R;
      onStrip = smoothStep(phi / kPi);
    }
    c.y = y;
    c.halfWidth = hwReturn + (hwStrip - hwReturn) * onStrip;
    for (int k = 0; k < 6; ++k) {
      const double lat = slotLat[static_cast<std::size_t>(k)];
      // On the strip the factor is 1 and the lane keeps its slot's offset; on the return road it
      // is spread / slotHalf. With slotHalf 10 and spread 3, a lane at 10 m goes to 6.5 m halfway
      // through the turn and to 3 m after it. The sign never changes while spread is positive, so
      // lanes do not cross.
      laneOffsets[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] =
          lat * (spread / slotHalf + (1.0 - spread / slotHalf) * onStrip);
    }
  }
  // The loop begins runUp metres behind the slots' mean position, so that distance is where the
  // start line lies.
  sStart = plan.runUp;
  return CentreLine::fromSamples(std::move(samples), ds);
}

// Holds the state of one build. An instance is meant for a single run(): that call moves out_
// away, and ok_ is never set back to true.
class LayoutBuilder {
 public:
  LayoutBuilder(const TrackDefinition& def, std::vector<std::string>& errors) : def_(def), errors_(errors) {
    // The layout keeps a pointer to the definition, not a copy, so the definition must outlive the
    // layout; checkTargets reads it again.
    out_.def = &def;
  }

  // Takes the steps in order of need: junctions before the index, which leaves out shared road;
  // both before the sides, which measure clearances; the grid before the lanes and boxes, which
  // start from it. A failure up to the grid returns nullopt. Steps after that still add messages
  // through fail(), but the layout is returned all the same, so a caller has to look at the errors
  // as well.
  std::optional<TrackLayout> run() {
    if (!buildLines()) return std::nullopt;
    for (RouteLayout& r : out_.routes) {
      checkProfile(r);
      findCorners(r);
      findStraights(r);
    }
    // Checked after the loop, not inside it, so that the profile errors of several routes are
    // reported together.
    if (!ok_) return std::nullopt;
    markCovered();
    buildIndex();
    for (std::size_t r = 0; r < out_.routes.size(); ++r) buildSides(static_cast<int>(r));
    if (!ok_) return std::nullopt;
    placeGrid();
    if (!ok_) return std::nullopt;
    for (RouteLayout& r : out_.routes) buildLanes(r);
    placeTriggers();
    placeZones();
    placeArrows();
    placeClosures();
    placeMapPoints();
    for (RouteLayout& r : out_.routes) measure(r);
    return std::move(out_);
  }

 private:
  // Records the problem and carries on; nothing is thrown. Callers that cannot continue with bad
  // data must return by themselves.
  void fail(const std::string& message) {
    errors_.push_back(def_.name + ": " + message);
    ok_ = false;
  }

  // ---- centre lines ----------------------------------------------------------------------------------------------

  bool buildLines() {
    const double hw = 0.5 * def_.width;
    // A drag strip has a single route whose loop is computed from the plan instead of control
    // points. Its start and finish are known at once, so placeGrid later leaves them alone.
    if (def_.isDrag()) {
      RouteLayout r;
      r.wayPointName = def_.routes[0].wayPointName;
      r.miniMap = def_.routes[0].miniMap;
      double sStart = 0.0;
      r.line = dragLine(*def_.drag, r.laneOffset, sStart);
      r.sLine = sStart;
      r.sFinish = sStart + def_.drag->stripLength;
      r.targets = def_.targets;
      out_.routes.push_back(std::move(r));
      return true;
    }
    for (const RouteDefinition& rd : def_.routes) {
      std::vector<CentreLine::Point> pts;
      // Each route gets the common control points first and its own branch after them, so the
      // routes of a network run along the same points until they fork.
      for (const ControlPoint& c : def_.centreLine) pts.push_back({def_.toWorld(c.x, c.z), c.y, c.bank});
      for (const ControlPoint& c : rd.branch) pts.push_back({def_.toWorld(c.x, c.z), c.y, c.bank});
      std::string err;
      RouteLayout r;
      r.wayPointName = rd.wayPointName;
      r.miniMap = rd.miniMap;
      r.extraCollider = rd.extraCollider;
      // A route's own targets take precedence; without them the track's general ones apply.
      r.targets = rd.targets ? *rd.targets : def_.targets;
      r.line = CentreLine::loop(pts, hw, err);
      // An empty line is how loop() reports failure, with the reason in err. The remaining routes
      // are not tried, because run() stops on false.
      if (r.line.empty()) {
        fail("route " + rd.wayPointName + ": " + err);
        return false;
      }
      const double lat = 0.3 * def_.width;
      // Middle, left, right, in the order in which buildLanes names its files M, L, R. On a road
      // 10 m wide the side lanes lie 3 m from the centre.
      r.laneOffset = {std::vector<double>(static_cast<std::size_t>(r.line.size()), 0.0),
                      std::vector<double>(static_cast<std::size_t>(r.line.size()), -lat),
                      std::vector<double>(static_cast<std::size_t>(r.line.size()), lat)};
      out_.routes.push_back(std::move(r));
    }
    return true;
  }

  void checkProfile(const RouteLayout& r) {
    const CentreLine& L = r.line;
    for (int i = 0; i < L.size(); ++i) {
      // Height difference over the sample spacing, in either direction, so a steep descent fails
      // like a steep climb: 0.1 m over 1 m is 10%.
      const double grade = std::fabs(L[i + 1].y - L[i].y) / L.spacing();
      if (grade > TrackLayout::maxGrade) {
        fail("route " + r.wayPointName + " climbs " + fmt(grade * 100.0) + "% at " + fmt(i * L.spacing(), 0) +
             " m; at most " + fmt(TrackLayout::maxGrade * 100.0, 0) + "% can be ridden");
        // One message per route is enough; neighbouring samples of the same slope would otherwise
        // repeat it.
        return;
      }
      const double k = std::fabs(L.smoothedCurvature(i, 4.0));
      // Half width times curvature compares the inner edge with the bend's radius; at 1 that edge
      // would shrink to a point and beyond it the mesh would fold. With 6 m from the centre to the
      // outer edge, the 0.9 limit allows radii down to about 6.7 m.
      if ((L[i].halfWidth + TrackLayout::edgeWidth) * k > 0.9) {
        fail("route " + r.wayPointName + ": the bend at " + fmt(i * L.spacing(), 0) + " m has a radius of " +
             fmt(1.0 / k) + " m, too tight for a road " + fmt(2.0 * L[i].halfWidth) + " m wide");
        return;
      }
    }
  }

  // ---- corners and straights --------------------------------------------------------------------------------------

  void findCorners(RouteLayout& r) {
    const CentreLine& L = r.line;
    const int n = L.size();
    const double ds = L.spacing();
    // Two smoothings of the same curvature: the wider one decides where a bend begins and ends,
    // the narrower one finds the apex and the smallest radius, which wide smoothing would flatten.
    std::vector<double> k8(static_cast<std::size_t>(n)), k5(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      k8[static_cast<std::size_t>(i)] = L.smoothedCurvature(i, 8.0);
      k5[static_cast<std::size_t>(i)] = L.smoothedCurvature(i, 5.0);
    }
    // Anything gentler than a 200 m radius counts as straight here.
    const double kIn = 1.0 / 200.0;
    auto sign = [&](int i) {
      const double k = k8[static_cast<std::size_t>(L.wrap(i))];
      return k > kIn ? 1 : (k < -kIn ? -1 : 0);
    };
    // The scan starts on a sample outside any bend, so a bend lying across the end of the sample
    // array is not cut in two.
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
      if (sign(i) == 0) start = i;
    // No straight sample at all: start anywhere, and let the joining step after the scan deal with
    // the seam.
    if (start < 0) start = 0;
    struct Run {
      int a, b, dir;  // [a, b) in unwrapped indices from start
    };
    std::vector<Run> runs;
    for (int j = 0; j < n;) {
      const int sg = sign(start + j);
      if (sg == 0) {
        ++j;
        continue;
      }
      int e = j;
      while (e < n && sign(start + e) == sg) ++e;
      // Two bends the same way with less than 25 m between them count as one corner. A change of
      // direction always starts a new one, however short the gap.
      if (!runs.empty() && runs.back().dir == sg && (j - runs.back().b) * ds < 25.0)
        runs.back().b = e;
      else
        runs.push_back({j, e, sg});
      j = e;
    }
    // The same joining rule across the end of the scan. The last run moves in front of the first
    // by subtracting n, so its start may be negative; wrap() and wrapS() bring it back into the
    // lap.
    if (runs.size() > 1 && runs.front().dir == runs.back().dir && (runs.front().a + n - runs.back().b) * ds < 25.0) {
      runs.front().a = runs.back().a - n;
      runs.pop_back();
    }
    double tightest = kInf;
    for (const Run& run : runs) {
      Corner c;
      double angle = 0.0, kMax = 0.0;
      int apex = run.a;
      for (int j = run.a; j < run.b; ++j) {
        const int i = L.wrap(start + j);
        // Curvature times distance is the change of heading, so the sum is the angle turned: a 50
        // m radius held for 78.5 m gives 1.57 rad, or 90 degrees. Gaps closed by the merging are
        // included.
        angle += k8[static_cast<std::size_t>(i)] * ds;
        if (std::fabs(k5[static_cast<std::size_t>(i)]) > kMax) {
          kMax = std::fabs(k5[static_cast<std::size_t>(i)]);
          apex = j;
        }
      }
      c.angle = angle / kDeg;
      // Slight kinks below 20 degrees are no corners, and they do not count towards the tightest
      // radius either.
      if (std::fabs(c.angle) < 20.0) continue;
      c.sStart = L.wrapS((start + run.a) * ds);
      c.sEnd = L.wrapS((start + run.b) * ds);
      c.sApex = L.wrapS((start + apex) * ds);
      c.minRadius = 1.0 / kMax;
      tightest = std::min(tightest, c.minRadius);
      r.corners.push_back(c);
    }
    // The scan began at start, not at s = 0, so the corners have to be put into lap order.
    std::sort(r.corners.begin(), r.corners.end(), [](const Corner& a, const Corner& b) { return a.sStart < b.sStart; });
    r.measured.tightestRadius = tightest;
    r.measured.corners = static_cast<int>(r.corners.size());
  }

  // Finds stretches of at least 150 m and stores each as its start and length. A stretch across
  // the lap's end stays whole because the scan starts in a bend.
  void findStraights(RouteLayout& r) {
    const CentreLine& L = r.line;
    const int n = L.size();
    const double ds = L.spacing();
    // Smoothed over a longer distance than for corners and held to a 600 m radius, so a stretch
    // between 200 and 600 m is neither a corner nor a straight.
    auto straight = [&](int i) { return std::fabs(L.smoothedCurvature(i, 20.0)) < 1.0 / 600.0; };
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
      if (!straight(i)) start = i;
    // Without a bend there is no place to begin the scan, and the route is left without straights.
    if (start < 0) return;
    for (int j = 0; j < n;) {
      if (!straight(start + j)) {
        ++j;
        continue;
      }
      int e = j;
      while (e < n && straight(start + e)) ++e;
      if ((e - j) * ds >= 150.0) r.straights.push_back({L.wrapS((start + j) * ds), (e - j) * ds});
      j = e;
    }
    std::sort(r.straights.begin(), r.straights.end());
  }

  // ---- shared sections of a road network ---------------------------------------------------------------------------

  void markCovered() {
    // Fills three things per sample: covered, for road the first route already provides; yOffset,
    // which lowers a branch where it overlaps that road; and junction_, which relaxes the
    // clearance rules near a fork. The first route is the reference and is never covered itself.
    for (std::size_t r = 0; r < out_.routes.size(); ++r) {
      RouteLayout& route = out_.routes[r];
      route.covered.assign(static_cast<std::size_t>(route.line.size()), 0);
      route.yOffset.assign(static_cast<std::size_t>(route.line.size()), 0.0);
      if (r == 0) continue;
      const RouteLayout& first = out_.routes[0];
      SampleIndex idx(8.0);
      for (int i = 0; i < first.line.size(); ++i) idx.add(first.line[i].p, 0, i);
      std::vector<double> dist(static_cast<std::size_t>(route.line.size()));
      for (int i = 0; i < route.line.size(); ++i) {
        // Stands for "no first route within 40 m" when the search finds nothing.
        double d = 40.0;
        // Measured across the first route's direction: between its samples the plain distance never reaches zero.
        if (const SampleIndex::Item* near = idx.nearest(route.line[i].p, 0, 40.0, d)) {
          const CentreSample& c = first.line[near->index];
          d = std::fabs(glm::dot(route.line[i].p - c.p, rightOf(c.t)));
        }
        dist[static_cast<std::size_t>(i)] = d;
        // Within 0.6 m sideways the two centre lines are taken as the same road; onAllRoutes and
        // the trigger checks use the same tolerance.
        route.covered[static_cast<std::size_t>(i)] = d < 0.6 ? 1 : 0;
      }
      // Where the branch still lies partly on the road it leaves, it sinks 3 cm below so that the two never fight.
      const double hw = 0.5 * def_.width;
      // Two roads of equal width overlap while their centres are closer than one full width plus
      // both edge strips, which is the limit tested here.
      for (int i = 0; i < route.line.size(); ++i) {
        const double d = dist[static_cast<std::size_t>(i)];
        route.yOffset[static_cast<std::size_t>(i)] = d < 2.0 * hw + 2.0 * TrackLayout::edgeWidth ? -0.03 : 0.0;
      }
    }
    // A junction zone: 60 m either side of where a branch leaves or joins the shared road.
    junction_.assign(out_.routes.size(), {});
    for (std::size_t r = 0; r < out_.routes.size(); ++r) {
      const RouteLayout& route = out_.routes[r];
      const int n = route.line.size();
      junction_[r].assign(static_cast<std::size_t>(n), 0);
      if (r == 0) continue;
      // Rounded up, so the zone covers at least the 60 m.
      const int reach = static_cast<int>(std::ceil(60.0 / route.line.spacing()));
      for (int i = 0; i < n; ++i)
        if (route.covered[static_cast<std::size_t>(i)] !=
            route.covered[static_cast<std::size_t>(route.line.wrap(i + 1))])
          for (int j = -reach; j <= reach; ++j) junction_[r][static_cast<std::size_t>(route.line.wrap(i + j))] = 1;
    }
    // The first route's samples near a junction, likewise.
    if (out_.routes.size() > 1) {
      // The first route has no covered flags of its own to show a fork, so it takes its junction
      // zone from the others: its samples within 30 m of a marked one are marked too.
      const RouteLayout& first = out_.routes[0];
      SampleIndex idx(16.0);
      for (std::size_t r = 1; r < out_.routes.size(); ++r)
        for (int i = 0; i < out_.routes[r].line.size(); ++i)
          if (junction_[r][static_cast<std::size_t>(i)]) idx.add(out_.routes[r].line[i].p, 1, i);
      for (int i = 0; i < first.line.size(); ++i) {
        double d = 0.0;
        if (idx.nearest(first.line[i].p, 1, 30.0, d)) junction_[0][static_cast<std::size_t>(i)] = 1;
      }
    }
  }

  // Enters each stretch of road once: shared samples are left to the first route, or a branch
  // would seem to collide with the very road it shares. The group is the route number and the
  // index its sample.
  void buildIndex() {
    for (std::size_t r = 0; r < out_.routes.size(); ++r) {
      const RouteLayout& route = out_.routes[r];
      for (int i = 0; i < route.line.size(); ++i)
        if (!route.covered[static_cast<std::size_t>(i)]) index_.add(route.line[i].p, static_cast<int>(r), i);
    }
  }

  /// Is ground point q on the asphalt or edge strip of a route other than `self`?
  bool onOtherRoad(Vec2 q, int self) const {
    // The hit flag turns the remaining callbacks into no-ops once a match is found.
    bool hit = false;
    index_.near(q, 30.0, [&](const SampleIndex::Item& it) {
      if (hit || it.group == self) return;
      const CentreSample& c = out_.routes[static_cast<std::size_t>(it.group)].line[it.index];
      const Vec2 d = q - c.p;
      // A sample answers only for the metre before and after it along its direction, and across it
      // for the asphalt and edge strip.
      if (std::fabs(glm::dot(d, c.t)) < 1.0 &&
          std::fabs(glm::dot(d, rightOf(c.t))) < c.halfWidth + TrackLayout::edgeWidth)
        hit = true;
    });
    return hit;
  }

  // ---- cross-section beyond the asphalt -----------------------------------------------------------------------------

  void buildSides(int routeIndex) {
    // Works out, for both sides of one route, how wide the run-off is, what covers it, where kerbs
    // go and where the barrier is left out. It first collects the width wanted and the width there
    // is room for, then smooths the smaller of the two. markCovered and buildIndex must have run
    // for every route before the first call, since other routes' samples and junction zones are
    // read here.
    RouteLayout& r = out_.routes[static_cast<std::size_t>(routeIndex)];
    const CentreLine& L = r.line;
    const int n = L.size();
    const double ds = L.spacing();
    const double edge = TrackLayout::edgeWidth, bar = TrackLayout::barrierThickness;
    const RunOffDefinition& ro = def_.runOff;
    // The windows below reach less than a lap either way, so one add or subtract wraps an index (no division).
    auto wr = [n](int k) { return static_cast<std::size_t>(k < 0 ? k + n : (k >= n ? k - n : k)); };
    // Index 0 is the left side and 1 the right in these arrays. want is the desired run-off width,
    // cap the most that fits, trap the strength of a corner's gravel trap from 0 to 1.
    std::vector<double> want[2], cap[2];
    std::vector<double> trap[2];
    std::vector<std::uint8_t> kerb(static_cast<std::size_t>(n), 0);
    for (int s = 0; s < 2; ++s) {
      want[s].assign(static_cast<std::size_t>(n), ro.width);
      cap[s].assign(static_cast<std::size_t>(n), kInf);
      trap[s].assign(static_cast<std::size_t>(n), 0.0);
    }
    // Gravel traps on the outside of bends, reaching on past the exit where a rider runs wide; kerbs on both sides.
    std::vector<double> outside[2];
    outside[0].assign(static_cast<std::size_t>(n), 0.0);
    outside[1].assign(static_cast<std::size_t>(n), 0.0);
    const int kerbReach = static_cast<int>(std::lround(8.0 / ds));
    for (int i = 0; i < n; ++i) {
      const double k = L.smoothedCurvature(i, 10.0);
      // Grows from 0 at a 150 m radius to 1 at 60 m, in step with the curvature: a 100 m radius
      // gives (1.5 - 1) / 1.5 = 0.33.
      const double f = clampd((150.0 * std::fabs(k) - 1.0) / (150.0 / 60.0 - 1.0), 0.0, 1.0);
      outside[k > 0.0 ? 0 : 1][static_cast<std::size_t>(i)] = f;  // right bend: the outside is on the left (0)
      // Kerbs go with radii under 220 m and reach 8 m past the bend at both ends.
      if (std::fabs(k) > 1.0 / 220.0)
        for (int j = -kerbReach; j <= kerbReach; ++j) kerb[wr(i + j)] = 1;
    }
    const int back = static_cast<int>(std::lround(40.0 / ds)), ahead = static_cast<int>(std::lround(10.0 / ds));
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < n; ++i) {
        double m = 0.0;
        // Takes the strongest bend from 40 m behind this sample to 10 m ahead of it. The trap
        // therefore opens 10 m before a bend and lasts 40 m beyond it.
        for (int j = -ahead; j <= back; ++j) m = std::max(m, outside[s][wr(i - j)]);
        trap[s][static_cast<std::size_t>(i)] = m;
        // With a run-off of 4 m, a corner extra of 6 m and a strength of 0.33, about 6 m are
        // wanted.
        want[s][static_cast<std::size_t>(i)] = ro.width + ro.corner * m;
      }

    // Room: the inside of a bend must not fold over, and two parts of the road must keep their barriers apart.
    // Only parts nearer than `reach` can take room from the widest run-off wanted.
    double widest = 0.0;
    // The widest road of any route goes into the search radius, so that a wide neighbour is not
    // overlooked.
    for (const RouteLayout& o : out_.routes)
      for (const CentreSample& c : o.line.samples()) widest = std::max(widest, c.halfWidth);
    const double reach = 2.0 * (ro.width + ro.corner + edge + bar + 0.5) + 2.0 * widest + 2.0;
    for (int i = 0; i < n; ++i) {
      const CentreSample& c = L[i];
      const double k = L.smoothedCurvature(i, 5.0);
      const int inner = k > 0.0 ? 1 : 0;
      if (std::fabs(k) > 1e-9) {
        // Keeps the back of the inner barrier within 85% of the way to the bend's centre, where
        // the cross-sections would meet. With a 20 m radius, 5 m half width, 1 m edge and 0.5 m
        // barrier, 10.5 m are left.
        const double room = 0.85 / std::fabs(k) - c.halfWidth - edge - bar;
        cap[inner][static_cast<std::size_t>(i)] = std::min(cap[inner][static_cast<std::size_t>(i)], room);
      }
      const Vec2 nrm = rightOf(c.t);
      const bool nearJunction = junction_[static_cast<std::size_t>(routeIndex)][static_cast<std::size_t>(i)] != 0;
      index_.near(c.p, reach, [&](const SampleIndex::Item& it) {
        const RouteLayout& other = out_.routes[static_cast<std::size_t>(it.group)];
        int apart = 0;
        if (it.group == routeIndex) {
          apart = std::abs(it.index - i);
          // The shorter way round the loop, so samples on either side of the seam count as
          // neighbours.
          apart = std::min(apart, n - apart);
          if (apart * ds <= 5.0) return;  // this very part of the road
        }
        const Vec2 d = it.p - c.p;
        const double D = glm::length(d);
        if (D > reach || D < 1e-9) return;
        if (it.group == routeIndex) {
          // If the way along the road is hardly longer than the straight distance, it is the same
          // stretch and no neighbour. At D = 20 m, up to 29 m along the road is ignored, while the
          // far leg of a hairpin 60 m further on counts.
          if (apart * ds <= 1.2 * D + 5.0) return;
        } else if (nearJunction || junction_[static_cast<std::size_t>(it.group)][static_cast<std::size_t>(it.index)]) {
          return;
        }
        const double lat = glm::dot(d, nrm), along = glm::dot(d, c.t);
        // Only road lying more to the side than ahead can take room from a barrier.
        if (std::fabs(along) > std::fabs(lat)) return;
        const double hwo = other.line[it.index].halfWidth;
        // Here the two edge strips would come within 2 m of each other. Testing ok_ limits this to
        // the first message, as the samples that follow would say the same.
        if (D < c.halfWidth + hwo + 2.0 * edge + 2.0 && ok_) {
          fail("route " + r.wayPointName + ": the road at " + fmt(i * ds, 0) + " m passes within " + fmt(D) +
               " m of itself (" + other.wayPointName + " at " + fmt(it.index * other.line.spacing(), 0) + " m)");
          return;
        }
        // Each road gets half of the gap, less its own edge and barrier and half a metre. At 30 m
        // between centres and 5 m half widths, a 1 m edge and 0.5 m barrier leave 10 - 2 = 8 m.
        const double room = 0.5 * (D - c.halfWidth - hwo) - edge - bar - 0.5;
        const int side = lat > 0.0 ? 1 : 0;
        cap[side][static_cast<std::size_t>(i)] = std::min(cap[side][static_cast<std::size_t>(i)], room);
      });
    }
    // After a clearance failure the caps may be negative, so no profile is built from them.
    if (!ok_) return;

    // Erode then average over ±15 m: the barrier line stays smooth and never comes closer than the room allows.
    const int w = static_cast<int>(std::lround(15.0 / ds));
    std::vector<SideProfile>* sides[2] = {&r.left, &r.right};
    for (int s = 0; s < 2; ++s) {
      std::vector<double> v(static_cast<std::size_t>(n)), eroded(static_cast<std::size_t>(n));
      // The narrower of wanted and possible width, with 0.3 m as the least so that the strip never
      // vanishes or turns negative.
      for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] =
            std::max(0.3, std::min(want[s][static_cast<std::size_t>(i)], cap[s][static_cast<std::size_t>(i)]));
      for (int i = 0; i < n; ++i) {
        double m = kInf;
        // The lowest value within the window. Each eroded value averaged for a sample has that
        // sample in its own window, so the average cannot exceed the sample's limit.
        for (int j = -w; j <= w; ++j) m = std::min(m, v[wr(i + j)]);
        eroded[static_cast<std::size_t>(i)] = m;
      }
      sides[s]->assign(static_cast<std::size_t>(n), SideProfile{});
      for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = -w; j <= w; ++j) sum += eroded[wr(i + j)];
        SideProfile& p = (*sides[s])[static_cast<std::size_t>(i)];
        p.runOff = std::max(0.3, sum / (2 * w + 1));
        // A strength of 0.35 corresponds to a radius of about 98 m; gentler bends widen the
        // run-off but keep the ordinary surface.
        const bool cornerTrap = trap[s][static_cast<std::size_t>(i)] > 0.35;
        p.sand = cornerTrap ? ro.cornerSurface == "Sand" : ro.surface == "Sand";
        p.kerb = kerb[static_cast<std::size_t>(i)] != 0;
      }
    }

    // Junctions: no run-off or barrier where it would lie on the other road.
    if (out_.routes.size() > 1) {
      for (int s = 0; s < 2; ++s) {
        // Collected separately from the profile, so that the widening by 3 m below works from the
        // original hits and does not feed on itself.
        std::vector<std::uint8_t> open(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
          if (!junction_[static_cast<std::size_t>(routeIndex)][static_cast<std::size_t>(i)]) continue;
          const CentreSample& c = L[i];
          const double sg = s == 0 ? -1.0 : 1.0;
          const SideProfile& p = (*sides[s])[static_cast<std::size_t>(i)];
          // Three probes across the side: just past the edge strip, mid run-off and the back of
          // the barrier. One of them on another road is enough to open the side.
          for (double off :
               {c.halfWidth + edge + 0.3, c.halfWidth + edge + 0.5 * p.runOff, c.halfWidth + edge + p.runOff + bar}) {
            if (onOtherRoad(c.p + rightOf(c.t) * (sg * off), routeIndex)) open[static_cast<std::size_t>(i)] = 1;
          }
        }
        const int grow = static_cast<int>(std::lround(3.0 / ds));
        for (int i = 0; i < n; ++i)
          if (open[static_cast<std::size_t>(i)])
            for (int j = -grow; j <= grow; ++j) (*sides[s])[wr(i + j)].open = true;
      }
    }
  }

  // ---- start grid -------------------------------------------------------------------------------------------------

  void placeGrid() {
    // Sets the six slots, either as given or laid out around a reference point, and checks both
    // kinds against the road. From them it derives the front and back of the grid and the start
    // line for each route.
    RouteLayout& r = out_.routes[0];
    const CentreLine& L = r.line;
    const double Ln = L.length();
    double sRef = 0.0;
    if (def_.grid.slots) {
      out_.slots = *def_.grid.slots;
      // Brings a given yaw such as -90 to 270, the range heading360 is compared in.
      out_.slotYaw = std::fmod(def_.grid.yaw + 360.0, 360.0);
      Vec2 mean{0.0, 0.0};
      for (const Vec3& s : out_.slots) mean += ground(s) / 6.0;
      double lat = 0.0;
      // The reference for given slots is the point on the centre line beside their mean position.
      sRef = L.project(mean, lat);
    } else {
      const Vec2 at = def_.toWorld(def_.grid.at.x, def_.grid.at.y);
      double lat = 0.0;
      sRef = L.project(at, lat);
      const CentreSample c = L.at(sRef);
      out_.slotYaw = std::round(heading360(c.t) * 100.0) / 100.0;
      // Rounding to two decimals can turn 359.997 into 360, which is the same as 0.
      if (out_.slotYaw >= 360.0) out_.slotYaw -= 360.0;
      for (std::size_t i = 0; i < 6; ++i) {
        const double lateral = def_.grid.mirror ? -kGridLateral[i] : kGridLateral[i];
        // Laid out along the curve of the line, at the road's own height; a mirrored grid only
        // swaps left and right.
        const Vec3 p = L.surface(sRef + kGridAlong[i], lateral);
        out_.slots[i] = {round2(p.x), round2(p.y), round2(p.z)};
      }
    }
    double front = -kInf, rear = kInf;
    for (std::size_t i = 0; i < 6; ++i) {
      const Vec3& slot = out_.slots[i];
      double lat = 0.0;
      const double s = L.project(ground(slot), lat);
      // Signed distance from the reference the short way round. On a 3000 m lap with the reference
      // at 5 m, a slot at 2998 m gives 2993, corrected to -7: seven metres behind.
      double rel = s - sRef;
      if (rel > Ln / 2) rel -= Ln;
      if (rel < -Ln / 2) rel += Ln;
      front = std::max(front, rel);
      rear = std::min(rear, rel);
      const CentreSample c = L.at(s);
      const Vec3 surf = L.surface(s, lat);
      const std::string who = "start slot " + std::to_string(i);
      // Each slot needs at least 0.8 m of asphalt between its centre and the road's edge.
      if (std::fabs(lat) > c.halfWidth - 0.8)
        fail(who + " stands " + fmt(lat) + " m from the centre line, off the road");
      if (std::fabs(surf.y - slot.y) > 0.05)
        fail(who + " is at height " + fmt(slot.y, 2) + " but the road there is at " + fmt(surf.y, 2));
      const double off = deltaAngle(heading360(c.t), out_.slotYaw);
      if (std::fabs(off) > 2.0) fail(who + " faces " + fmt(off) + " degrees off the road's direction");
      // The start must lie where the radius is 1000 m or more.
      if (std::fabs(L.smoothedCurvature(L.indexAt(s), 10.0)) > 1.0 / 1000.0) fail(who + " is not on a straight");
    }
    r.sGridFront = L.wrapS(sRef + front);
    r.sGridBack = L.wrapS(sRef + rear);
    gridRef_ = sRef;
    // The drag line and finish were set from the plan in buildLines and must not be moved.
    if (def_.isDrag()) return;
    // The line is 3 m ahead of the foremost slot, and on a circuit it is the finish as well.
    r.sLine = L.wrapS(r.sGridFront + 3.0);
    r.sFinish = r.sLine;
    for (std::size_t k = 1; k < out_.routes.size(); ++k) {
      RouteLayout& o = out_.routes[k];
      double lat = 0.0;
      // Other routes measure s along their own line, so the reference point is projected onto each
      // and the grid's extent is added there.
      const double s = o.line.project(L.at(sRef).p, lat);
      o.sGridFront = o.line.wrapS(s + front);
      o.sGridBack = o.line.wrapS(s + rear);
      o.sLine = o.line.wrapS(o.sGridFront + 3.0);
      o.sFinish = o.sLine;
    }
  }

  // ---- lanes ------------------------------------------------------------------------------------------------------

  /// Stations from a to b (b > a, unwrapped), closer together in bends: 0.3 of the radius, 4 to 10 m apart.
  static std::vector<double> stations(const CentreLine& L, double a, double b) {
    // Adds up, in half-metre steps, how many station intervals each step is worth, then places
    // stations at equal shares of that total. The spacing therefore changes gradually and both
    // ends are met: 100 m of straight gives a total of 10 and 11 stations.
    const double step = 0.5;
    std::vector<double> cum{0.0};
    for (double s = a; s < b; s += step) {
      const double k = std::fabs(L.smoothedCurvature(L.indexAt(s), 10.0));
      // A 20 m radius gives 6 m. The small lower bound on k avoids dividing by zero on a straight,
      // where the upper limit of 10 m applies.
      const double spacing = clampd(0.3 / std::max(k, 1e-6), 4.0, 10.0);
      cum.push_back(cum.back() + std::min(step, b - s) / spacing);
    }
    const int count = std::max(2, static_cast<int>(std::lround(cum.back())));
    std::vector<double> out;
    std::size_t j = 0;
    for (int k = 0; k <= count; ++k) {
      const double target = cum.back() * k / count;
      while (j + 1 < cum.size() && cum[j + 1] < target) ++j;
      // Finds where the target falls within step j by linear interpolation; the tiny minimum
      // guards the division.
      const double f = j + 1 < cum.size() ? (target - cum[j]) / std::max(1e-12, cum[j + 1] - cum[j]) : 0.0;
      // The last step may be shorter than half a metre, so the result is held at b.
      out.push_back(std::min(b, a + (static_cast<double>(j) + f) * step));
    }
    return out;
  }

  void buildLanes(RouteLayout& r) {
    const CentreLine& L = r.line;
    double first = 0.0, last = 0.0;
    if (def_.isDrag()) {
      // Covers the whole loop except 3 m either side of the start line, so the last point closes
      // to the first over 6 m.
      first = r.sLine + 3.0;
      last = r.sLine - 3.0 + L.length();
    } else {
      // The points begin just ahead of the front slot and end just behind the back one, a lap
      // later. The closing step spans the grid: the built-in one is 13.70 m long, plus twice 0.55
      // makes 14.80 m, barely under the 15 m allowed below. A longer grid makes this check fail.
      first = r.sGridFront + 0.55;
      last = r.sGridBack - 0.55;
      if (last < first) last += L.length();
    }
    // One set of stations serves all lanes of the route, so points with the same number lie side
    // by side.
    const std::vector<double> st = stations(L, first, last);
    std::vector<std::string> files;
    if (def_.isDrag()) {
      for (int i = 1; i <= 6; ++i) files.push_back(r.wayPointName + std::to_string(i));
    } else {
      // The order has to match laneOffset from buildLines: centre, left, right.
      files = {"M" + r.wayPointName, "L" + r.wayPointName, "R" + r.wayPointName};
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
      Lane lane;
      lane.file = files[k];
      const std::vector<double>& off = r.laneOffset[k];
      for (double s : st) {
        // Position in units of samples; the whole part picks the sample and the fraction blends
        // its offset with the next one's, wrapping at the lap's end.
        const double x = L.wrapS(s) / L.spacing();
        const int i = static_cast<int>(std::floor(x));
        const double f = x - i;
        const double o =
            off[static_cast<std::size_t>(L.wrap(i))] * (1.0 - f) + off[static_cast<std::size_t>(L.wrap(i + 1))] * f;
        const Vec3 p = L.surface(s, o);
        lane.points.push_back({round2(p.x), round2(p.y), round2(p.z)});
      }
      const std::size_t n = lane.points.size();
      for (std::size_t i = 0; i < n; ++i) {
        // Measured on the rounded points, as they will be written, and including the step from the
        // last point back to the first.
        const double d = glm::length(lane.points[(i + 1) % n] - lane.points[i]);
        if (d < 2.0 || d > 15.0)
          fail("lane " + lane.file + ": points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) + " are " +
               fmt(d, 2) + " m apart; 2 to 15 m are allowed");
      }
      r.lanes.push_back(std::move(lane));
    }
  }

  // ---- trigger volumes --------------------------------------------------------------------------------------------

  TrackBox box(const RouteLayout& r, const std::string& name, double s, double along, double height = 6.0) const {
    // Builds an upright box across the road at s, turned to the road's heading. s may lie outside
    // the lap, since it is wrapped.
    const CentreLine& L = r.line;
    const CentreSample c = L.at(s);
    TrackBox b;
    b.name = name;
    b.s = L.wrapS(s);
    b.yaw = heading360(c.t);
    // Across the whole width a bike can ride on a circuit (road, edge strips and run-off up to the barriers), so a
    // bike that runs wide still crosses the line; on a drag strip the road and its strips only (the return road
    // lies beside it).
    const double runOff = def_.isDrag() ? 1.0 : def_.runOff.width + def_.runOff.corner;
    // Both sides together: 5 m half width, 1 m edge and 10 m of run-off in total give a box 32 m
    // across.
    const double across = 2.0 * (c.halfWidth + TrackLayout::edgeWidth + runOff);
    b.size = {across, height, along};
    // Sinks the box half a metre into the road, so a bike on the ground is well inside it; the
    // default height of 6 m spans from -0.5 to 5.5 m.
    b.centre = onGround(c.p, c.y + 0.5 * height - 0.5);
    b.lapFraction = L.wrapS(s - r.sLine) / L.length();
    // On a strip the fraction counts from start to finish and is not wrapped, so a box past the
    // finish exceeds 1: 40 m beyond a 1000 m strip is 1.04.
    if (def_.isDrag()) b.lapFraction = (b.s - r.sLine) / def_.drag->stripLength;
    return b;
  }

  /// True when every route passes within 0.6 m of p (the shared road of a network).
  bool onAllRoutes(Vec2 p) const {
    for (const RouteLayout& o : out_.routes) {
      double lat = 0.0;
      o.line.project(p, lat);
      if (std::fabs(lat) > 0.6) return false;
    }
    return true;
  }

  /// How far round route o's lap p lies, from its finish line.
  static double fractionOn(const RouteLayout& o, Vec2 p) {
    double lat = 0.0;
    // Each route has its own length, so the same point on shared road has a different lap fraction
    // on each.
    const double s = o.line.project(p, lat);
    return o.line.wrapS(s - o.sLine) / o.line.length();
  }

  void placeTriggers() {
    // Lap boxes are laid out on the first route only; other routes share them, which is why the
    // end of this method checks them against each one.
    const RouteLayout& r = out_.routes[0];
    const double Ln = r.line.length();
    if (def_.isDrag()) {
      const double strip = def_.drag->stripLength;
      out_.triggers.push_back(box(r, "colliderHalf", r.sLine + 0.5 * strip, 2.0));
      out_.triggers.push_back(box(r, "colliderTerminal", r.sFinish, 2.0));
      for (double f : {0.25, 0.5, 0.75, 1.0}) out_.timeFlags.push_back(box(r, "timeFlag", r.sLine + f * strip, 2.0));
      return;
    }
    // Where each lap volume goes, as metres past the finish line of the first route. On a road network they must
    // stay on the shared road: the half-way line where it is nearest half a lap on every route, the checkpoints
    // spread over the shared road in lap order.
    double sHalf = 0.5 * Ln;
    // The middle flag is set 12 m past half distance, clear of the half-way box.
    std::array<double, 3> sFlags{0.25 * Ln, 0.5 * Ln + 12.0, 0.75 * Ln};
    if (out_.routes.size() > 1) {
      // Walks forward from the line in 5 m steps and stops before the first point that some route
      // does not pass.
      double shared = 0.0;  // length of shared road from the line onwards
      while (shared < Ln && onAllRoutes(r.line.at(r.sLine + shared + 5.0).p)) shared += 5.0;
      double best = kInf;
      for (double d = 20.0; d < shared - 20.0; d += 5.0) {
        // Scores a position by the route that is furthest from half a lap there. At 48% of one and
        // 55% of another the score is 0.05; the lowest score wins.
        double worst = std::fabs(d / Ln - 0.5);
        for (std::size_t k = 1; k < out_.routes.size(); ++k)
          worst = std::max(worst, std::fabs(fractionOn(out_.routes[k], r.line.at(r.sLine + d).p) - 0.5));
        if (worst < best) {
          best = worst;
          sHalf = d;
        }
      }
      // The flags keep at least 30, 60 and 90 m from the line and 90, 60 and 30 m from the end of
      // the shared road. Bounds that rise with k keep them in order even when several are pushed
      // to the same end.
      for (std::size_t k = 0; k < 3; ++k) sFlags[k] = std::clamp(sFlags[k], 30.0 * (k + 1), shared - 30.0 * (3 - k));
    }
    out_.triggers.push_back(box(r, "colliderTerminal", r.sLine, 2.0));
    out_.triggers.push_back(box(r, "colliderHalf", r.sLine + sHalf, 2.0));
    if (def_.tempTerminal)
      out_.triggers.push_back(box(r, "tempColliderTerminal", r.sLine + *def_.tempTerminal * Ln, 2.0));
    for (double d : sFlags) out_.timeFlags.push_back(box(r, "timeFlag", r.sLine + d, 2.0));
    out_.timeFlags.push_back(box(r, "timeFlag", r.sLine, 2.0));
    // The box on the line itself would get 0, but it marks the end of the lap.
    out_.timeFlags.back().lapFraction = 1.0;

    // On a road network every lap volume must sit on the shared road and in lap order on every route.
    for (std::size_t k = 1; k < out_.routes.size(); ++k) {
      const RouteLayout& o = out_.routes[k];
      auto fraction = [&](const TrackBox& b, bool& onRoute) {
        double lat = 0.0;
        o.line.project(ground(b.centre), lat);
        onRoute = std::fabs(lat) < 0.6;
        return fractionOn(o, ground(b.centre));
      };
      for (const TrackBox& b : out_.triggers) {
        bool on = false;
        const double f = fraction(b, on);
        if (!on) fail(b.name + " is not on the road of route " + o.wayPointName);
        if (b.name == "colliderHalf" && (f < 0.35 || f > 0.65))
          fail("colliderHalf lies at " + fmt(f * 100.0) + "% of route " + o.wayPointName + "; 35% to 65% are needed");
        if (b.name == "tempColliderTerminal" && f < 0.5)
          fail("tempColliderTerminal comes before colliderHalf on " + o.wayPointName);
      }
      double prev = -1.0;
      // The last flag is left out: it stands on the line, where the fraction is about 0 and would
      // fail the order test.
      for (std::size_t i = 0; i + 1 < out_.timeFlags.size(); ++i) {
        bool on = false;
        const double f = fraction(out_.timeFlags[i], on);
        if (!on) fail("timeFlag " + std::to_string(i) + " is not on the road of route " + o.wayPointName);
        if (f <= prev) fail("timeFlag " + std::to_string(i) + " is out of lap order on route " + o.wayPointName);
        prev = f;
      }
    }
  }

  // ---- boost and braking zones -----------------------------------------------------------------------------------

  void placeZones() {
    // Collects shifting and braking boxes for each route, then adds those that neither reach onto
    // another route's road nor repeat a box already there. The lap boxes are already in triggers
    // and stay in front.
    for (std::size_t k = 0; k < out_.routes.size(); ++k) {
      const RouteLayout& r = out_.routes[k];
      const CentreLine& L = r.line;
      std::vector<TrackBox> zones;
      if (def_.isDrag()) {
        const double strip = def_.drag->stripLength;
        zones.push_back(box(r, "colliderShifting", r.sLine + 0.15 * strip, 4.0));
        zones.push_back(box(r, "colliderShifting", r.sLine + 0.45 * strip, 4.0));
        // The run-off's end, where dragLine starts its first half turn; braking has to be over by
        // then.
        const double turn = r.sLine + strip + def_.drag->runOff;
        zones.push_back(box(r, "colliderBrakeStart", r.sFinish + 40.0, 2.0));
        zones.push_back(box(r, "colliderBrakeEnd", turn, 2.0));
      } else {
        for (const auto& straight : r.straights) {
          const double a = straight.first;
          // Twenty metres into the straight, so the bike has left the bend.
          const double s = a + 20.0;
          // Not on the grid: a volume the bikes start inside would fire at once.
          const double fromLine = L.wrapS(s - r.sGridBack + 20.0);
          // Skips the stretch from 20 m behind the grid to 30 m past the line. Both sides are
          // measured from the back of the grid, so the test also holds when the lap's end lies
          // between them.
          if (fromLine < L.wrapS(r.sLine - r.sGridBack) + 50.0) continue;
          zones.push_back(box(r, "colliderShifting", s, 4.0));
        }
        std::vector<Corner> tight = r.corners;
        // Tightest first; equal radii are ordered by position so that the result does not depend
        // on the sort.
        std::sort(tight.begin(), tight.end(), [](const Corner& a, const Corner& b) {
          return a.minRadius != b.minRadius ? a.minRadius < b.minRadius : a.sStart < b.sStart;
        });
        int placed = 0;
        for (const Corner& c : tight) {
          // The list is sorted, so the first corner wider than 70 m ends the search; at most three
          // corners get braking boxes.
          if (placed == 3 || c.minRadius > 70.0) break;
          // The braking starts up to 110 m before the bend, after the previous bend has ended.
          double prevEnd = c.sStart - 110.0;
          for (const Corner& o : r.corners) {
            const double gap = L.wrapS(c.sStart - o.sEnd);
            // Starts 10 m after the previous bend if that is later: a bend that ended 60 m before
            // this one leaves 50 m of braking.
            if (&o != &c && gap < 110.0) prevEnd = std::max(prevEnd, c.sStart - gap + 10.0);
          }
          // Under 40 m there is no room for a braking zone, as when the previous bend ended 45 m
          // before and only 35 m remain.
          if (c.sStart - prevEnd < 40.0) continue;
          zones.push_back(box(r, "colliderBrakeStart", prevEnd, 2.0));
          zones.push_back(box(r, "colliderBrakeEnd", c.sStart, 2.0));
          ++placed;
        }
      }
      for (TrackBox& z : zones) {
        // A zone beside another route's road (at a fork) would catch that route's riders in the wrong place.
        bool beside = false;
        for (std::size_t o = 0; o < out_.routes.size(); ++o) {
          if (o == k) continue;
          double lat = 0.0;
          const double s = out_.routes[o].line.project(ground(z.centre), lat);
          // Half the other road, half the box's width and 2 m to spare. A lateral distance up to
          // 0.6 m means shared road, where the box is welcome; between the two limits it would
          // reach onto the other road.
          const double reach = out_.routes[o].line.at(s).halfWidth + 0.5 * z.size.x + 2.0;
          beside = beside || (std::fabs(lat) > 0.6 && std::fabs(lat) < reach);
        }
        if (beside) continue;
        // A later route's zone on the shared road is already there.
        bool dup = false;
        // Same name within 30 m of an existing box counts as the same zone.
        for (const TrackBox& t : out_.triggers)
          if (t.name == z.name && glm::length(t.centre - z.centre) < 30.0) dup = true;
        if (!dup) out_.triggers.push_back(z);
      }
    }
  }

  // ---- signs -----------------------------------------------------------------------------------------------------

  Vec3 barrierTop(const RouteLayout& r, double s, int side) const {
    // Point above the middle of the barrier's thickness, at the height surface() gives for that
    // offset. The barrier's own height is not included; placeArrows adds it. A negative side means
    // left.
    const CentreLine& L = r.line;
    const int i = L.indexAt(s);
    const SideProfile& p = side < 0 ? r.left[static_cast<std::size_t>(i)] : r.right[static_cast<std::size_t>(i)];
    const double off = L[i].halfWidth + TrackLayout::edgeWidth + p.runOff + 0.5 * TrackLayout::barrierThickness;
    return L.surface(s, side * off);
  }

  void placeArrows() {
    // Puts up to four chevron boards on the outer barrier of each corner with a radius of 70 m or
    // less and a turn of 45 degrees or more.
    if (def_.isDrag()) return;
    for (std::size_t k = 0; k < out_.routes.size(); ++k) {
      const RouteLayout& r = out_.routes[k];
      for (const Corner& c : r.corners) {
        if (c.minRadius > 70.0 || std::fabs(c.angle) < 45.0) continue;
        const int outside = c.angle > 0.0 ? -1 : 1;
        double len = r.line.wrapS(c.sApex - c.sStart);
        for (int b = 0; b < 4; ++b) {
          // Spreads the boards evenly from 5 m before the bend to its apex: with 40 m to the apex
          // they stand at -5, 10, 25 and 40 m.
          const double s = c.sStart - 5.0 + (len + 5.0) * b / 3.0;
          const int i = r.line.indexAt(s);
          const SideProfile& p =
              outside < 0 ? r.left[static_cast<std::size_t>(i)] : r.right[static_cast<std::size_t>(i)];
          // No board where the barrier is left open, and none on shared road, where the first
          // route has already put one.
          if (p.open || (k > 0 && r.covered[static_cast<std::size_t>(i)])) continue;
          ArrowSign a;
          a.centre = barrierTop(r, s, outside) + Vec3(0.0, def_.barrierHeight + 0.55, 0.0);
          // Turned against the direction of travel, so the board faces oncoming riders.
          a.yaw = heading360(-r.line.at(s).t);
          a.direction = c.angle > 0.0 ? 1 : -1;
          out_.arrows.push_back(a);
        }
      }
    }
  }

  /// Network extra colliders: for each route, walls across the other route's branch where it leaves and joins.
  void placeClosures() {
    if (out_.routes.size() < 2) return;
    const double edge = TrackLayout::edgeWidth;
    for (std::size_t k = 0; k < out_.routes.size(); ++k) {
      const RouteLayout& self = out_.routes[k];
      // Written for a network of two routes, numbered 0 and 1, where 1 - k is the other one.
      const RouteLayout& other = out_.routes[1 - k];
      SampleIndex idx(8.0);
      for (int i = 0; i < self.line.size(); ++i) idx.add(self.line[i].p, 0, i);
      const CentreLine& L = other.line;
      const int n = L.size();
      std::vector<std::uint8_t> clear(static_cast<std::size_t>(n), 0);
      for (int i = 0; i < n; ++i) {
        double d = 0.0;
        const bool near = idx.nearest(L[i].p, 0, 60.0, d) != nullptr;
        // A sample is clear once the two roads, edge strips included, are 6 m apart: with 10 m
        // wide roads and 1 m strips that is more than 18 m between centres. A wall there does not
        // reach into the route being ridden.
        clear[static_cast<std::size_t>(i)] = !near || d > 2.0 * L[i].halfWidth + 2.0 * edge + 6.0;
      }
      Closure cl;
      cl.name = self.extraCollider;
      cl.route = static_cast<int>(k);
      for (int i = 0; i < n; ++i) {
        const bool a = clear[static_cast<std::size_t>(i)], b = clear[static_cast<std::size_t>(L.wrap(i + 1))];
        if (a == b) continue;
        // Leaving the shared road (b clear) the wall stands at the first clear sample, joining at the last.
        const int at = b ? L.wrap(i + 1) : i;
        const CentreSample& c = L[at];
        const SideProfile& pl = other.left[static_cast<std::size_t>(at)];
        const SideProfile& pr = other.right[static_cast<std::size_t>(at)];
        TrackBox w;
        w.name = "closure";
        w.s = at * L.spacing();
        w.yaw = heading360(c.t);
        const double across = 2.0 * (c.halfWidth + edge) + pl.runOff + pr.runOff + 1.0;
        w.size = {across, 1.5, 1.0};
        // Moves the wall's middle when the run-offs differ: 2 m on the left and 6 m on the right
        // shift it 2 m to the right, so both ends reach their barrier.
        const double shift = 0.5 * (pr.runOff - pl.runOff);
        w.centre = CentreLine::surface(c, shift) + Vec3(0.0, 0.75, 0.0);
        cl.walls.push_back(w);
        if (b) {
          // Arrows on the wall face the fork and point the way this route goes on.
          double d = 0.0;
          // Direction of the open route nearest to the wall; compared with the closed road's
          // heading it tells whether riders must keep right or left.
          const SampleIndex::Item* near = idx.nearest(c.p, 0, 200.0, d);
          const Vec2 selfDir = near ? self.line[near->index].t : c.t;
          const int dir = turnAngle(c.t, selfDir) >= 0.0 ? 1 : -1;
          for (int j = -1; j <= 1; ++j) {
            ArrowSign a;
            // Three boards across the wall, at -3, 0 and 3 m for a 5 m half width. The wall is 1 m
            // thick, so 0.6 m back from its middle puts them 0.1 m in front of the face that
            // riders approach.
            a.centre = CentreLine::surface(c, j * 0.3 * c.halfWidth * 2.0) + Vec3(0.0, 1.5 + 0.5, 0.0) -
                       onGround(c.t, 0.0) * 0.6;
            a.yaw = heading360(-c.t);
            a.direction = dir;
            a.width = 2.4;
            cl.arrows.push_back(a);
          }
        }
      }
      // One fork and one rejoining make two changes between shared and clear road; any other
      // number means the branch does not fit this scheme.
      if (cl.walls.size() != 2)
        fail(self.extraCollider + ": the other branch should leave and join once, found " +
             std::to_string(cl.walls.size()) + " ends");
      out_.closures.push_back(std::move(cl));
    }
  }

  void placeMapPoints() {
    const RouteLayout& r = out_.routes[0];
    const CentreLine& L = r.line;
    // Picks two reference points for the map: the grid (or the drag start line), and the
    // centre-line sample farthest from it in a straight line, which keeps the pair well apart.
    const CentreSample a = L.at(def_.isDrag() ? r.sLine : gridRef_);
    out_.mapPoint1 = {round2(a.p.x), round2(a.y), round2(a.p.y)};
    // Below any real distance, so the first sample that qualifies is accepted.
    double best = -1.0;
    int bestI = 0;
    for (int i = 0; i < L.size(); ++i) {
      if (out_.routes.size() > 1) {
        // On a road network the second point lies on the shared road, so it is on every route's map.
        double lat = 0.0;
        out_.routes[1].line.project(L[i].p, lat);
        if (std::fabs(lat) > 0.6) continue;
      }
      const double d = glm::length(L[i].p - a.p);
      if (d > best) {
        best = d;
        bestI = i;
      }
    }
    out_.mapPoint2 = {round2(L[bestI].p.x), round2(L[bestI].y), round2(L[bestI].p.y)};
  }

  // ---- measurement ------------------------------------------------------------------------------------------------

  void measure(RouteLayout& r) {
    RouteMeasures& m = r.measured;
    m.loopLength = r.line.length();
    // On a strip the lap is only the timed distance, while loopLength also includes the run-up,
    // the turns and the return road.
    m.lapLength = def_.isDrag() ? def_.drag->stripLength : m.loopLength;
    m.elevationMin = kInf;
    m.elevationMax = -kInf;
    double wMin = kInf;
    for (const CentreSample& c : r.line.samples()) {
      m.elevationMin = std::min(m.elevationMin, c.y);
      m.elevationMax = std::max(m.elevationMax, c.y);
      wMin = std::min(wMin, 2.0 * c.halfWidth);
    }
    // The smallest width found on a drag loop could be that of the return road, so the strip's own
    // width is reported.
    m.width = def_.isDrag() ? def_.drag->stripWidth : wMin;
    // No corner was found; a large finite radius keeps infinity out of the comparison and messages
    // of checkTargets.
    if (!std::isfinite(m.tightestRadius)) m.tightestRadius = 1e5;
  }

  // Held by reference, like errors_; both belong to the caller and must exist for as long as the
  // builder runs.
  const TrackDefinition& def_;
  std::vector<std::string>& errors_;
  TrackLayout out_;
  // Samples of all routes with shared road entered once; filled by buildIndex and read while the
  // sides are built.
  SampleIndex index_{16.0};
  // One flag per route and sample, set near a fork or joining; indexed by route first.
  std::vector<std::vector<std::uint8_t>> junction_;
  // Position of the grid's reference point on the first route, kept by placeGrid for
  // placeMapPoints.
  double gridRef_ = 0.0;
  bool ok_ = true;
};

void appendNumber(std::string& out, double v) {
  char buf[32];
  // to_chars ignores the locale, so the decimal sign is always a point and cannot be confused with
  // the commas between the coordinates.
  const auto res = std::to_chars(buf, buf + sizeof buf, round2(v), std::chars_format::fixed, 2);
  out.append(buf, res.ptr);
}

}  // namespace

std::optional<TrackLayout> TrackLayout::build(const TrackDefinition& def, std::vector<std::string>& errors) {
  return LayoutBuilder(def, errors).run();
}

// Reports every deviation instead of stopping at the first, and returns true only if no route has
// one. It uses the values set by measure(), so it belongs after a successful build.
bool TrackLayout::checkTargets(std::vector<std::string>& errors) const {
  bool ok = true;
  auto fail = [&](const std::string& message) {
    errors.push_back(def->name + ": " + message);
    ok = false;
  };
  for (const RouteLayout& r : routes) {
    const RouteMeasures& m = r.measured;
    const TrackTargets& t = r.targets;
    const std::string who = "route " + r.wayPointName + ": ";
    if (def->isDrag()) {
      // These limits hold whatever the definition asks for; the comparisons below are against its
      // own targets.
      if (m.lapLength < 800.0 || m.lapLength > 1600.0) fail(who + "a drag strip must be 800 to 1600 m long");
    } else if (m.lapLength < 2000.0 || m.lapLength > 5000.0) {
      fail(who + "the lap is " + fmt(m.lapLength, 0) + " m; 2000 to 5000 m are wanted");
    }
    // Within 3%: a 3000 m target accepts 2910 to 3090 m.
    if (std::fabs(m.lapLength - t.lapLength) > 0.03 * t.lapLength)
      fail(who + "the lap measures " + fmt(m.lapLength, 0) + " m, the target is " + fmt(t.lapLength, 0) + " m");
    // One corner more or less is accepted, since a bend near the 20 degree limit may count or not.
    if (std::abs(m.corners - t.corners) > 1)
      fail(who + "the lap has " + std::to_string(m.corners) + " corners, the target is " + std::to_string(t.corners));
    if (std::fabs(m.tightestRadius - t.tightestRadius) > 0.15 * t.tightestRadius)
      fail(who + "the tightest radius is " + fmt(m.tightestRadius) + " m, the target is " + fmt(t.tightestRadius) +
           " m");
    const double range = m.elevationMax - m.elevationMin;
    // One metre plus a tenth of the target, so a nearly flat track still has some tolerance: a 20
    // m target allows 3 m either way.
    if (std::fabs(range - t.elevationRange) > 1.0 + 0.1 * t.elevationRange)
      fail(who + "the elevation range is " + fmt(range) + " m, the target is " + fmt(t.elevationRange) + " m");
    if (std::fabs(m.width - t.width) > 0.01)
      fail(who + "the road is " + fmt(m.width) + " m wide, the target is " + fmt(t.width) + " m");
  }
  return ok;
}

std::string TrackLayout::wayPointText(const Lane& lane) {
  // The first line is the number of points, then comes one "x,y,z" line per point with two
  // decimals, such as 12.50,0.00,-3.25. An empty lane gives just "0" and a line break.
  std::string out = std::to_string(lane.points.size()) + "\n";
  for (const Vec3& p : lane.points) {
    appendNumber(out, p.x);
    out += ',';
    appendNumber(out, p.y);
    out += ',';
    appendNumber(out, p.z);
    out += '\n';
  }
  return out;
}

}  // namespace rivora::trackcook
