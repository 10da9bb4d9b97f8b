#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentReport.h"

namespace rivora {

/// Validates waypoint files, stricter than the reader: the count line matches the point lines, every point line
/// holds three numbers (and a number in the optional fourth field), and the three lanes of a circuit have the same
/// number of points.
class WayPointCheck {
 public:
  WayPointCheck() = delete;

  /// One file's text; `points` gets the number of well-formed point lines.
  static ContentReport checkFile(const std::string& text, std::string file, int& points);
  /// Every .txt file under `contentRoot`/AIWayPoints/ (none is fine: the tracks bring them), sorted by name, then
  /// the lane counts of each circuit whose lanes are present.
  static std::vector<ContentReport> checkFolder(const std::filesystem::path& contentRoot);
};

}  // namespace rivora
