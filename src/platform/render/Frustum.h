#pragma once
#include <array>

#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"
#include "platform/resources/Bounds.h"

namespace rv {

/// The six planes of a view volume, taken from a view-projection matrix; each plane keeps the inside positive.
struct Frustum {
  struct Plane {
    Vector3 normal;
    float distance = 0.f;  ///< inside when dot(normal, p) + distance ≥ 0
  };
  std::array<Plane, 6> planes{};

  static Frustum fromViewProjection(const Matrix4x4& viewProjection);
  /// False only when the box lies wholly outside one plane (a box near a corner may pass while outside).
  bool intersects(const Bounds& box) const;
  bool contains(const Vector3& point) const;
};

/// The box that holds `local` moved by `model` (the eight corners, transformed).
Bounds transformBounds(const Bounds& local, const Matrix4x4& model);

/// Distance in metres from `point` to the nearest point of `box` (0 inside).
float distanceToBounds(const Vector3& point, const Bounds& box);

}  // namespace rv
