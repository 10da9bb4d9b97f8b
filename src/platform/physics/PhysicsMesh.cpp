#include "platform/physics/PhysicsMesh.h"

#include <cmath>
#include <sstream>

namespace rv {

std::string PhysicsMesh::problem() const {
  std::ostringstream s;
  if (indices.empty()) return "it has no triangles";
  if (indices.size() % 3 != 0) {
    s << indices.size() << " indices is not a whole number of triangles";
    return s.str();
  }
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= positions.size()) {
      s << "index " << i << " is " << indices[i] << ", beyond its " << positions.size() << " positions";
      return s.str();
    }
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3& p = positions[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      s << "position " << i << " is not a finite number";
      return s.str();
    }
  }
  return {};
}

}  // namespace rv
