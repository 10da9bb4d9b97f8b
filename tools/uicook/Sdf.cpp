#include "uicook/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rivora::uicook {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
}

float Sdf::circle(V2 p, V2 centre, float radius) { return glm::length(p - centre) - radius; }

float Sdf::roundBox(V2 p, V2 centre, V2 half, float radius) {
  const V2 q = glm::abs(p - centre) - (half - V2(radius));
  return glm::length(glm::max(q, V2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Sdf::capsule(V2 p, V2 a, V2 b, float width) {
  const V2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float h = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return glm::length(pa - ba * h) - 0.5f * width;
}

float Sdf::polygon(V2 p, std::span<const V2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e = v[j] - v[i], w = p - v[i];
    const V2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Sdf::ring(V2 p, V2 centre, float radius, float width) {
  return std::fabs(glm::length(p - centre) - radius) - 0.5f * width;
}

float Sdf::arc(V2 p, V2 centre, float radius, float width, float fromDeg, float toDeg) {
  const V2 d = p - centre;
  float a = std::atan2(-d.y, d.x) / kDeg;  // screen angle, y up
  float span = toDeg - fromDeg;
  while (span < 0.f) span += 360.f;
  float rel = a - fromDeg;
  while (rel < 0.f) rel += 360.f;
  while (rel >= 360.f) rel -= 360.f;
  if (rel <= span) return ring(p, centre, radius, width);
  const float ends = std::min(glm::length(p - onCircle(centre, radius, fromDeg)),
                              glm::length(p - onCircle(centre, radius, toDeg)));
  return ends - 0.5f * width;
}

float Sdf::ellipse(V2 p, V2 centre, V2 half) {
  const V2 q = (p - centre) / half;
  const float k = glm::length(q);
  if (k <= 0.f) return -std::min(half.x, half.y);
  // The radial distance scaled by the gradient: close enough near the edge, which is all coverage needs.
  const V2 grad = q / (half * k);
  return (k - 1.f) / glm::length(grad);
}

float Sdf::cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

float Sdf::soft(float d, float blur) {
  const float t = std::clamp(0.5f - d / std::max(blur, 1e-3f), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

V2 Sdf::onCircle(V2 centre, float radius, float deg) {
  return {centre.x + radius * std::cos(deg * kDeg), centre.y - radius * std::sin(deg * kDeg)};
}

}  // namespace rivora::uicook
