#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace rivora::trackcook {

/// The prefabs and materials that put a cooked track together, made from its sidecar (tracks/<Model>.json) so
/// that what the scene loads is exactly what the sidecar places:
///
/// - track_indo/<Model>.prefab.json: the render model, the colliders by layer and tag, the sea, the arrow boards,
///   the trigger volumes by their object names, the four "timeFlag" checkpoints (in lap order under "timeFlags",
///   each with its gate and "glare"), "mapPoint1"/"mapPoint2" and the tree cards;
/// - track_indo/<Set>.prefab.json: a network route's extra collider set (walls, arrows, collider);
/// - miniMap_indo/<map>.prefab.json: the minimap on layer "MiniMap" with "miniMapPoint1"/"miniMapPoint2";
/// - track_indo/materials/*.mat.json and miniMap_indo/materials/*.mat.json, one per texture or colour.
class TrackPrefab {
 public:
  using Json = nlohmann::ordered_json;

  static Json track(const Json& sidecar);
  /// One entry of the sidecar's `extraColliders`.
  static Json extraCollider(const Json& extra);
  /// One route's `miniMap` entry of the sidecar.
  static Json miniMap(const Json& miniMap);
  /// Every material the prefabs above name: resource path (without ".mat.json") → file content.
  static std::map<std::string, Json> materials(const Json& sidecar);

  /// The material for a texture resource ("track_indo/textures/road" → "track_indo/materials/road").
  static std::string materialFor(const std::string& texture);
};

}  // namespace rivora::trackcook
