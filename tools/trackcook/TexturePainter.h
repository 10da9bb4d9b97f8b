#pragma once
#include <string>
#include <utility>
#include <vector>

#include "trackcook/Image.h"

namespace rivora::trackcook {

/// Paints the textures the cooked tracks use: the four skies and the surface, scenery and sign textures. Every
/// picture comes from fixed noise, so the same name always gives the same pixels.
class TexturePainter {
 public:
  /// "sky_1" (clear day), "sky_2" (sunset), "sky_3" (hazy city noon), "skybox" (overcast dusk): 1024 × 512, the
  /// horizon across the middle, wrapping left to right.
  static Image sky(const std::string& name);
  /// The track textures by resource name under "track_indo/textures/" (see `textureNames`).
  static Image texture(const std::string& name);
  static const std::vector<std::string>& skyNames();
  static const std::vector<std::string>& textureNames();
};

}  // namespace rivora::trackcook
