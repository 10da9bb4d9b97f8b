#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace rv {

/// Triangles for a mesh collider: positions in the collider object's local space (m, scaled by the object's scale)
/// and three indices per triangle. Meshes are shared between colliders (copies of a prefab use one), so a mesh is
/// not changed once a collider holds it.
struct PhysicsMesh {
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> indices;

  std::size_t triangleCount() const { return indices.size() / 3; }
  /// "" when the mesh is usable, otherwise what is wrong with it (for the caller's error message).
  std::string problem() const;
};

}  // namespace rv
