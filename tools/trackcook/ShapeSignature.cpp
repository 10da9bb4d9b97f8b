#include "trackcook/ShapeSignature.h"

#include <algorithm>
#include <cmath>

namespace rivora::trackcook {

ShapeSignature ShapeSignature::of(const CentreLine& line) {
  std::vector<Vec2> loop;
  for (const CentreSample& c : line.samples()) loop.push_back(c.p);
  return of(loop);
}

ShapeSignature ShapeSignature::of(const std::vector<Vec2>& loop) {
  ShapeSignature s;
  const std::size_t n = loop.size();
  std::vector<double> cum{0.0};
  for (std::size_t i = 0; i < n; ++i) cum.push_back(cum.back() + glm::length(loop[(i + 1) % n] - loop[i]));
  const double L = cum.back();
  std::size_t j = 0;
  for (int k = 0; k < points; ++k) {
    const double target = L * k / points;
    while (j + 1 < cum.size() && cum[j + 1] < target) ++j;
    const double f = (target - cum[j]) / std::max(1e-12, cum[j + 1] - cum[j]);
    const Vec2 p = loop[j] + (loop[(j + 1) % n] - loop[j]) * f;
    s.z_.emplace_back(p.x, p.y);
  }
  std::complex<double> mean{};
  for (const auto& z : s.z_) mean += z;
  mean /= static_cast<double>(points);
  double ms = 0.0;
  for (auto& z : s.z_) {
    z -= mean;
    ms += std::norm(z);
  }
  const double scale = std::sqrt(ms / points);
  for (auto& z : s.z_) z /= scale;
  return s;
}

double ShapeSignature::distance(const ShapeSignature& a, const ShapeSignature& b) {
  double best = 0.0;
  for (int variant = 0; variant < 4; ++variant) {
    std::vector<std::complex<double>> w = b.z_;
    if (variant & 1) std::reverse(w.begin(), w.end());
    if (variant & 2)
      for (auto& z : w) z = std::conj(z);
    for (int shift = 0; shift < points; ++shift) {
      std::complex<double> c{};
      for (int k = 0; k < points; ++k)
        c += a.z_[static_cast<std::size_t>(k)] * std::conj(w[static_cast<std::size_t>((k + shift) % points)]);
      best = std::max(best, std::abs(c) / points);
    }
  }
  return std::sqrt(std::max(0.0, 1.0 - best * best));
}

}  // namespace rivora::trackcook
