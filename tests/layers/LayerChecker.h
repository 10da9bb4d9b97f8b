#pragma once
// Holds a source tree to its layer order: every include points down, to its own folder or to platform/.
#include <filesystem>
#include <string>
#include <vector>

#include "LayerOrder.h"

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

/// Reads every file under a source tree for its quoted includes and judges each against a `LayerOrder`.
///
/// The tree's top folders are its folders; the files directly in the tree (the module and `main`) sit above every
/// layer and are not judged, but a folder that includes one of them points up. An include is looked for beside the
/// including file first, then from the tree's root, as the compiler does; one found in neither (a generated or a
/// system header in quotes) counts only when its first folder is a folder of the tree or of the order.
class LayerChecker {
 public:
  /// Every violation under `srcRoot`, by file and line.
  static std::vector<LayerViolation> check(const std::filesystem::path& srcRoot, const LayerOrder& order);
};

}  // namespace rivora::layers
