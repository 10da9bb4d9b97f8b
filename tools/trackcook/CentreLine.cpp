#include "trackcook/CentreLine.h"

#include <algorithm>
#include <cmath>

namespace rivora::trackcook {

namespace {

/// One Catmull-Rom segment in Hermite form over u in [0, 1].
struct Segment {
  Vec2 p1, p2, m1, m2;

  Vec2 pos(double u) const {
    const double u2 = u * u, u3 = u2 * u;
    return p1 * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + p2 * (-2 * u3 + 3 * u2) + m2 * (u3 - u2);
  }
  Vec2 d1(double u) const {
    const double u2 = u * u;
    return p1 * (6 * u2 - 6 * u) + m1 * (3 * u2 - 4 * u + 1) + p2 * (-6 * u2 + 6 * u) + m2 * (3 * u2 - 2 * u);
  }
  Vec2 d2(double u) const { return p1 * (12 * u - 6) + m1 * (6 * u - 4) + p2 * (-12 * u + 6) + m2 * (6 * u - 2); }
};

/// Centripetal parameterisation (alpha 1/2): no cusps or loops within a segment, tight bends stay tight.
Segment centripetal(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  const double t01 = std::sqrt(glm::length(p1 - p0));
  const double t12 = std::sqrt(glm::length(p2 - p1));
  const double t23 = std::sqrt(glm::length(p3 - p2));
  const Vec2 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
  const Vec2 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
  return {p1, p2, m1, m2};
}

/// Periodic monotone cubic through (s_k, v_k) over a loop of length L (Fritsch–Butland tangents): no overshoot,
/// and a level stretch between two equal values.
class PeriodicMonotone {
 public:
  PeriodicMonotone(std::vector<double> s, std::vector<double> v, double loopLength)
      : s_(std::move(s)), v_(std::move(v)), L_(loopLength) {
    const std::size_t n = s_.size();
    std::vector<double> h(n), d(n);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t k1 = (k + 1) % n;
      h[k] = (k1 == 0 ? s_[0] + L_ : s_[k1]) - s_[k];
      d[k] = (v_[k1] - v_[k]) / h[k];
    }
    m_.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t km = (k + n - 1) % n;
      const double a = d[km], b = d[k];
      if (a * b > 0.0) {
        const double ha = h[km], hb = h[k];
        m_[k] = 3.0 * (ha + hb) / ((2.0 * hb + ha) / a + (hb + 2.0 * ha) / b);
      }
    }
    h_ = std::move(h);
  }

  double operator()(double s) const {
    const std::size_t n = s_.size();
    // The knot at or before s (s in [0, L)); knots start at s_[0] which may be > 0.
    std::size_t k = n - 1;
    for (std::size_t i = 0; i < n; ++i)
      if (s_[i] <= s) k = i;
    double x = s - s_[k];
    if (x < 0.0) x += L_;
    const std::size_t k1 = (k + 1) % n;
    const double h = h_[k], u = x / h, u2 = u * u, u3 = u2 * u;
    return v_[k] * (2 * u3 - 3 * u2 + 1) + m_[k] * h * (u3 - 2 * u2 + u) + v_[k1] * (-2 * u3 + 3 * u2) +
           m_[k1] * h * (u3 - u2);
  }

 private:
  std::vector<double> s_, v_, m_, h_;
  double L_;
};

}  // namespace

CentreLine CentreLine::loop(const std::vector<Point>& points, double halfWidth, std::string& error) {
  CentreLine line;
  const std::size_t n = points.size();
  if (n < 3) {
    error = "a loop needs at least three points";
    return line;
  }
  for (std::size_t k = 0; k < n; ++k)
    if (glm::length(points[(k + 1) % n].p - points[k].p) < 1.0) {
      error = "points " + std::to_string(k) + " and " + std::to_string((k + 1) % n) + " coincide";
      return line;
    }

  std::vector<Segment> segs;
  for (std::size_t k = 0; k < n; ++k)
    segs.push_back(centripetal(points[(k + n - 1) % n].p, points[k].p, points[(k + 1) % n].p, points[(k + 2) % n].p));

  // Arc length by fine chords; the table maps length back to the segment parameter.
  struct Table {
    std::vector<double> u, s;
  };
  std::vector<Table> tables(n);
  std::vector<double> segStart(n + 1, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    const int steps = std::max(64, static_cast<int>(std::ceil(glm::length(segs[k].p2 - segs[k].p1) / 0.25)));
    Table& t = tables[k];
    t.u.push_back(0.0);
    t.s.push_back(0.0);
    Vec2 prev = segs[k].p1;
    for (int i = 1; i <= steps; ++i) {
      const double u = static_cast<double>(i) / steps;
      const Vec2 q = segs[k].pos(u);
      t.u.push_back(u);
      t.s.push_back(t.s.back() + glm::length(q - prev));
      prev = q;
    }
    segStart[k + 1] = segStart[k] + t.s.back();
  }
  const double L = segStart[n];
  const int count = std::max(3, static_cast<int>(std::lround(L)));
  line.spacing_ = L / count;
  const std::vector<double> controlS(segStart.begin(), segStart.end() - 1);  // where each point lies

  std::vector<double> ys, banks;
  for (const Point& p : points) {
    ys.push_back(p.y);
    banks.push_back(p.bank);
  }
  const PeriodicMonotone height(controlS, ys, L);

  line.samples_.resize(static_cast<std::size_t>(count));
  std::size_t k = 0;
  for (int i = 0; i < count; ++i) {
    const double s = i * line.spacing_;
    while (k + 1 < n && segStart[k + 1] <= s) ++k;
    const Table& t = tables[k];
    const double local = s - segStart[k];
    const auto it = std::upper_bound(t.s.begin(), t.s.end(), local);
    const std::size_t j = std::clamp<std::size_t>(static_cast<std::size_t>(it - t.s.begin()), 1, t.s.size() - 1);
    const double f = (local - t.s[j - 1]) / std::max(1e-12, t.s[j] - t.s[j - 1]);
    const double u = t.u[j - 1] + (t.u[j] - t.u[j - 1]) * f;
    CentreSample& c = line.samples_[static_cast<std::size_t>(i)];
    c.p = segs[k].pos(u);
    const Vec2 v = segs[k].d1(u), a = segs[k].d2(u);
    c.t = glm::normalize(v);
    const double speed = glm::length(v);
    c.curvature = (v.y * a.x - v.x * a.y) / (speed * speed * speed);
    c.y = height(s);
    // Banking magnitude runs linearly between control points; its sign comes later from the bend.
    const std::size_t k1 = (k + 1) % n;
    const double segLen = segStart[k + 1] - segStart[k];
    c.bank = banks[k] + (banks[k1] - banks[k]) * (local / segLen);
    c.halfWidth = halfWidth;
  }
  // Full banking from a radius of 80 m inwards, none on a straight; the bend is read over ±15 m so the road does not
  // rock at the spline's joints.
  std::vector<double> signedBank(line.samples_.size());
  for (int i = 0; i < count; ++i) {
    const double kappa = line.smoothedCurvature(i, 15.0);
    signedBank[static_cast<std::size_t>(i)] =
        line.samples_[static_cast<std::size_t>(i)].bank * clampd(kappa * 80.0, -1.0, 1.0);
  }
  for (int i = 0; i < count; ++i)
    line.samples_[static_cast<std::size_t>(i)].bank = signedBank[static_cast<std::size_t>(i)];
  return line;
}

CentreLine CentreLine::fromSamples(std::vector<CentreSample> samples, double spacing) {
  CentreLine line;
  line.samples_ = std::move(samples);
  line.spacing_ = spacing;
  return line;
}

double CentreLine::wrapS(double s) const {
  const double L = length();
  double r = std::fmod(s, L);
  if (r < 0.0) r += L;
  return r;
}

int CentreLine::indexAt(double s) const { return wrap(static_cast<int>(std::lround(wrapS(s) / spacing_))); }

CentreSample CentreLine::at(double s) const {
  const double x = wrapS(s) / spacing_;
  const int i = static_cast<int>(std::floor(x));
  const double f = x - i;
  const CentreSample& a = (*this)[i];
  const CentreSample& b = (*this)[i + 1];
  CentreSample c;
  c.p = a.p + (b.p - a.p) * f;
  const Vec2 t = a.t + (b.t - a.t) * f;
  c.t = glm::length(t) > 1e-9 ? glm::normalize(t) : a.t;
  c.y = a.y + (b.y - a.y) * f;
  c.curvature = a.curvature + (b.curvature - a.curvature) * f;
  c.bank = a.bank + (b.bank - a.bank) * f;
  c.halfWidth = a.halfWidth + (b.halfWidth - a.halfWidth) * f;
  return c;
}

Vec3 CentreLine::surface(const CentreSample& c, double lateral) {
  const Vec2 g = c.p + rightOf(c.t) * lateral;
  return {g.x, c.y - lateral * std::tan(c.bank * kDeg), g.y};
}

Vec3 CentreLine::surface(double s, double lateral) const { return surface(at(s), lateral); }

double CentreLine::project(Vec2 p, double& lateral) const {
  int best = 0;
  double bestD = 1e300;
  for (int i = 0; i < size(); ++i) {
    const double d = glm::length(samples_[static_cast<std::size_t>(i)].p - p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  // Refine along the tangent of the nearest sample.
  const CentreSample& c = samples_[static_cast<std::size_t>(best)];
  const double along = glm::dot(p - c.p, c.t);
  const double s = wrapS(best * spacing_ + along);
  const CentreSample e = at(s);
  lateral = glm::dot(p - e.p, rightOf(e.t));
  return s;
}

double CentreLine::smoothedCurvature(int i, double window) const {
  const int w = std::max(1, static_cast<int>(std::lround(window / spacing_)));
  const Vec2 a = (*this)[i - w].t, b = (*this)[i + w].t;
  // Signed angle from a to b, positive turning right (clockwise seen from above).
  const double ang = std::atan2(a.y * b.x - a.x * b.y, glm::dot(a, b));
  return ang / (2.0 * w * spacing_);
}

}  // namespace rivora::trackcook
