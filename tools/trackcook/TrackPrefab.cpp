#include "trackcook/TrackPrefab.h"

namespace rivora::trackcook {

namespace {

using Json = TrackPrefab::Json;

Json asset(const std::string& path) { return {{"asset", path}}; }

const char* const kFlagPostMaterial = "track_indo/materials/flagPost";
const char* const kMapMaterial = "miniMap_indo/materials/map";
const char* const kMapStartMaterial = "miniMap_indo/materials/mapStart";

Json renderer(const std::string& mesh, const std::vector<std::string>& materials) {
  Json list = Json::array();
  for (const std::string& m : materials) list.push_back(asset(m));
  return Json::array(
      {{{"type", "MeshFilter"}, {"mesh", asset(mesh)}}, {{"type", "MeshRenderer"}, {"materials", list}}});
}

/// Arrow signs: their chevrons scroll towards the way to go.
Json arrowSigns(const std::string& mesh, const std::string& material) {
  Json components = renderer(mesh, {material});
  components.push_back({{"type", "ArrowUVOffset"}});
  return components;
}

Json meshCollider(const std::string& mesh) { return {{"type", "MeshCollider"}, {"mesh", asset(mesh)}}; }

/// A trigger box standing where the sidecar puts it: the node at the box centre turned by its rotation.
Json triggerNode(const Json& box) {
  return {{"name", box["name"]},
          {"transform", {{"position", box["position"]}, {"rotation", box["rotation"]}}},
          {"components", Json::array({{{"type", "BoxCollider"}, {"size", box["size"]}, {"isTrigger", true}}})}};
}

/// The part of a resource path after the last slash.
std::string leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string TrackPrefab::materialFor(const std::string& texture) { return "track_indo/materials/" + leaf(texture); }

Json TrackPrefab::track(const Json& sc) {
  const Json& files = sc["files"];
  Json children = Json::array();

  std::vector<std::string> parts;
  for (const Json& p : files["renderParts"]) parts.push_back(materialFor(p["texture"].get<std::string>()));
  children.push_back({{"name", "model"}, {"components", renderer(files["render"].get<std::string>(), parts)}});

  for (const Json& c : files["colliders"]) {
    const std::string mesh = c["mesh"].get<std::string>();
    // "track_indo/Palu_colRoad" → "colRoad"
    Json node{{"name", mesh.substr(mesh.rfind('_') + 1)}, {"layer", c["layer"]}};
    if (c["tag"] != "Untagged") node["tag"] = c["tag"];
    node["components"] = Json::array({meshCollider(mesh)});
    children.push_back(node);
  }
  if (sc["water"].is_object()) {
    const Json& w = sc["water"];
    Json components = renderer(w["mesh"].get<std::string>(), {materialFor(w["texture"].get<std::string>())});
    // The sea picks its own material when it is created, by the device's capability.
    components.push_back({{"type", "SeaMaterial"}, {"currentSea", w["currentSea"]}});
    children.push_back({{"name", "water"}, {"layer", w["layer"]}, {"components", components}});
  }
  if (files["arrows"].is_string())
    children.push_back({{"name", "arrows"}, {"components", arrowSigns(files["arrows"].get<std::string>(),
                                                                      materialFor(files["arrowTexture"].get<std::string>()))}});

  for (const Json& t : sc["triggers"]) children.push_back(triggerNode(t));

  Json flags = Json::array();
  for (const Json& f : sc["timeFlags"]) {
    Json node = triggerNode(f);
    // The gate's foot and the banner's middle, from the box centre (the box reaches 0.5 m under the road).
    const double centreY = f["position"][1].get<double>();
    const double foot = -(0.5 * f["size"][1].get<double>() - 0.5);
    Json gate{{"name", "gate"},
              {"transform", {{"position", Json::array({0, foot, 0})}, {"scale", f["gateScale"]}}},
              {"components", renderer(files["timeFlag"].get<std::string>(),
                                      {kFlagPostMaterial, materialFor(files["flagTexture"].get<std::string>())})}};
    Json glare{{"name", "glare"},
               {"transform", {{"position", Json::array({0, f["glare"][1].get<double>() - centreY, 0})}}}};
    node["children"] = Json::array({gate, glare});
    flags.push_back(node);
  }
  Json flagTrack{{"type", "TimeFlagTrack"}, {"timeFlagParent", {{"node", "timeFlags"}}}};
  for (const Json& t : sc["triggers"])
    if (t["name"] == "tempColliderTerminal") flagTrack["tempTerminal"] = {{"node", "tempColliderTerminal"}};
  children.push_back({{"name", "timeFlags"}, {"children", flags}});

  for (const char* point : {"mapPoint1", "mapPoint2"})
    children.push_back({{"name", point}, {"transform", {{"position", sc["mapPoints"][point]}}}});

  Json trees = Json::array();
  const std::string card = files["treeCard"].get<std::string>();
  const std::string treeMaterial = materialFor(files["treeTexture"].get<std::string>());
  for (const Json& t : sc["trees"]) {
    const Json h = t[3];
    const Json transform{{"position", Json::array({t[0], t[1], t[2]})}, {"scale", Json::array({h, h, h})}};
    Json components = renderer(card, {treeMaterial});
    components.push_back({{"type", "TreeLookCamera"}});  // the flat card turns its face to the camera
    trees.push_back({{"name", "tree"}, {"transform", transform}, {"components", components}});
  }
  children.push_back({{"name", "trees"}, {"children", trees}});

  // The flags' component sits on the root: hiding the flags must not switch it off.
  return {{"name", sc["name"]},
          {"transform", {{"position", sc["pos"]}, {"rotation", sc["angle"]}}},
          {"components", Json::array({flagTrack})},
          {"children", children}};
}

Json TrackPrefab::extraCollider(const Json& e) {
  Json children = Json::array();
  const std::string arrowMaterial = materialFor("track_indo/textures/arrow");
  if (e["render"].is_string()) {
    const std::string wallMaterial = materialFor(e["texture"].get<std::string>());
    children.push_back({{"name", "walls"},
                        {"layer", e["layer"]},
                        {"components", renderer(e["render"].get<std::string>(), {wallMaterial})}});
  }
  if (e["arrows"].is_string())
    children.push_back({{"name", "arrows"}, {"components", arrowSigns(e["arrows"].get<std::string>(), arrowMaterial)}});
  if (e["collider"].is_string())
    children.push_back({{"name", "collider"},
                        {"layer", e["layer"]},
                        {"components", Json::array({meshCollider(e["collider"].get<std::string>())})}});
  return {{"name", e["name"]}, {"children", children}};
}

Json TrackPrefab::miniMap(const Json& m) {
  Json children = Json::array();
  if (m["mesh"].is_string())
    children.push_back({{"name", "map"},
                        {"layer", "MiniMap"},
                        {"components", renderer(m["mesh"].get<std::string>(), {kMapMaterial, kMapStartMaterial})}});
  for (const char* point : {"miniMapPoint1", "miniMapPoint2"})
    children.push_back({{"name", point}, {"layer", "MiniMap"}, {"transform", {{"position", m[point]}}}});
  return {{"name", m["name"]}, {"layer", "MiniMap"}, {"children", children}};
}

std::map<std::string, Json> TrackPrefab::materials(const Json& sc) {
  std::map<std::string, Json> out;
  auto textured = [&](const std::string& texture) {
    out[materialFor(texture)] = {{"shader", "Standard"}, {"textures", {{"_MainTex", texture}}}};
  };
  const Json& files = sc["files"];
  for (const Json& p : files["renderParts"]) textured(p["texture"].get<std::string>());
  if (sc["water"].is_object()) textured(sc["water"]["texture"].get<std::string>());
  for (const char* key : {"arrowTexture", "treeTexture", "flagTexture"}) textured(files[key].get<std::string>());
  for (const Json& e : sc["extraColliders"]) textured(e["texture"].get<std::string>());
  out[kFlagPostMaterial] = {{"shader", "Standard"}, {"colors", {{"_Color", {0.85, 0.85, 0.85, 1.0}}}}};
  out[kMapMaterial] = {{"shader", "Unlit"}, {"colors", {{"_Color", {1.0, 1.0, 1.0, 1.0}}}}};
  out[kMapStartMaterial] = {{"shader", "Unlit"}, {"colors", {{"_Color", {0.9, 0.1, 0.1, 1.0}}}}};
  return out;
}

}  // namespace rivora::trackcook
