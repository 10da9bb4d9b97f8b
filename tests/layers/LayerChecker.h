#pragma once
// Holds a source tree to its layer order: every include points down, to its own folder or to platform/.
#include <filesystem>
#include <vector>

#include "LayerOrder.h"
#include "LayerViolation.h"

namespace rivora::layers {

/// Reads every file under a source tree for its quoted includes and judges each against a `LayerOrder`.
///
/// The tree's top folders are its folders; the files directly in the tree (the module and `main`) sit above every
/// layer and are not judged, but a folder that includes one of them points up. An include is looked for beside the
/// including file first, then from the tree's root, as the compiler does; one found in neither (a generated or a
/// system header in quotes) counts only when its first folder is a folder of the tree or of the order.
class LayerChecker {
 public:
  /// Every violation under `srcRoot`: the folders with no layer, then the includes by file and line.
  static std::vector<LayerViolation> check(const std::filesystem::path& srcRoot, const LayerOrder& order);
};

}  // namespace rivora::layers
