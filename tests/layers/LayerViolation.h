#pragma once
// One include that breaks the layer order, as the layer checker reports it.
#include <string>

namespace rivora::layers {

/// One break of the order: an include that points up or sideways, or a folder the order does not name.
struct LayerViolation {
  std::string file;  ///< from the tree's parent: "src/race/MotoManager.h"; the folder itself for one with no layer
  int line = 0;      ///< 1-based; 0 for a folder with no layer
  std::string message;

  /// "src/bike/BikeControl.cpp:12: bike includes race (layer 6 above layer 4)"
  std::string describe() const;
  bool operator==(const LayerViolation&) const = default;
};

}  // namespace rivora::layers
