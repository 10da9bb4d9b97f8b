#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/ContentReport.h"

namespace rv {
class ComponentRegistry;
class Resources;
}  // namespace rv

namespace rivora {

/// Checks the JSON and sound assets the game loads through its resource store, each from the file the store reads
/// (the cooked folder's, else the source content's), with the loader's own rules so that the check and the game
/// never disagree: scenes (`.scene.json`), materials (`.mat.json`), prefabs (`.prefab.json`: the tracks, minimaps,
/// bikes with their engine sound sets, effects) and audio clips (`.wav`). A file the loader refuses is reported
/// with the loader's message ("/json/pointer: what"). With the game's component registry, scenes and prefabs are
/// also built as the game builds them, unawoken in a scratch engine, which reports every unknown field, wrong type,
/// bad value and missing or unloadable asset where the file names it; without one, every asset and nested prefab
/// they name must exist. Either way, the sounds their components load only when they wake (a bike's sound set and
/// tyre sounds, a source's clip) must exist.
class AssetCheck {
 public:
  AssetCheck() = delete;

  /// Every scene, material, prefab and audio clip under the two roots, in that order, each kind sorted by path, then
  /// the entries that are not files, then what the race names (checkNamedByTheRace).
  static std::vector<ContentReport> checkAssets(const std::filesystem::path& cookedRoot,
                                                const std::filesystem::path& contentRoot,
                                                const rv::ComponentRegistry* registry = nullptr);
  /// One resource of the store by its path without extension ("scenes/Racing", "materials/Sky").
  static ContentReport checkScene(const std::string& path, rv::Resources& store,
                                  const rv::ComponentRegistry* registry = nullptr);
  static ContentReport checkMaterial(const std::string& path, rv::Resources& store);
  static ContentReport checkPrefab(const std::string& path, rv::Resources& store,
                                   const rv::ComponentRegistry* registry = nullptr);
  static ContentReport checkAudioClip(const std::string& path, rv::Resources& store);
  /// The prefabs and scenes a race loads by name rather than by a file's reference: every bike for the player
  /// (`moto/<name>`) and for the riders (`moto_ai/<name>`), the loading and race scenes. The tracks' own files are
  /// the track check's.
  static ContentReport checkNamedByTheRace(rv::Resources& store);
  /// The closing line: "assets: 120 ok", or how many of them have problems.
  static std::string assetsVerdict(const std::vector<ContentReport>& assetReports);

  /// Whether any loader type has a file for the path: for asset references whose type only the component knows.
  static bool anyAssetExists(rv::Resources& store, const std::string& path);
};

}  // namespace rivora
