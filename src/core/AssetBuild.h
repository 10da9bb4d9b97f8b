#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rv {
class ComponentRegistry;
class Resources;
}  // namespace rv

namespace rivora {

/// Builds a prefab or a scene as the game builds it, in a scratch engine, without waking anything: the objects are
/// made inside an outer construction and destroyed before it ends, so no awake or onEnable runs. What it answers is
/// what the game's own readers report ("file: /json/pointer: what", one line each): unknown fields, wrong types,
/// bad values, assets that are missing or do not load. Empty when it builds.
class AssetBuild {
 public:
  AssetBuild() = delete;

  /// A prefab (or panel) from its bytes; `file` names it in the messages.
  static std::vector<std::string> prefabErrors(const std::string& bytes, const std::filesystem::path& file,
                                               rv::Resources& store, const rv::ComponentRegistry& registry);
  /// The scene `scenes/<name>` of the store, as Engine::loadScene would build it.
  static std::vector<std::string> sceneErrors(const std::string& path, rv::Resources& store,
                                              const rv::ComponentRegistry& registry);
};

}  // namespace rivora
