#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace rv {

class ComponentRegistry;
class Engine;
class GameObject;
class Prefab;
class Resources;
class Transform;

/// Builds object trees from prefab and scene nodes (the node format is described at Prefab).
///
/// One build runs inside an engine construction: objects and components are made, fields configured, then every
/// node reference resolved, and only then do the new components get awake and onEnable. The first error (unknown
/// component type or key, wrong value, unresolved reference, missing asset) is reported as
/// "file: /json/pointer: what" and fails the build; the objects made so far are destroyed unawoken (they leave at
/// the end of the frame).
class PrefabInstantiator {
 public:
  PrefabInstantiator(Engine& engine, const ComponentRegistry& registry, Resources& store);

  /// The prefab's tree under `parent` (or a root of the active scene); null on error.
  GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
  /// A scene's top-level nodes (the array at `pointer` of `file`) as roots of the active scene. References in them
  /// are paths whose first part names one of these roots ("Bike/Body"). False on error, with nothing left alive.
  bool instantiateRoots(const nlohmann::json& nodes, const std::string& file, const std::string& pointer,
                        std::vector<GameObject*>* roots = nullptr);

 private:
  Engine& engine_;
  const ComponentRegistry& registry_;
  Resources& store_;
};

}  // namespace rv
