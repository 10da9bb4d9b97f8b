#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "trackcook/TrackDefinition.h"
#include "trackcook/TrackLayout.h"

namespace rivora::trackcook {

/// Every track definition laid out, with what the checks found and the waypoint files' text.
struct LaidOutTracks {
  std::vector<TrackDefinition> definitions;  ///< not to be resized: each layout points at its definition
  std::vector<TrackLayout> layouts;
  std::vector<std::string> errors;
  std::map<std::string, std::string> wayPoints;  ///< resource name ("MWayPoints") → file text
};

/// Where the race scene puts a route's track, bikes and minimap: the catalogue's placement columns, in metres and
/// Euler degrees, rounded to the centimetre as the sidecar writes them.
struct TrackPlacement {
  std::string model;         ///< the track model ("Palu")
  std::string wayPointName;  ///< the route's lanes ("WayPoints")
  Vec3 pos, angle;
  Vec3 mapPos, mapAngle, uiCameraPos, uiCameraAngle;
  std::array<Vec3, 6> motoPos{}, motoAngle{};
};

struct TrackSummary {
  std::string name;
  std::vector<const RouteLayout*> routes;
  int renderTriangles = 0;
  int collisionTriangles = 0;
};

struct CookResult {
  std::vector<std::string> errors;
  std::vector<TrackSummary> tracks;
  LaidOutTracks laid;
  bool ok() const { return errors.empty(); }
};

/// Cooks the track definitions (content/tracks/*.json) into the cooked content folder:
///
/// - track_indo/<Name>.glb (render model), <Name>_water.glb, <Name>_arrows.glb, and the colliders
///   <Name>_colRoad.glb, _colSand.glb, _colGrass.glb, _colBarrier.glb; a road network's extra collider sets
///   <Set>.glb, <Set>_arrows.glb, <Set>_col.glb; shared props under track_indo/props/ and textures under
///   track_indo/textures/; the prefabs <Name>.prefab.json and <Set>.prefab.json with their materials under
///   track_indo/materials/ (see TrackPrefab);
/// - miniMap_indo/<map>.glb and <map>.prefab.json, skyBox/sky_1.png … skybox.png;
/// - AIWayPoints/<file>.txt, the lanes (also committed under content/AIWayPoints/);
/// - tracks/<Name>.json, the sidecar that places everything a prefab needs (triggers, checkpoints, zones, grid,
///   reference points, trees) and records the measurements; plans/<Name>.png, the plan for checking by eye.
///
/// The same definitions always give the same bytes.
class TrackCooker {
 public:
  static constexpr int collisionBudget = 60000;
  static constexpr int renderBudget = 250000;
  /// Two circuits closer than this (ShapeSignature::distance) are the same shape; a circle and a square lie 0.12
  /// apart.
  static constexpr double minShapeDistance = 0.12;

  /// Reads and lays out every definition in `definitions`, checks targets, lanes and shapes, and formats the
  /// lanes. Writes nothing.
  static LaidOutTracks layOut(const std::filesystem::path& definitions);
  /// Writes laid-out tracks into `out`; with `only` given, just those tracks' models, sidecars, prefabs and plans
  /// with the props, textures and every lane, but no skies. The result's `laid` stays empty.
  static CookResult write(const LaidOutTracks& laid, const std::filesystem::path& out,
                          const std::vector<std::string>& only = {});
  /// The placement of every route of a laid-out track, in route order.
  static std::vector<TrackPlacement> placements(const TrackLayout& layout);
  /// layOut, then write everything.
  static CookResult cook(const std::filesystem::path& definitions, const std::filesystem::path& out);
};

}  // namespace rivora::trackcook
