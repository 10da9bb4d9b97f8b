#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentReport.h"

namespace rv {
class ComponentRegistry;
class Resources;
}  // namespace rv

namespace rivora {

/// Validates the three data tables the game reads as text, stricter than the loaders, which trust them: row and
/// field counts, numbers that parse (no blanks around them), ids, race rules, laps and attribute ranges, ascending
/// achievement thresholds with a reward each, and contents with one '(' and no comma.
class ContentCheck {
 public:
  ContentCheck() = delete;

  static ContentReport checkLevelData(const std::string& text, std::string file);
  static ContentReport checkMotoData(const std::string& text, std::string file);
  static ContentReport checkAchievementData(const std::string& text, std::string file);

  /// Every track of the catalogue against its cooked files under `cookedRoot` (sidecar, prefab, road collider,
  /// minimap, sky) and its lanes under `contentRoot`/AIWayPoints/: every waypoint over the road collider (a ray
  /// down from 2 m above meets it within 3 m), 2 to 15 m between consecutive points, lanes of one point count,
  /// start slots on the road facing along their lane from its last point to its first, lap triggers wider than
  /// the road, "colliderHalf" halfway round (35 % to 65 % of the lap by waypoint index; mid-strip on a drag
  /// strip), checkpoints in lap order and the triangle budgets. One report per track, in catalogue order; its
  /// summary gives the measures.
  static std::vector<ContentReport> checkTracks(const std::filesystem::path& cookedRoot,
                                                const std::filesystem::path& contentRoot);
  /// The closing line of a track check: "tracks: 18 ok", or how many of them have problems.
  static std::string tracksVerdict(const std::vector<ContentReport>& trackReports);

  /// Every UI panel (`.panel.json`) under `cookedRoot` and `contentRoot`, each against the art the two roots
  /// hold: the file is a JSON node tree (names, component lists, children); every asset a component names
  /// ({"asset": path}) exists, atlases, textures and fonts by their own types; every UISprite's "spriteName" is in
  /// its atlas (the engine's "UI/atlases/Shapes" when it names none), and so are a UIButton's pressed and
  /// disabled sprites; a UISpriteAnimation's "namePrefix" starts at least one sprite of its object's atlas;
  /// node references and UIAnimation track paths lead to nodes of the panel; nested prefabs exist. With a
  /// registry, component types must be registered in it and the panel must build as the game builds it (made in
  /// a scratch engine and dropped unawoken), which catches unknown fields and bad values. One report per file,
  /// sorted by path; a problem names the widget by its path of node names from the panel's root.
  static std::vector<ContentReport> checkPanels(const std::filesystem::path& cookedRoot,
                                                const std::filesystem::path& contentRoot,
                                                const rv::ComponentRegistry* registry = nullptr);
  /// One panel file; `store` resolves what it names.
  static ContentReport checkPanel(const std::filesystem::path& file, rv::Resources& store,
                                  const rv::ComponentRegistry* registry = nullptr);
  /// The closing line of a panel check: "panels: 5 ok", or how many of them have problems.
  static std::string panelsVerdict(const std::vector<ContentReport>& panelReports);

  /// The three tables under `contentRoot`/gameData/, in the order level, bike, achievement data.
  static std::vector<ContentReport> checkTables(const std::filesystem::path& contentRoot);

  /// A field that is exactly a decimal integer or number (no blanks, which the loaders would forgive).
  static bool strictInt(std::string_view field, int& out);
  static bool strictFloat(std::string_view field, float& out);
  /// The whole file as text; false when it cannot be read.
  static bool readFile(const std::filesystem::path& file, std::string& out);
};

}  // namespace rivora
