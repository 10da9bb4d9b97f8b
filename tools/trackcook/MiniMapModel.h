#pragma once
#include <string>

#include "trackcook/MeshPart.h"
#include "trackcook/TrackLayout.h"

namespace rivora::trackcook {

/// A route's minimap: a flat ribbon along the centre line, a uniformly scaled, unrotated copy of the track.
///
/// Map coordinates: local = scale × (world − centre) + anchor, flat at y = 0. Every map fits a square of `size`
/// metres, and with the catalogue's minimap placement (-2.16, 0, -1.5) its middle lands at (0, 0, 1.134), where the
/// interface camera at (0, 0.5, 2) looking down 30° towards −z centres its view.
struct MiniMapModel {
  static constexpr double size = 0.6;
  static constexpr Vec3 anchor{2.16, 0.0, 2.634};
  static constexpr Vec3 placement{-2.16, 0.0, -1.5};
  static constexpr Vec3 cameraPos{0.0, 0.5, 2.0};
  static constexpr Vec3 cameraAngle{30.0, 180.0, 0.0};

  std::string name;
  MeshPart ribbon{"map", "map"}, start{"start", "mapStart"};
  double scale = 1.0;
  Vec2 centre;  ///< world ground point that maps to the anchor
  Vec3 miniMapPoint1, miniMapPoint2;
  Vec3 boundsMin, boundsMax;

  Vec3 toMap(const Vec3& world) const;
  static MiniMapModel build(const TrackLayout& layout, int route);
};

}  // namespace rivora::trackcook
