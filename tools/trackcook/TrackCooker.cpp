#include "trackcook/TrackCooker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cook/CookOutput.h"
#include "trackcook/GlbWriter.h"
#include "trackcook/MiniMapModel.h"
#include "trackcook/PlanPainter.h"
#include "trackcook/ShapeSignature.h"
#include "trackcook/TexturePainter.h"
#include "trackcook/TrackGeometry.h"
#include "trackcook/TrackPrefab.h"
#include "trackcook/TrackScenery.h"

namespace rivora::trackcook {

namespace fs = std::filesystem;
using cook::CookOutput;
using Json = nlohmann::ordered_json;

namespace {

double r2(double v) {
  const double r = std::round(v * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;
}
Vec3 rounded(const Vec3& v) { return {r2(v.x), r2(v.y), r2(v.z)}; }
Json vec(const Vec3& v) { return Json::array({r2(v.x), r2(v.y), r2(v.z)}); }
Vec3 eulerYaw(double yaw) {
  double y = std::fmod(yaw, 360.0);
  if (y < 0.0) y += 360.0;
  return {0.0, r2(y) >= 360.0 ? 0.0 : r2(y), 0.0};
}
Json euler(double yaw) { return vec(eulerYaw(yaw)); }

const char* treeTexture(const std::string& style) {
  if (style == "coast" || style == "desert") return "treePalm";
  if (style == "highland" || style == "forest") return "treePine";
  return "treeBroadleaf";
}

std::string textureFor(const TrackDefinition& d, const std::string& material) {
  std::string t = material;
  if (material == "barrier") t = d.barrierStyle;
  if (material == "terrain" && d.scenery.style == "desert") t = "terrainSand";
  return "track_indo/textures/" + t;
}

std::vector<GlbMaterial> materialsOf(const std::vector<const MeshPart*>& parts) {
  std::vector<GlbMaterial> out;
  for (const MeshPart* p : parts) {
    if (p->empty()) continue;
    if (std::any_of(out.begin(), out.end(), [&](const GlbMaterial& m) { return m.name == p->material(); })) continue;
    GlbMaterial m;
    m.name = p->material();
    if (m.name == "mapStart") m.colour = {0.9, 0.1, 0.1, 1.0};
    if (m.name == "arrow" || m.name == "flag") m.doubleSided = true;
    out.push_back(m);
  }
  return out;
}

std::vector<std::uint8_t> glb(const std::string& name, const std::vector<const MeshPart*>& parts) {
  return GlbWriter::write(name, parts, materialsOf(parts));
}

/// The shared props: a tree card (a unit-high upright quad, both sides, foot at the origin) and the checkpoint
/// gate (unit width across x, posts at ±0.5, a banner 4.6 to 5.5 m up).
void writeProps(const fs::path& out, std::vector<std::string>& errors) {
  MeshPart card("treeCard", "tree");
  const Vec3 a{-0.35, 0.0, 0.0}, b{0.35, 0.0, 0.0}, c{0.35, 1.0, 0.0}, d{-0.35, 1.0, 0.0};
  card.quad(a, b, c, d, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0.0, 0.0, -1.0});
  card.quad(b, a, d, c, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {0.0, 0.0, 1.0});
  CookOutput::write(out / "track_indo/props/treeCard.glb", glb("treeCard", {&card}), errors);

  MeshPart posts("posts", "flagPost"), banner("banner", "flag");
  for (double x : {-0.5, 0.5}) TrackGeometry::box(posts, {x, 0.0, 0.0}, 0.0, {0.03, 5.5, 0.3}, 0.5);
  const Vec3 p0{-0.5, 4.6, 0.0}, p1{0.5, 4.6, 0.0}, p2{0.5, 5.5, 0.0}, p3{-0.5, 5.5, 0.0};
  banner.quad(p0, p1, p2, p3, {0, 1}, {8, 1}, {8, 0}, {0, 0}, {0.0, 0.0, -1.0});
  banner.quad(p1, p0, p3, p2, {0, 1}, {8, 1}, {8, 0}, {0, 0}, {0.0, 0.0, 1.0});
  CookOutput::write(out / "track_indo/props/timeFlag.glb", glb("timeFlag", {&posts, &banner}), errors);
}

Json boxJson(const TrackBox& b) {
  Json j;
  j["name"] = b.name;
  j["position"] = vec(b.centre);
  j["rotation"] = euler(b.yaw);
  j["size"] = vec(b.size);
  j["lapFraction"] = std::round(b.lapFraction * 1000.0) / 1000.0;
  return j;
}

Json sidecar(const TrackLayout& lay, const TrackScenery& sc, const TrackModel& model,
             const std::vector<MiniMapModel>& maps, const std::map<std::string, bool>& written) {
  const TrackDefinition& d = *lay.def;
  const std::string base = "track_indo/" + d.name;
  auto res = [&](const std::string& path) -> Json { return written.count(path) ? Json(path) : Json(nullptr); };
  Json j;
  j["name"] = d.name;
  j["kind"] = d.kind;
  j["description"] = d.description;
  j["pos"] = Json::array({0, 0, 0});
  j["angle"] = Json::array({0, 0, 0});

  Json files;
  files["render"] = res(base);
  Json parts = Json::array();
  for (const MeshPart* p : model.renderParts()) {
    if (p->empty()) continue;
    parts.push_back({{"submesh", parts.size()},
                     {"part", p->name()},
                     {"material", p->material()},
                     {"texture", textureFor(d, p->material())}});
  }
  files["renderParts"] = parts;
  files["colliders"] = Json::array();
  const struct {
    const char* suffix;
    const char* layer;
    const char* tag;
  } colliders[] = {{"_colRoad", "Road", "Road"},
                   {"_colSand", "Road", "Sand"},
                   {"_colGrass", "Road", "Grass"},
                   {"_colBarrier", "Default", "Untagged"}};
  for (const auto& c : colliders)
    if (written.count(base + c.suffix))
      files["colliders"].push_back({{"mesh", base + c.suffix}, {"layer", c.layer}, {"tag", c.tag}});
  files["arrows"] = res(base + "_arrows");
  files["arrowTexture"] = "track_indo/textures/arrow";
  files["treeCard"] = "track_indo/props/treeCard";
  files["treeTexture"] = std::string("track_indo/textures/") + treeTexture(d.scenery.style);
  files["timeFlag"] = "track_indo/props/timeFlag";
  files["flagTexture"] = "track_indo/textures/flag";
  j["files"] = files;

  if (sc.water) {
    j["water"] = {{"mesh", base + "_water"},
                  {"layer", "Water"},
                  {"level", r2(sc.waterLevel)},
                  {"currentSea", d.water->sea},
                  {"texture", "track_indo/textures/water"}};
  } else {
    j["water"] = nullptr;
  }

  const std::vector<TrackPlacement> placed = TrackCooker::placements(lay);
  Json grid;
  grid["motoPos"] = Json::array();
  grid["motoAngle"] = Json::array();
  for (std::size_t i = 0; i < lay.slots.size(); ++i) {
    grid["motoPos"].push_back(vec(placed.front().motoPos[i]));
    grid["motoAngle"].push_back(vec(placed.front().motoAngle[i]));
  }
  j["grid"] = grid;

  j["triggers"] = Json::array();
  Json temp = nullptr;
  for (const TrackBox& b : lay.triggers) {
    if (b.name == "tempColliderTerminal") temp = boxJson(b);
    j["triggers"].push_back(boxJson(b));
  }
  j["tempTerminal"] = temp;
  j["timeFlags"] = Json::array();
  for (const TrackBox& b : lay.timeFlags) {
    Json f = boxJson(b);
    f["gateScale"] = Json::array({r2(b.size.x), 1, 1});
    f["glare"] = vec(b.centre + Vec3(0.0, 5.05 - (0.5 * b.size.y - 0.5), 0.0));
    j["timeFlags"].push_back(f);
  }
  j["mapPoints"] = {{"mapPoint1", vec(lay.mapPoint1)}, {"mapPoint2", vec(lay.mapPoint2)}};

  Json trees = Json::array();
  for (const TrackScenery::Tree& t : sc.trees)
    trees.push_back({r2(t.position.x), r2(t.position.y), r2(t.position.z), r2(t.height)});
  j["trees"] = trees;

  j["extraColliders"] = Json::array();
  for (const Closure& c : lay.closures)
    j["extraColliders"].push_back({{"name", c.name},
                                   {"route", c.route},
                                   {"render", res("track_indo/" + c.name)},
                                   {"arrows", res("track_indo/" + c.name + "_arrows")},
                                   {"collider", res("track_indo/" + c.name + "_col")},
                                   {"layer", "Default"},
                                   {"texture", textureFor(d, "barrier")}});

  j["routes"] = Json::array();
  for (std::size_t i = 0; i < lay.routes.size(); ++i) {
    const RouteLayout& r = lay.routes[i];
    const MiniMapModel& m = maps[i];
    Json rj;
    rj["wayPointName"] = r.wayPointName;
    Json lanes = Json::array();
    for (const Lane& l : r.lanes) lanes.push_back(l.file);
    rj["files"] = lanes;
    rj["points"] = r.lanes.empty() ? 0 : r.lanes[0].points.size();
    const RouteMeasures& me = r.measured;
    rj["measured"] = {{"lapLength", r2(me.lapLength)},
                      {"loopLength", r2(me.loopLength)},
                      {"corners", me.corners},
                      {"tightestRadius", r2(me.tightestRadius)},
                      {"elevationMin", r2(me.elevationMin)},
                      {"elevationMax", r2(me.elevationMax)},
                      {"elevationRange", r2(me.elevationMax - me.elevationMin)},
                      {"width", r2(me.width)}};
    rj["targets"] = {{"lapLength", r.targets.lapLength},
                     {"corners", r.targets.corners},
                     {"tightestRadius", r.targets.tightestRadius},
                     {"elevationRange", r.targets.elevationRange},
                     {"width", r.targets.width}};
    rj["miniMap"] = {
        {"name", m.name},
        {"mesh", res("miniMap_indo/" + m.name)},
        {"scale", std::round(m.scale * 1e7) / 1e7},
        {"miniMapPoint1",
         Json::array({std::round(m.miniMapPoint1.x * 1e4) / 1e4, 0, std::round(m.miniMapPoint1.z * 1e4) / 1e4})},
        {"miniMapPoint2",
         Json::array({std::round(m.miniMapPoint2.x * 1e4) / 1e4, 0, std::round(m.miniMapPoint2.z * 1e4) / 1e4})},
        {"boundsMin", Json::array({std::round(m.boundsMin.x * 1e4) / 1e4, 0, std::round(m.boundsMin.z * 1e4) / 1e4})},
        {"boundsMax", Json::array({std::round(m.boundsMax.x * 1e4) / 1e4, 0, std::round(m.boundsMax.z * 1e4) / 1e4})},
        {"mapPos", vec(placed[i].mapPos)},
        {"mapAngle", vec(placed[i].mapAngle)},
        {"uiCameraPos", vec(placed[i].uiCameraPos)},
        {"uiCameraAngle", vec(placed[i].uiCameraAngle)}};
    j["routes"].push_back(rj);
  }
  j["triangles"] = {{"render", model.renderTriangles()}, {"collision", model.collisionTriangles()}};
  j["bounds"] = {{"min", Json::array({r2(sc.boundsMin.x), r2(sc.boundsMin.y)})},
                 {"max", Json::array({r2(sc.boundsMax.x), r2(sc.boundsMax.y)})}};
  return j;
}

}  // namespace

std::vector<TrackPlacement> TrackCooker::placements(const TrackLayout& lay) {
  std::vector<TrackPlacement> out;
  for (const RouteLayout& r : lay.routes) {
    TrackPlacement p;
    p.model = lay.def->name;
    p.wayPointName = r.wayPointName;
    // Every model is cooked in world coordinates, so it stands at the origin unturned.
    p.pos = Vec3(0.0);
    p.angle = Vec3(0.0);
    // Every minimap fits the same square around the same anchor, so one placement frames them all.
    p.mapPos = rounded(MiniMapModel::placement);
    p.mapAngle = Vec3(0.0);
    p.uiCameraPos = rounded(MiniMapModel::cameraPos);
    p.uiCameraAngle = rounded(MiniMapModel::cameraAngle);
    for (std::size_t i = 0; i < lay.slots.size(); ++i) {
      p.motoPos[i] = rounded(lay.slots[i]);
      p.motoAngle[i] = eulerYaw(lay.slotYaw);
    }
    out.push_back(p);
  }
  return out;
}

LaidOutTracks TrackCooker::layOut(const fs::path& definitions) {
  LaidOutTracks t;
  t.definitions = TrackDefinition::loadAll(definitions, t.errors);
  if (t.definitions.empty() && t.errors.empty()) t.errors.push_back(definitions.string() + ": no track definitions");
  for (const TrackDefinition& d : t.definitions) {
    auto layout = TrackLayout::build(d, t.errors);
    if (!layout) continue;
    layout->checkTargets(t.errors);
    t.layouts.push_back(std::move(*layout));
  }
  for (const TrackLayout& lay : t.layouts)
    for (const RouteLayout& r : lay.routes)
      for (const Lane& lane : r.lanes) {
        const std::string text = TrackLayout::wayPointText(lane);
        // Drag tracks that share a plan share their lanes; the second must match the first exactly.
        auto [it, fresh] = t.wayPoints.emplace(lane.file, text);
        if (!fresh && it->second != text)
          t.errors.push_back(lay.def->name + ": lane " + lane.file + " differs from the one another track made");
      }

  // No two circuits may share a shape.
  struct Shape {
    std::string who;
    ShapeSignature sig;
  };
  std::vector<Shape> shapes;
  for (const TrackLayout& lay : t.layouts) {
    if (lay.def->isDrag()) continue;
    for (const RouteLayout& r : lay.routes)
      shapes.push_back({lay.def->name + " (" + r.wayPointName + ")", ShapeSignature::of(r.line)});
  }
  for (std::size_t a = 0; a < shapes.size(); ++a)
    for (std::size_t b = a + 1; b < shapes.size(); ++b) {
      const double dist = ShapeSignature::distance(shapes[a].sig, shapes[b].sig);
      if (dist < minShapeDistance) {
        std::ostringstream s;
        s << shapes[a].who << " and " << shapes[b].who << " have nearly the same shape (distance " << dist
          << ", at least " << minShapeDistance << " wanted)";
        t.errors.push_back(s.str());
      }
    }
  return t;
}

CookResult TrackCooker::cook(const fs::path& definitions, const fs::path& out) {
  CookResult result;
  result.laid = layOut(definitions);
  CookResult written = write(result.laid, out);
  result.errors = result.laid.errors;
  result.errors.insert(result.errors.end(), written.errors.begin(), written.errors.end());
  result.tracks = std::move(written.tracks);
  return result;
}

CookResult TrackCooker::write(const LaidOutTracks& laid, const fs::path& out, const std::vector<std::string>& only) {
  CookResult result;
  std::vector<std::string>& errors = result.errors;

  if (only.empty())
    for (const std::string& sky : TexturePainter::skyNames())
      CookOutput::write(out / "skyBox" / (sky + ".png"), TexturePainter::sky(sky).png(false), errors);
  // The materials name the textures, so a partial cook writes them too for its prefabs to load.
  for (const std::string& tex : TexturePainter::textureNames())
    CookOutput::write(out / "track_indo/textures" / (tex + ".png"), TexturePainter::texture(tex).png(), errors);
  writeProps(out, errors);
  for (const auto& [file, text] : laid.wayPoints)
    CookOutput::write(out / "AIWayPoints" / (file + ".txt"), text, errors);

  std::map<std::string, std::vector<std::uint8_t>> miniMaps;
  std::set<std::string> miniMapPrefabs, materials;
  for (const TrackLayout& lay : laid.layouts) {
    const TrackDefinition& d = *lay.def;
    if (!only.empty() && std::find(only.begin(), only.end(), d.name) == only.end()) continue;
    std::vector<std::string> local;
    const TrackScenery sc = TrackScenery::build(lay, local);
    const TrackModel model = TrackGeometry::build(lay, sc);
    std::map<std::string, bool> written;
    auto emit = [&](const std::string& path, const std::vector<const MeshPart*>& parts) {
      if (std::all_of(parts.begin(), parts.end(), [](const MeshPart* p) { return p->empty(); })) return;
      const std::string name = path.substr(path.rfind('/') + 1);
      if (CookOutput::write(out / (path + ".glb"), glb(name, parts), errors)) written[path] = true;
    };
    const std::string base = "track_indo/" + d.name;
    emit(base, model.renderParts());
    emit(base + "_water", {&model.water});
    emit(base + "_arrows", {&model.arrows});
    emit(base + "_colRoad", {&model.colRoad});
    emit(base + "_colSand", {&model.colSand});
    emit(base + "_colGrass", {&model.colGrass});
    emit(base + "_colBarrier", {&model.colBarrier});
    for (const TrackModel::ClosureModel& c : model.closures) {
      emit("track_indo/" + c.name, {&c.walls});
      emit("track_indo/" + c.name + "_arrows", {&c.arrows});
      emit("track_indo/" + c.name + "_col", {&c.collider});
    }
    std::vector<MiniMapModel> maps;
    for (std::size_t r = 0; r < lay.routes.size(); ++r) {
      maps.push_back(MiniMapModel::build(lay, static_cast<int>(r)));
      const MiniMapModel& m = maps.back();
      std::vector<std::uint8_t> bytes = glb(m.name, {&m.ribbon, &m.start});
      auto [it, fresh] = miniMaps.emplace(m.name, bytes);
      if (!fresh && it->second != bytes)
        local.push_back("minimap " + m.name + " differs from the one another track made");
      if (fresh && CookOutput::write(out / "miniMap_indo" / (m.name + ".glb"), bytes, errors))
        written["miniMap_indo/" + m.name] = true;
      if (!fresh) written["miniMap_indo/" + m.name] = true;
    }
    if (model.collisionTriangles() > collisionBudget)
      local.push_back("the colliders have " + std::to_string(model.collisionTriangles()) + " triangles; at most " +
                      std::to_string(collisionBudget) + " are allowed");
    if (model.renderTriangles() > renderBudget)
      local.push_back("the render meshes have " + std::to_string(model.renderTriangles()) + " triangles; at most " +
                      std::to_string(renderBudget) + " are allowed");
    for (const std::string& e : local) errors.push_back(e.rfind(d.name + ":", 0) == 0 ? e : d.name + ": " + e);

    const Json side = sidecar(lay, sc, model, maps, written);
    CookOutput::write(out / "tracks" / (d.name + ".json"), side.dump(1) + "\n", errors);
    CookOutput::write(out / (base + ".prefab.json"), TrackPrefab::track(side).dump(1) + "\n", errors);
    for (const Json& e : side["extraColliders"])
      CookOutput::write(out / ("track_indo/" + e["name"].get<std::string>() + ".prefab.json"),
                TrackPrefab::extraCollider(e).dump(1) + "\n", errors);
    // Tracks that share a minimap make the same prefab; the first writes it.
    for (const Json& r : side["routes"]) {
      const std::string map = "miniMap_indo/" + r["miniMap"]["name"].get<std::string>();
      if (miniMapPrefabs.insert(map).second)
        CookOutput::write(out / (map + ".prefab.json"), TrackPrefab::miniMap(r["miniMap"]).dump(1) + "\n", errors);
    }
    for (const auto& [path, material] : TrackPrefab::materials(side))
      if (materials.insert(path).second) CookOutput::write(out / (path + ".mat.json"), material.dump(1) + "\n", errors);
    CookOutput::write(out / "plans" / (d.name + ".png"), PlanPainter::paint(lay, sc).png(false), errors);

    TrackSummary summary;
    summary.name = d.name;
    for (const RouteLayout& r : lay.routes) summary.routes.push_back(&r);
    summary.renderTriangles = model.renderTriangles();
    summary.collisionTriangles = model.collisionTriangles();
    result.tracks.push_back(summary);
  }
  return result;
}

}  // namespace rivora::trackcook
