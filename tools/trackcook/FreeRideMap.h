#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "trackcook/MeshPart.h"
#include "trackcook/RoadNetwork.h"

namespace rivora::trackcook {

/// The open map of free ride, cooked from a short definition (content/freeride/<Name>.json): the road network with
/// its bridges, pier and roundabouts, the ground, river and sea, the town's buildings and trees, a ramp, and the
/// placements the free-ride scene plays with (spawn points, coin lines, diamonds, coin racks with their zones,
/// scenery groups with theirs, the autopilot's test route, the traffic and its lane graph).
///
/// FreeRideMapWriter writes it under the cooked folder:
/// - freeride/<Name>.glb (render model), <Name>_colRoad/_colGrass/_colSand/_colWalls.glb, <Name>_water.glb,
///   <Name>_<group>.glb and _<group>_col.glb per scenery group;
/// - freeride/<Name>.prefab.json, the map; freeride/TrafficCar<k>.prefab.json, the traffic's vehicles;
///   freeride/props/*.glb (coin, diamond, vehicles); freeride/materials/*.mat.json;
/// - freeride/<Name>_roads.txt, the traffic's lane graph, and freeride/<Name>.json, what was placed and measured.
///
/// The same definition always gives the same bytes. The textures are the track cook's (track_indo/textures).
class FreeRideMap {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr int renderBudget = 250000;
  static constexpr int collisionBudget = 60000;
  static constexpr double bedLevel = -3.0;  ///< m: the river and sea floor
  /// A zone's leave triggers: four walls this far outside it (m) and this thick (m), met only on the way out.
  static constexpr double zoneFrameGap = 8.0, zoneFrameThickness = 4.0;

  struct Placed {
    std::string name;
    Vec3 position;
    double yaw = 0.0;
    int value = 0;
  };
  struct Zone {
    std::string name;
    Vec2 min, max;
  };

  std::string name, description;
  Vec2 boundsMin, boundsMax;
  RoadNetwork roads;
  MeshPart roadSurface{"road", "road"}, pads{"pads", "road"}, skirts{"skirts", "wall"}, terrain{"ground", "terrain"},
      sand{"beach", "sand"}, banks{"banks", "sand"}, buildings{"buildings", "building"}, rails{"rails", "armco"},
      island{"islands", "grass"}, ramps{"ramps", "kerb"}, marking{"marking", "marking"};
  MeshPart water{"water", "water"};
  MeshPart colRoad{"colRoad", "road"}, colGrass{"colGrass", "grass"}, colSand{"colSand", "sand"},
      colWalls{"colWalls", "wall"};
  struct Group {
    Zone zone;
    MeshPart render{"scenery", "building"}, collider{"collider", "wall"};
  };
  std::vector<Group> groups;
  struct Rack {
    Zone zone;
    std::vector<Placed> coins;
  };
  std::vector<Rack> racks;
  struct Water {
    Zone zone;
    double level = 0.0;
    std::string sea;
  };
  std::vector<Water> waters;
  std::vector<Placed> spawns, coins, diamonds;
  std::vector<Vec3> testRoute;
  std::vector<Vec3> trees;  ///< x, ground y, z; heights in treeHeights
  std::vector<double> treeHeights;
  int carCount = 0;

  /// Reads and builds the map; false with `errors` filled when the definition is wrong.
  static bool build(const nlohmann::json& definition, FreeRideMap& out, std::vector<std::string>& errors);
  /// Reads the definition file, builds and writes everything into `out`.
  static bool cook(const std::filesystem::path& definition, const std::filesystem::path& out,
                   std::vector<std::string>& errors);

  int renderTriangles() const;
  int collisionTriangles() const;
  /// Ground height (the top of what the bike stands on away from the roads) at a point.
  double groundHeight(Vec2 p) const;
  bool inWater(Vec2 p) const;
  /// Distance from a point to the nearest road's centre line.
  double roadDistance(Vec2 p) const;
};

}  // namespace rivora::trackcook
