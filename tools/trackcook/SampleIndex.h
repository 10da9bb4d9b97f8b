#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::trackcook {

/// A uniform grid over ground-plane points for "what lies near here" questions. Queries visit cells in a fixed order
/// and items in insertion order, so results never depend on hashing or addresses. The grid is laid out on the first
/// query after points were added. Points spread wider than kMaxCells cells of the asked-for size get larger cells
/// instead (more candidates per query, the same answers), so no spread of points can overflow the grid's size.
class SampleIndex {
 public:
  /// About 48 MB of empty cells; a real track (under 5 km across, 8 m cells) needs a fifth of it.
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 21;

  struct Item {
    Vec2 p;
    int group = 0;  ///< which line the point belongs to (route)
    int index = 0;  ///< its sample number
  };

  explicit SampleIndex(double cell = 16.0) : asked_(cell), cell_(cell) {}

  void add(Vec2 p, int group, int index) {
    items_.push_back({p, group, index});
    built_ = false;
  }

  /// Calls f(item) for every item within `radius` of p (and some a little beyond; callers test the distance).
  template <typename F>
  void near(Vec2 p, double radius, F&& f) const {
    build();
    if (items_.empty()) return;
    // In 64 bits and clamped to the grid: a query far outside it (or with a huge radius) visits no cell twice and
    // computes no index that overflows.
    const std::int64_t r = static_cast<std::int64_t>(std::min(std::ceil(radius / cell_), 4.0 * kMaxCells));
    const std::int64_t cx = cellX(p.x), cz = cellZ(p.y);
    for (std::int64_t z = std::max<std::int64_t>(0, cz - r); z <= std::min<std::int64_t>(h_ - 1, cz + r); ++z)
      for (std::int64_t x = std::max<std::int64_t>(0, cx - r); x <= std::min<std::int64_t>(w_ - 1, cx + r); ++x)
        for (int i : cells_[static_cast<std::size_t>(z * w_ + x)]) f(items_[static_cast<std::size_t>(i)]);
  }

  /// The nearest item of `group` to p within `radius`; its distance in `dist`, nullptr when none.
  const Item* nearest(Vec2 p, int group, double radius, double& dist) const {
    const Item* best = nullptr;
    dist = radius;
    near(p, radius, [&](const Item& it) {
      if (it.group != group) return;
      const double d = glm::length(it.p - p);
      if (d < dist || (d == dist && best && it.index < best->index)) {
        dist = d;
        best = &it;
      }
    });
    return best;
  }

 private:
  // Clamped before the conversion, which is undefined for a value no integer holds.
  static std::int64_t toCell(double c) {
    return static_cast<std::int64_t>(std::clamp(std::floor(c), -4.0 * kMaxCells, 4.0 * kMaxCells));
  }
  std::int64_t cellX(double x) const { return toCell((x - x0_) / cell_); }
  std::int64_t cellZ(double z) const { return toCell((z - z0_) / cell_); }

  void build() const {
    if (built_) return;
    built_ = true;
    cells_.clear();
    if (items_.empty()) return;
    double x1 = items_[0].p.x, z1 = items_[0].p.y;
    x0_ = x1;
    z0_ = z1;
    for (const Item& it : items_) {
      x0_ = std::min(x0_, it.p.x);
      z0_ = std::min(z0_, it.p.y);
      x1 = std::max(x1, it.p.x);
      z1 = std::max(z1, it.p.y);
    }
    cell_ = asked_;
    const double spread = std::max({x1 - x0_, z1 - z0_, 0.0});
    const double side = std::sqrt(static_cast<double>(kMaxCells));  // cells along the wider axis, at most
    if (spread / cell_ + 1.0 > side) cell_ = spread / (side - 1.0);
    w_ = cellX(x1) + 1;
    h_ = cellZ(z1) + 1;
    cells_.assign(static_cast<std::size_t>(w_ * h_), {});
    for (std::size_t i = 0; i < items_.size(); ++i)
      cells_[static_cast<std::size_t>(cellZ(items_[i].p.y) * w_ + cellX(items_[i].p.x))].push_back(static_cast<int>(i));
  }

  double asked_;
  mutable double cell_;
  std::vector<Item> items_;
  mutable bool built_ = false;
  mutable double x0_ = 0.0, z0_ = 0.0;
  mutable std::int64_t w_ = 0, h_ = 0;
  mutable std::vector<std::vector<int>> cells_;
};

}  // namespace rivora::trackcook
