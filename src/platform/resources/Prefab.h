#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/resources/Asset.h"

namespace rv {

class ComponentRegistry;
class Engine;
class GameObject;
class Resources;
class Transform;

/// An object tree template (`.prefab.json`): one node, the root.
///
/// A node is {"name": "Bike", "tag": "Untagged", "layer": "Moto" or 9, "active": true,
///            "transform": {"position": [x, y, z], "rotation": [pitch, yaw, roll] in degrees, "scale": [x, y, z]},
///            "components": [{"type": "Rigidbody", "enabled": true, ...fields}], "children": [nodes]}
/// with every key but "name" optional, or {"prefab": "path", ...} to nest another prefab, where "name", "tag",
/// "layer", "active" and "transform" override the nested root's. Unknown keys are errors. Field values that refer
/// to nodes are paths from the root ({"node": "Body/Seat"}; "" or "." is the root itself); a nested prefab's paths
/// stay inside it.
class Prefab : public Asset {
 public:
  /// `source` names the document in messages; `store` loads the assets and nested prefabs it names and must
  /// outlive the prefab.
  Prefab(nlohmann::json root, std::string source, Resources& store);
  ~Prefab() override;

  const nlohmann::json& json() const { return *json_; }
  /// The file it came from (or the source name it was made with), for messages.
  const std::string& source() const { return file().empty() ? source_ : file(); }
  Resources& store() const { return *store_; }

  /// A new instance, its root under `parent` (local pose from the file) or a root of the active scene. Every
  /// reference is set before any awake. Null when the prefab is bad: the error is reported (file and JSON path)
  /// and whatever was made is destroyed at the end of the frame without having been awoken.
  GameObject* instantiate(Engine& engine, const ComponentRegistry& registry, Transform* parent = nullptr) const;

  /// Parses a prefab file; null with the error reported when it is not a JSON object.
  static std::shared_ptr<Prefab> parse(const std::string& bytes, const std::filesystem::path& file,
                                       Resources& store);

 private:
  std::unique_ptr<nlohmann::json> json_;
  std::string source_;
  Resources* store_;
};

}  // namespace rv
