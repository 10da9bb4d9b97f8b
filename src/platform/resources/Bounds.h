#pragma once
#include <algorithm>

#include "platform/core/Vector3.h"

namespace rv {

/// An axis-aligned box by its corners, in metres. A default box is empty (min above max) until a point is added.
struct Bounds {
  Vector3 min{1.f, 1.f, 1.f};
  Vector3 max{-1.f, -1.f, -1.f};

  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vector3 center() const { return empty() ? Vector3{} : (min + max) * 0.5f; }
  Vector3 size() const { return empty() ? Vector3{} : max - min; }
  Vector3 extents() const { return size() * 0.5f; }
  void encapsulate(const Vector3& p) {
    if (empty()) {
      min = max = p;
      return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool contains(const Vector3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

}  // namespace rv
