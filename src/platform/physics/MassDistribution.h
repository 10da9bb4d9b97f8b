#pragma once
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {

class Collider;

/// A body's mass spread over its solid colliders by volume: the centroid of their volumes and, about it, the sum of
/// their inertias in the body's axes (diagonal terms; products of inertia are dropped). A body with no collider has
/// a unit cube's inertia.
struct MassDistribution {
  Vector3 centroid;  ///< m, in the object's local frame (rotation only, unscaled)
  Vector3 inertia;   ///< kg·m², principal moments in the body's axes

  /// `mass` kg over `solids`, whose shapes are built, on an object at `objectPosition` turned by `objectRotation`.
  static MassDistribution of(const std::vector<Collider*>& solids, float mass, const Vector3& objectPosition,
                             const Quaternion& objectRotation);
};

}  // namespace rv
