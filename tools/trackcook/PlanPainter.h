#pragma once
#include "trackcook/Image.h"
#include "trackcook/TrackLayout.h"
#include "trackcook/TrackScenery.h"

namespace rivora::trackcook {

/// Draws a track from above, north up, for checking by eye: terrain, water, run-off (sand or grass), kerbs, road,
/// barriers, trees and buildings, the lanes with their waypoints, the trigger volumes, checkpoints, boost and braking
/// zones, the start grid with slot numbers and the minimap reference points.
class PlanPainter {
 public:
  static Image paint(const TrackLayout& layout, const TrackScenery& scenery, int maxSize = 1600);
  /// A close-up of the square of half-size `radius` metres around `centre`.
  static Image paint(const TrackLayout& layout, const TrackScenery& scenery, int maxSize, Vec2 centre, double radius);
};

}  // namespace rivora::trackcook
