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

  /// The three tables under `contentRoot`/gameData/, in the order level, bike, achievement data.
  static std::vector<ContentReport> checkTables(const std::filesystem::path& contentRoot);

  /// A field that is exactly a decimal integer or number (no blanks, which the loaders would forgive).
  static bool strictInt(std::string_view field, int& out);
  static bool strictFloat(std::string_view field, float& out);
  /// The whole file as text; false when it cannot be read.
  static bool readFile(const std::filesystem::path& file, std::string& out);
};

}  // namespace rivora
