#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "trackcook/GlbWriter.h"
#include "trackcook/Image.h"
#include "trackcook/MeshPart.h"

namespace rivora::vrcook {

using trackcook::GlbMaterial;
using trackcook::Image;
using trackcook::MeshPart;
using trackcook::Vec2;
using trackcook::Vec3;

/// The VR ride's art, drawn from code (the ride is one straight road, so there is nothing to define per track):
///
/// - vr/models/roadSegment: 50 m of the four-lane road along +z from the segment's origin: asphalt from x 23.5 to
///   43.5 (lanes of 5 m centred on x 26, 31, 36, 41), edge lines, dashed lane lines, the double centre line
///   between the oncoming lanes (0, 1) and the riding lanes (2, 3), guard rails on the asphalt's edges (x 23.6 and
///   43.4) and verges beyond;
/// - vr/models/car0, car1, car2: a hatchback, a van and a pickup, about 2 m wide and 4 to 5.4 m long, their origin
///   on the ground under their middle, facing +z;
/// - vr/models/coin: a gold coin 1.2 m across standing upright (its face towards ±z), centred 1 m up;
/// - vr/models/oilCan: a red oil drum 1.2 m tall standing on its origin;
/// - vr/textures/motoBack: the first-person bike (handlebars, dash and tank) seen from the saddle, on clear;
/// - vr/textures/speedLines: white streaks towards the middle, on clear, for the boost;
/// - vr/materials/*: the materials the models name (colours, the asphalt texture of the tracks).
class VRModels {
 public:
  using Json = nlohmann::ordered_json;

  struct Model {
    std::vector<MeshPart> parts;
    std::vector<GlbMaterial> materials;
  };

  /// Lane centres, x (m).
  static constexpr std::array<double, 4> laneX{26.0, 31.0, 36.0, 41.0};
  static constexpr double laneWidth = 5.0;
  static constexpr double segmentLength = 50.0;
  /// The guard rails' middles inside the asphalt's edges, m (the rails are 0.1 m thick).
  static constexpr double railInset = 0.1;

  static Model roadSegment();
  /// Car `index` 0..2.
  static Model car(int index);
  static Model coin();
  static Model oilCan();
  static Image motoBack();
  static Image speedLines();
  /// Resource path (without the extension) → material.
  static std::map<std::string, Json> materials();

  /// Every model by resource path, as glTF binaries.
  static std::map<std::string, std::vector<std::uint8_t>> models();
};

}  // namespace rivora::vrcook
