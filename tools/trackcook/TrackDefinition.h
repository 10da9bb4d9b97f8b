#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::trackcook {

/// One control point of a centre line, in the definition's local frame (metres): x to the right of the start
/// straight, z along it; `y` is the road height in world units; `bank` the most the road may lean in a corner at
/// this point, in degrees (the sign follows the corner, so the outside is always the high side).
struct ControlPoint {
  double x = 0.0, z = 0.0, y = 0.0, bank = 0.0;
};

/// What the designer asks of the track; the cooker measures the built track and refuses one that misses.
struct TrackTargets {
  double lapLength = 0.0;  ///< metres (drag: start line to finish line)
  int corners = 0;
  double tightestRadius = 0.0;  ///< metres, along the centre line
  double elevationRange = 0.0;  ///< metres
  double width = 0.0;           ///< metres of asphalt
};

/// A driving route over the model: the lanes, minimap and (on a road network) the branch that closes the loop.
struct RouteDefinition {
  std::string wayPointName;   ///< prefix of the waypoint files ("WayPoints" gives MWayPoints, LWayPoints, RWayPoints)
  std::string miniMap;        ///< resource name under "miniMap_indo/"
  std::string extraCollider;  ///< network routes: the collider set that shuts the other branch ("arrow1Surabaya")
  std::vector<ControlPoint> branch;     ///< network routes: the points after the common section, back to its start
  std::optional<TrackTargets> targets;  ///< network routes: what this route's lap must measure
};

/// The start grid: either six absolute slots (the catalogue's own values) or the standard staggered pattern around
/// the centre-line point nearest `at`.
struct GridDefinition {
  std::optional<std::array<Vec3, 6>> slots;  ///< world positions, load index 0..5
  double yaw = 0.0;                          ///< world heading of every slot, degrees (absolute slots only)
  Vec2 at{0.0, 0.0};                         ///< local frame (pattern only)
  bool mirror = false;                       ///< slot 0 on the right instead of the left
};

/// The shared layout of the drag strips: a straight strip from a start line with the six slots abreast, run-off past
/// the finish, a turn, a return road beside the strip and a turn back behind the start line.
struct DragPlan {
  std::array<Vec3, 6> slots{};  ///< world positions of the six slots, on one line across the strip
  double yaw = 90.0;            ///< direction of the run, degrees
  double stripLength = 1000.0;  ///< start line to finish line
  double runUp = 80.0;          ///< straight road behind the start line before the turn
  double runOff = 300.0;        ///< straight road past the finish line before the turn
  double stripWidth = 46.0;
  double returnWidth = 16.0;
  double returnOffset = 120.0;  ///< centre of the strip to centre of the return road
  bool returnOnLeft = true;
};

struct RunOffDefinition {
  double width = 6.0;                  ///< beyond the edge strip, on straights
  double corner = 8.0;                 ///< extra width on the outside of corners
  std::string surface = "Grass";       ///< tag of the run-off: "Grass" or "Sand"
  std::string cornerSurface = "Sand";  ///< tag of the gravel traps on the outside of corners
};

struct WaterDefinition {
  double level = 0.0;
  Vec2 shoreA{}, shoreB{};     ///< local frame; the sea lies on the right of A → B
  std::string sea = "SeaAGT";  ///< `SeaMaterial.currentSea`: "WaterAGT", "SeaAGT" or "SeaMala"
};

struct SceneryDefinition {
  std::string style = "plain";  ///< "plain", "hills", "coast", "highland", "city", "forest", "desert", "stadium"
  int trees = 120;
  int buildings = 0;     ///< blocks along the outside of the barriers
  bool stands = true;    ///< grandstands along the start straight
  bool stadium = false;  ///< a stadium bowl in the infield
  bool boards = true;    ///< advertising hoardings behind the barriers along the straights
};

/// A track model's definition, read from content/tracks/<name>.json.
struct TrackDefinition {
  /// How far (m) any point of a definition may lie from its frame's origin, and the frame from the world's: the
  /// largest real track spans under 5 km, while the cooker's lines, grids and meshes grow with the extent (one point
  /// 3.9e8 m out once took 22 GB), so anything further is refused as a mistake.
  static constexpr double kMaxExtent = 10000.0;

  std::string name;
  std::string description;
  std::string kind;  ///< "circuit", "network" or "drag"
  std::filesystem::path file;

  Vec2 frameOrigin{0.0, 0.0};
  double frameYaw = 0.0;
  double width = 12.0;
  std::vector<ControlPoint> centreLine;  ///< circuit: the closed loop; network: the common section
  std::vector<RouteDefinition> routes;
  GridDefinition grid;
  std::optional<DragPlan> drag;
  RunOffDefinition runOff;
  double barrierHeight = 1.2;
  std::string barrierStyle = "armco";  ///< "armco", "wall" or "tyres"
  /// The paint on the asphalt besides the edge lines: "circuit" (grid boxes), "street" (grid boxes and dashed lane
  /// lines) or "drag" (solid lines between the six lanes). Drag strips default to "drag", the rest
  /// to "circuit".
  std::string markings = "circuit";
  std::optional<WaterDefinition> water;
  SceneryDefinition scenery;
  TrackTargets targets;                ///< circuits and drag strips; a network keeps them per route
  std::optional<double> tempTerminal;  ///< lap fraction of the short finish of the first career race

  bool isDrag() const { return kind == "drag"; }
  bool isNetwork() const { return kind == "network"; }
  /// Local frame → world ground plane.
  Vec2 toWorld(double x, double z) const;

  /// Reads a definition; shared plans ("plan": "DragStrip") come from `sharedDir`. Errors name the file and the
  /// JSON pointer and are appended to `errors`; the result is empty when any was found.
  static std::optional<TrackDefinition> load(const std::filesystem::path& file, const std::filesystem::path& sharedDir,
                                             std::vector<std::string>& errors);
  /// Every content/tracks/*.json, sorted by file name.
  static std::vector<TrackDefinition> loadAll(const std::filesystem::path& dir, std::vector<std::string>& errors);
};

}  // namespace rivora::trackcook
