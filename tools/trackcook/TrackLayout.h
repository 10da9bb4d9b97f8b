#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "trackcook/CentreLine.h"
#include "trackcook/TrackDefinition.h"

namespace rivora::trackcook {

/// A box volume standing on the road: `size` is across (x), up (y) and along (z) the direction of travel.
struct TrackBox {
  std::string name;
  Vec3 centre;
  double yaw = 0.0;  ///< degrees, the box's z along the travel direction
  Vec3 size;
  double s = 0.0;            ///< arc length along the route it was placed on
  double lapFraction = 0.0;  ///< of that route's lap, measured from the finish line
};

/// A chevron board: faces `yaw` (its normal), chevrons run towards `direction` (+1 right, −1 left as the rider sees).
struct ArrowSign {
  Vec3 centre;
  double yaw = 0.0;
  double width = 2.4, height = 0.9;
  int direction = 1;
};

/// Per sample and side of the road: what lies beyond the edge strip.
struct SideProfile {
  double runOff = 0.0;  ///< metres of run-off before the barrier
  bool sand = false;    ///< run-off tagged "Sand" (else "Grass")
  bool kerb = false;    ///< the edge strip is a kerb (else a plain shoulder)
  bool open = false;    ///< no run-off and no barrier: another road joins here
};

struct Corner {
  double sStart = 0.0, sEnd = 0.0, sApex = 0.0;
  double minRadius = 0.0;
  double angle = 0.0;  ///< degrees turned, positive to the right
};

struct RouteMeasures {
  double lapLength = 0.0;   ///< circuits: the loop; drag: start line to finish line
  double loopLength = 0.0;  ///< the whole loop the lanes follow
  int corners = 0;
  double tightestRadius = 0.0;
  double elevationMin = 0.0, elevationMax = 0.0;
  double width = 0.0;
};

struct Lane {
  std::string file;  ///< waypoint resource name, e.g. "MWayPoints"
  std::vector<Vec3> points;
};

/// One drivable loop over the model: its centre line, cross-section, lanes and measurements.
struct RouteLayout {
  std::string wayPointName, miniMap, extraCollider;
  CentreLine line;
  std::vector<SideProfile> left, right;
  std::vector<std::uint8_t> covered;            ///< the road here is built by an earlier route (shared section)
  std::vector<double> yOffset;                  ///< geometry only: a branch sinks a little under the road it leaves
  std::vector<std::vector<double>> laneOffset;  ///< per lane, per sample: metres right of the centre line
  std::vector<Corner> corners;
  std::vector<std::pair<double, double>> straights;  ///< arc-length spans
  std::vector<Lane> lanes;
  RouteMeasures measured;
  TrackTargets targets;
  double sLine = 0.0;    ///< the finish line (the start line on a drag strip)
  double sFinish = 0.0;  ///< where the race ends: the line on a circuit, the far end of a drag strip
  double sGridFront = 0.0, sGridBack = 0.0;
};

/// The extra collider set of a road-network route: walls across the other branch and arrows that show the way.
struct Closure {
  std::string name;  ///< resource name, e.g. "arrow1Surabaya"
  int route = 0;     ///< the route it leaves open
  std::vector<TrackBox> walls;
  std::vector<ArrowSign> arrows;
};

/// Everything placed on a track model, worked out from its definition: the routes, grid, trigger volumes,
/// checkpoints, braking and boost zones, signs and minimap reference points. Geometry is built from this.
struct TrackLayout {
  static constexpr double edgeWidth = 1.0;  ///< kerb or shoulder strip beside the asphalt
  static constexpr double barrierThickness = 0.5;
  static constexpr double maxGrade = 0.12;

  const TrackDefinition* def = nullptr;
  std::vector<RouteLayout> routes;
  std::array<Vec3, 6> slots{};
  double slotYaw = 0.0;             ///< degrees in [0, 360)
  std::vector<TrackBox> triggers;   ///< lap lines and zones, by their object names
  std::vector<TrackBox> timeFlags;  ///< four checkpoints in lap order, the last at the finish
  std::vector<ArrowSign> arrows;    ///< chevrons on the outside of the tight bends
  std::vector<Closure> closures;
  Vec3 mapPoint1, mapPoint2;

  /// Lays the track out; problems (a definition that misses its targets, a bend too tight for the road, a grid off
  /// the road, ...) are appended to `errors` naming the track, and the result is empty.
  static std::optional<TrackLayout> build(const TrackDefinition& def, std::vector<std::string>& errors);

  /// Compares every route's measurements with its targets and the allowed ranges (laps of 2 to 5 km, drag strips
  /// of 800 to 1600 m); misses are appended to `errors`.
  bool checkTargets(std::vector<std::string>& errors) const;

  /// The lane files' text: the count line, then "x,y,z" per point with centimetres, LF line ends.
  static std::string wayPointText(const Lane& lane);
};

}  // namespace rivora::trackcook
