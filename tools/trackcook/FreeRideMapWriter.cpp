#include "trackcook/FreeRideMapWriter.h"

#include <cmath>
#include <fstream>
#include <set>

#include "cook/CookOutput.h"
#include "trackcook/GlbWriter.h"
#include "trackcook/TrackGeometry.h"

namespace rivora::trackcook {

namespace fs = std::filesystem;
using cook::CookOutput;
using Json = FreeRideMap::Json;

namespace {

constexpr double kZoneHeight = 24.0;  // m: the zones' triggers reach from 2 m under the ground to 22 m over it

double cm(double v) {
  const double r = std::round(v * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;
}
Json jsonVec(const Vec3& v) { return Json::array({cm(v.x), cm(v.y), cm(v.z)}); }
Json yawEuler(double yaw) {
  double y = std::fmod(yaw, 360.0);
  if (y < 0.0) y += 360.0;
  return Json::array({0, cm(y) >= 360.0 ? 0.0 : cm(y), 0});
}
Json assetRef(const std::string& path) { return {{"asset", path}}; }
Json nodeRef(const std::string& path) { return {{"node", path}}; }

std::vector<std::uint8_t> mapGlb(const std::string& name, const std::vector<const MeshPart*>& parts) {
  std::vector<GlbMaterial> materials;
  std::set<std::string> seen;
  for (const MeshPart* p : parts)
    if (!p->empty() && seen.insert(p->material()).second) materials.push_back({p->material(), {1, 1, 1, 1}, false});
  return GlbWriter::write(name, parts, materials);
}

const char* const kDir = "freeride/";

std::string materialPath(const std::string& name) { return std::string(kDir) + "materials/" + name; }

Json mapRenderer(const std::string& mesh, const std::vector<const MeshPart*>& parts) {
  Json list = Json::array();
  for (const MeshPart* p : parts)
    if (!p->empty()) list.push_back(assetRef(materialPath(p->material())));
  return Json::array(
      {{{"type", "MeshFilter"}, {"mesh", assetRef(mesh)}}, {{"type", "MeshRenderer"}, {"materials", list}}});
}
Json colourRenderer(const std::string& mesh, const std::vector<std::string>& materials) {
  Json list = Json::array();
  for (const std::string& m : materials) list.push_back(assetRef(materialPath(m)));
  return Json::array(
      {{{"type", "MeshFilter"}, {"mesh", assetRef(mesh)}}, {{"type", "MeshRenderer"}, {"materials", list}}});
}

Json triggerBox(const std::string& name, Vec3 centre, Vec3 size, const char* layer = nullptr) {
  Json n{{"name", name}, {"transform", {{"position", jsonVec(centre)}}}};
  if (layer) n["layer"] = layer;
  n["components"] = Json::array({{{"type", "BoxCollider"}, {"size", jsonVec(size)}, {"isTrigger", true}}});
  return n;
}

/// A zone's entry trigger covers it; its leave triggers are four walls just outside, met only on the way out.
Json zoneEntry(const std::string& name, const FreeRideMap::Zone& z, double y) {
  const Vec2 c = 0.5 * (z.min + z.max), s = z.max - z.min;
  return triggerBox(name, onGround(c, y + 0.5 * kZoneHeight - 2.0), Vec3(s.x, kZoneHeight, s.y));
}
std::vector<Json> zoneFrame(const std::string& name, const FreeRideMap::Zone& z, double y) {
  const Vec2 c = 0.5 * (z.min + z.max), s = z.max - z.min;
  const double off = FreeRideMap::zoneFrameGap + 0.5 * FreeRideMap::zoneFrameThickness,
               cy = y + 0.5 * kZoneHeight - 2.0;
  const double wideX = s.x + 2.0 * (FreeRideMap::zoneFrameGap + FreeRideMap::zoneFrameThickness);
  return {triggerBox(name, Vec3(c.x, cy, z.max.y + off), Vec3(wideX, kZoneHeight, FreeRideMap::zoneFrameThickness)),
          triggerBox(name, Vec3(c.x, cy, z.min.y - off), Vec3(wideX, kZoneHeight, FreeRideMap::zoneFrameThickness)),
          triggerBox(name, Vec3(z.max.x + off, cy, c.y), Vec3(FreeRideMap::zoneFrameThickness, kZoneHeight, s.y)),
          triggerBox(name, Vec3(z.min.x - off, cy, c.y), Vec3(FreeRideMap::zoneFrameThickness, kZoneHeight, s.y))};
}

/// A coin or diamond: the holder the pick-up destroys, the trigger with its value, the label first, then the model.
Json pickUp(const FreeRideMap::Placed& p, bool diamond, bool active) {
  Json pick{{"name", diamond ? "diamond" : "coin"},
            {"tag", diamond ? "Diamond" : "Coin"},
            {"components", Json::array({{{"type", "SphereCollider"}, {"radius", 1.0}, {"isTrigger", true}},
                                        {{"type", "CoinController"}, {"muchCoin", p.value}}})},
            {"children",
             Json::array({{{"name", "label"}, {"transform", {{"position", Json::array({0, 0.9, 0})}}}},
                          {{"name", "model"},
                           {"components", colourRenderer(std::string(kDir) + "props/" + (diamond ? "diamond" : "coin"),
                                                         {diamond ? "diamond" : "coin"})}}})}};
  Json holder{{"name", p.name}, {"transform", {{"position", jsonVec(p.position)}, {"rotation", yawEuler(p.yaw)}}}};
  if (!active) holder["active"] = false;
  holder["children"] = Json::array({pick});
  return holder;
}

struct CarKind {
  const char* name;
  double length, width, height;
  const char* material;
  double speedFactor;  // how close to the lane's limit it drives
};
constexpr CarKind kCars[] = {{"sedan", 4.4, 1.8, 1.45, "carRed", 1.0},
                             {"hatch", 3.9, 1.7, 1.5, "carBlue", 0.95},
                             {"van", 5.2, 2.0, 2.3, "carWhite", 0.85},
                             {"scooter", 1.9, 0.8, 1.3, "carYellow", 0.8}};

/// A vehicle, foot at the origin, facing +z: its painted body, the glass of its cabin and its wheels.
struct CarModel {
  MeshPart body, glass{"glass", "carGlass"}, wheels{"wheels", "carTyre"};
};
CarModel carModel(const CarKind& k) {
  CarModel m{MeshPart("body", k.material)};
  if (std::string(k.name) == "scooter") {
    TrackGeometry::box(m.body, {0, 0.35, 0}, 0.0, {0.5, 0.5, k.length * 0.8}, 0.5);
    TrackGeometry::box(m.glass, {0, 0.85, -0.2}, 0.0, {0.45, 0.45, 0.5}, 0.5);  // the rider
    for (double z : {-0.7, 0.7}) TrackGeometry::box(m.wheels, {0, 0, z}, 0.0, {0.15, 0.5, 0.5}, 0.5);
  } else {
    const double lift = 0.3, bodyHeight = 0.5 * k.height;
    TrackGeometry::box(m.body, {0, lift, 0}, 0.0, {k.width, bodyHeight, k.length}, 0.5);
    TrackGeometry::box(m.glass, {0, lift + bodyHeight, -0.08 * k.length}, 0.0,
                       {0.9 * k.width, k.height - lift - bodyHeight, 0.55 * k.length}, 0.5);
    for (double x : {-0.5 * k.width + 0.1, 0.5 * k.width - 0.1})
      for (double z : {-0.32 * k.length, 0.32 * k.length})
        TrackGeometry::box(m.wheels, {x, 0, z}, 0.0, {0.25, 0.62, 0.62}, 0.5);
  }
  return m;
}

}  // namespace

Json FreeRideMapWriter::prefab(const FreeRideMap& m) {
  const std::string base = kDir + m.name;
  Json children = Json::array();
  children.push_back(
      {{"name", "model"},
       {"components", mapRenderer(base, {&m.roadSurface, &m.pads, &m.skirts, &m.terrain, &m.sand, &m.banks,
                                         &m.buildings, &m.rails, &m.island, &m.ramps, &m.marking})}});
  const struct {
    const MeshPart* part;
    const char* suffix;
    const char* layer;
    const char* tag;
  } colliders[] = {{&m.colRoad, "_colRoad", "Road", "Road"},
                   {&m.colGrass, "_colGrass", "Road", "Grass"},
                   {&m.colSand, "_colSand", "Road", "Sand"},
                   {&m.colWalls, "_colWalls", "Default", nullptr}};
  for (const auto& c : colliders) {
    if (c.part->empty()) continue;
    Json n{{"name", std::string(c.suffix).substr(1)}, {"layer", c.layer}};
    if (c.tag) n["tag"] = c.tag;
    n["components"] = Json::array({{{"type", "MeshCollider"}, {"mesh", assetRef(base + c.suffix)}}});
    children.push_back(n);
  }

  // The sea and the river: the surface chooses its material by the device; falling in reaches a trigger on the
  // water's layer just under it.
  Json water{{"name", "water"}, {"layer", "Water"}};
  Json waterComponents = mapRenderer(base + "_water", {&m.water});
  waterComponents.push_back({{"type", "SeaMaterial"}, {"currentSea", m.waters.empty() ? "SeaAGT" : m.waters[0].sea}});
  water["components"] = waterComponents;
  Json waterTriggers = Json::array();
  for (const FreeRideMap::Water& w : m.waters) {
    const Vec2 c = 0.5 * (w.zone.min + w.zone.max), s = w.zone.max - w.zone.min;
    waterTriggers.push_back(triggerBox(w.zone.name, onGround(c, 0.5 * (w.level - 0.3 + FreeRideMap::bedLevel)),
                                       Vec3(s.x, w.level - 0.3 - FreeRideMap::bedLevel, s.y), "Water"));
  }
  water["children"] = waterTriggers;
  children.push_back(water);

  auto placedList = [](const std::string& listName, const std::vector<FreeRideMap::Placed>& items) {
    Json list = Json::array();
    for (const FreeRideMap::Placed& p : items)
      list.push_back(
          {{"name", p.name}, {"transform", {{"position", jsonVec(p.position)}, {"rotation", yawEuler(p.yaw)}}}});
    return Json{{"name", listName}, {"children", list}};
  };
  children.push_back(placedList("spawnPoints", m.spawns));
  {
    // The autopilot's route: its points in order, as the children of one node; the last leads back to the first.
    std::vector<FreeRideMap::Placed> route;
    for (std::size_t i = 0; i < m.testRoute.size(); ++i)
      route.push_back({"p" + std::to_string(i), m.testRoute[i], 0.0, 0});
    children.push_back(placedList("testRoute", route));
  }
  Json coinNodes = Json::array(), diamondNodes = Json::array();
  for (const FreeRideMap::Placed& c : m.coins) coinNodes.push_back(pickUp(c, false, true));
  for (const FreeRideMap::Placed& c : m.diamonds) diamondNodes.push_back(pickUp(c, true, true));
  children.push_back({{"name", "coins"}, {"children", coinNodes}});
  children.push_back({{"name", "diamonds"}, {"children", diamondNodes}});

  // Racks: the m.coins show only inside the zone; entering swaps the entry trigger for the four leave triggers.
  Json rackNodes = Json::array();
  for (const FreeRideMap::Rack& r : m.racks) {
    Json rackCoins = Json::array();
    for (const FreeRideMap::Placed& c : r.coins) rackCoins.push_back(pickUp(c, false, false));
    Json rackChildren =
        Json::array({{{"name", "coins"}, {"children", rackCoins}},
                     zoneEntry("CollidEnterCoinRack", r.zone, m.groundHeight(0.5 * (r.zone.min + r.zone.max)))});
    // The trigger lists are paths from the rack; the m.coins' holder a reference from the map's root.
    const std::string at = "racks/" + r.zone.name + "/";
    // Each leave trigger sits in a holder of its own, so that the rack can name all four.
    Json out = Json::array();
    int i = 0;
    for (Json t : zoneFrame("CollidOutrCoinRack", r.zone, 0.0)) {
      t["active"] = false;
      const std::string holder = "out" + std::to_string(i++);
      rackChildren.push_back({{"name", holder}, {"children", Json::array({t})}});
      out.push_back(holder + "/CollidOutrCoinRack");
    }
    rackNodes.push_back({{"name", r.zone.name},
                         {"components", Json::array({{{"type", "CoinRackController"},
                                                      {"collidEnter", Json::array({"CollidEnterCoinRack"})},
                                                      {"collidOut", out},
                                                      {"coinRack", nodeRef(at + "coins")}}})},
                         {"children", rackChildren}});
  }
  children.push_back({{"name", "racks"}, {"children", rackNodes}});

  // Scenery m.groups: the props of a zone exist only while the bike is in it.
  Json groupNodes = Json::array(), groupPaths = Json::array();
  for (std::size_t g = 0; g < m.groups.size(); ++g) {
    const FreeRideMap::Group& group = m.groups[g];
    const std::string n = std::to_string(g + 1);
    const std::string mesh = base + "_" + group.zone.name;
    Json scenery{{"name", "scenery"}, {"active", false}, {"components", mapRenderer(mesh, {&group.render})}};
    if (!group.collider.empty())
      scenery["children"] =
          Json::array({{{"name", "collider"},
                        {"components", Json::array({{{"type", "MeshCollider"}, {"mesh", assetRef(mesh + "_col")}}})}}});
    Json out{{"name", "out"}, {"active", false}};
    out["children"] = Json::array();
    for (const Json& t : zoneFrame("ColliderOutGroup" + n, group.zone, 0.0)) out["children"].push_back(t);
    groupNodes.push_back(
        {{"name", group.zone.name},
         {"children", Json::array({scenery, zoneEntry("ColliderEnterGroup" + n, group.zone, 0.0), out})}});
    const std::string at = "groups/" + group.zone.name + "/";
    groupPaths.push_back(
        {{"objItem", at + "scenery"}, {"colEnter", at + "ColliderEnterGroup" + n}, {"clOut", at + "out"}});
  }
  children.push_back({{"name", "groups"}, {"children", groupNodes}});

  Json treeNodes = Json::array();
  for (std::size_t i = 0; i < m.trees.size(); ++i) {
    const double h = cm(m.treeHeights[i]);
    Json components = colourRenderer("track_indo/props/treeCard", {"treePalm"});
    components.push_back({{"type", "TreeLookCamera"}});
    treeNodes.push_back({{"name", "tree"},
                         {"transform", {{"position", jsonVec(m.trees[i])}, {"scale", Json::array({h, h, h})}}},
                         {"components", components}});
  }
  children.push_back({{"name", "trees"}, {"children", treeNodes}});

  Json cars = Json::array();
  for (const CarKind& k : kCars) cars.push_back(std::string(kDir) + "TrafficCar_" + k.name);
  return {{"name", m.name},
          {"components", Json::array({{{"type", "GroupController"}, {"groups", groupPaths}},
                                      {{"type", "TrafficController"},
                                       {"carCount", m.carCount},
                                       {"roadGraph", base + "_roads"},
                                       {"carPrefabs", cars}}})},
          {"children", children}};
}

bool FreeRideMapWriter::write(const FreeRideMap& m, const fs::path& out, std::vector<std::string>& errors) {
  const std::string base = kDir + m.name;
  auto emit = [&](const std::string& path, const std::vector<const MeshPart*>& parts) {
    CookOutput::write(out / (path + ".glb"), mapGlb(path.substr(path.rfind('/') + 1), parts), errors);
  };
  emit(base, {&m.roadSurface, &m.pads, &m.skirts, &m.terrain, &m.sand, &m.banks, &m.buildings, &m.rails, &m.island,
              &m.ramps, &m.marking});
  emit(base + "_water", {&m.water});
  emit(base + "_colRoad", {&m.colRoad});
  emit(base + "_colGrass", {&m.colGrass});
  if (!m.colSand.empty()) emit(base + "_colSand", {&m.colSand});
  emit(base + "_colWalls", {&m.colWalls});
  for (const FreeRideMap::Group& g : m.groups) {
    emit(base + "_" + g.zone.name, {&g.render});
    if (!g.collider.empty()) emit(base + "_" + g.zone.name + "_col", {&g.collider});
  }
  CookOutput::write(out / (base + ".prefab.json"), prefab(m).dump(1) + "\n", errors);
  CookOutput::write(out / (base + "_roads.txt"), m.roads.graphText(), errors);

  // Pick-ups and vehicles.
  {
    MeshPart coin("coin", "coin");
    for (int i = 0; i < 16; ++i) {
      const double a0 = 360.0 * i / 16, a1 = 360.0 * (i + 1) / 16;
      const Vec2 p0 = headingDir(a0) * 0.45, p1 = headingDir(a1) * 0.45;
      for (double z : {-0.06, 0.06}) {
        coin.triangle({0, 0, z}, {p0.x, p0.y, z}, {p1.x, p1.y, z}, {0.5, 0.5}, {0, 0}, {1, 0}, {0, 0, z});
      }
      coin.quad({p0.x, p0.y, -0.06}, {p1.x, p1.y, -0.06}, {p1.x, p1.y, 0.06}, {p0.x, p0.y, 0.06}, {0, 0}, {1, 0},
                {1, 1}, {0, 1}, Vec3(p0.x + p1.x, p0.y + p1.y, 0));
    }
    CookOutput::write(out / (std::string(kDir) + "props/coin.glb"), mapGlb("coin", {&coin}), errors);
    MeshPart diamond("diamond", "diamond");
    for (int i = 0; i < 6; ++i) {
      const Vec2 p0 = headingDir(60.0 * i) * 0.4, p1 = headingDir(60.0 * (i + 1)) * 0.4;
      const Vec3 a(p0.x, 0, p0.y), b(p1.x, 0, p1.y), mid = 0.5 * (a + b);
      diamond.triangle({0, 0.5, 0}, a, b, {0.5, 0}, {0, 1}, {1, 1}, mid + Vec3(0, 0.3, 0));
      diamond.triangle({0, -0.5, 0}, a, b, {0.5, 0}, {0, 1}, {1, 1}, mid - Vec3(0, 0.3, 0));
    }
    CookOutput::write(out / (std::string(kDir) + "props/diamond.glb"), mapGlb("diamond", {&diamond}), errors);
  }
  for (const CarKind& k : kCars) {
    const CarModel model = carModel(k);
    const std::string mesh = std::string(kDir) + "props/" + k.name;
    CookOutput::write(out / (mesh + ".glb"), mapGlb(k.name, {&model.body, &model.glass, &model.wheels}), errors);
    // Traffic is moved by its controller: kinematic bodies on the bikes' "Moto" layer, which the bike's collision
    // handling treats as another vehicle (the rider hitting one at speed crashes).
    const Json car{
        {"name", std::string("TrafficCar_") + k.name},
        {"layer", "Moto"},
        {"components",
         Json::array({{{"type", "Rigidbody"}, {"mass", 1200.0}, {"isKinematic", true}, {"useGravity", false}},
                      {{"type", "BoxCollider"},
                       {"center", Json::array({0, cm(0.5 * k.height), 0})},
                       {"size", Json::array({cm(k.width), cm(k.height), cm(k.length)})}},
                      {{"type", "TrafficCar"},
                       {"length", cm(k.length)},
                       {"width", cm(k.width)},
                       {"speedFactor", k.speedFactor}}})},
        {"children", Json::array({{{"name", "model"},
                                   {"layer", "Moto"},
                                   {"components", colourRenderer(mesh, {k.material, "carGlass", "carTyre"})}}})}};
    CookOutput::write(out / (std::string(kDir) + "TrafficCar_" + k.name + ".prefab.json"), car.dump(1) + "\n", errors);
  }

  // Materials: the textured ones draw the track cook's textures; the pick-ups and vehicles are plain colours.
  std::set<std::string> textured;
  for (const MeshPart* p : {&m.roadSurface, &m.pads, &m.skirts, &m.terrain, &m.sand, &m.banks, &m.buildings, &m.rails,
                            &m.island, &m.ramps, &m.marking, &m.water})
    textured.insert(p->material());
  textured.insert("treePalm");
  for (const std::string& t : textured)
    CookOutput::write(out / (materialPath(t) + ".mat.json"),
                 Json{{"shader", "Standard"}, {"textures", {{"_MainTex", "track_indo/textures/" + t}}}}.dump(1) + "\n",
                 errors);
  const struct {
    const char* name;
    double r, g, b;
  } colours[] = {{"coin", 1.0, 0.8, 0.1},        {"diamond", 0.3, 0.9, 1.0},   {"carRed", 0.75, 0.1, 0.1},
                 {"carBlue", 0.15, 0.3, 0.75},   {"carWhite", 0.9, 0.9, 0.88}, {"carYellow", 0.95, 0.8, 0.15},
                 {"carGlass", 0.12, 0.16, 0.22}, {"carTyre", 0.05, 0.05, 0.05}};
  for (const auto& c : colours)
    CookOutput::write(out / (materialPath(c.name) + ".mat.json"),
                 Json{{"shader", "Standard"}, {"colors", {{"_Color", {c.r, c.g, c.b, 1.0}}}}}.dump(1) + "\n", errors);

  Json side{{"name", m.name},
            {"description", m.description},
            {"lanes", m.roads.lanes.size()},
            {"spawns", m.spawns.size()},
            {"coins", m.coins.size()},
            {"diamonds", m.diamonds.size()},
            {"racks", m.racks.size()},
            {"trees", m.trees.size()},
            {"triangles", {{"render", m.renderTriangles()}, {"collision", m.collisionTriangles()}}}};
  CookOutput::write(out / (base + ".json"), side.dump(1) + "\n", errors);
  return errors.empty();
}

}  // namespace rivora::trackcook
