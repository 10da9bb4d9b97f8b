#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "trackcook/Image.h"

namespace rivora::bikecook {

using trackcook::Image;

/// What the race draws around the bikes, shared by every bike, by resource path:
///
/// - moto/textures/dustPuff: a soft white puff (alpha falls off from the middle) for the dust effects;
/// - moto/textures/skidmark: the tyre mark, white with its tread in the alpha (u across the strip, v along it);
/// - moto/textures/shadowBlob: the blob shadow, black fading to clear at the rim;
/// - moto/models/shadowBlob: the blob's quad, 1 m × 2.2 m in its node's x and y, facing its −z (up under the
///   shadow's downward look);
/// - moto/materials/wheelDust and moto/effects/wheelParticle: each wheel's dust and smoke effect;
/// - gameResources/Effect_Speed with moto/models/speedLines, moto/materials/speedLines and moto/textures/speedLines:
///   free ride's speed lines in front of the camera.
class EffectAssets {
 public:
  using Json = nlohmann::ordered_json;

  static std::map<std::string, Image> textures();
  /// The blob quad as a glTF binary.
  static std::vector<std::uint8_t> shadowQuad();
  /// The speed lines' quad, 1 m square in its node's x and y, facing its −z (towards the camera behind it), as a
  /// glTF binary.
  static std::vector<std::uint8_t> speedLinesQuad();
  static constexpr const char* speedLinesMeshPath = "moto/models/speedLines";
  static constexpr const char* speedEffectPath = "gameResources/Effect_Speed";
  /// Prefabs and materials: resource path (without the extension) → content.
  static std::map<std::string, Json> prefabs();
  static std::map<std::string, Json> materials();
};

}  // namespace rivora::bikecook
