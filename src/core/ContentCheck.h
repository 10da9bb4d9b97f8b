#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentReport.h"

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

  /// The three tables under `contentRoot`/gameData/, in the order level, bike, achievement data.
  static std::vector<ContentReport> checkTables(const std::filesystem::path& contentRoot);

  /// A field that is exactly a decimal integer or number (no blanks, which the loaders would forgive).
  static bool strictInt(std::string_view field, int& out);
  static bool strictFloat(std::string_view field, float& out);
  /// The whole file as text; false when it cannot be read.
  static bool readFile(const std::filesystem::path& file, std::string& out);
};

}  // namespace rivora
