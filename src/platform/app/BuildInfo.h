#pragma once

namespace rv {

/// Facts fixed when the build was configured.
struct BuildInfo {
  static const char* version();
  /// The `content/` folder of the source tree the binary was built from (replaced by `--content DIR`).
  static const char* sourceContentDir();
  /// The build's folder of cooked content (meshes, textures, clips made by the content tools).
  static const char* cookedContentDir();
};

}  // namespace rv
