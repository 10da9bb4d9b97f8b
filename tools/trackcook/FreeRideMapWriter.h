#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "trackcook/FreeRideMap.h"

namespace rivora::trackcook {

/// Writes a built free-ride map into the cooked folder: its models and colliders, its prefab (the map with every
/// placement as the game's components and trigger names expect them), the vehicles' prefabs and models, the
/// pick-ups' models, the materials, the lane graph text and a sidecar of what was placed (see FreeRideMap).
class FreeRideMapWriter {
 public:
  using Json = FreeRideMap::Json;

  /// The map's prefab, as written.
  static Json prefab(const FreeRideMap& map);
  static bool write(const FreeRideMap& map, const std::filesystem::path& out, std::vector<std::string>& errors);
};

}  // namespace rivora::trackcook
