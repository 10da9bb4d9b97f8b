#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentReport.h"

namespace rivora {

/// Validates waypoint files, stricter than the reader: the count line matches the point lines, every point line
/// holds three numbers (and a number in the optional fourth field), no point repeats the one before it (the last
/// one: the first, round the loop), and the three lanes of a circuit have the same number of points.
class WayPointCheck {
 public:
  WayPointCheck() = delete;

  /// One file's text; `points` gets the number of points the game's reader gives (well-formed lines that do not
  /// repeat the point before).
  static ContentReport checkFile(const std::string& text, std::string file, int& points);
  /// Every .txt file under `AIWayPoints/` of `contentRoot` and of `cookedRoot` (the copies the game rides; none is
  /// fine: the tracks bring them), each folder sorted by name, then the lane counts of each circuit whose lanes are
  /// present, taken from the file the game reads (the cooked one where both hold it). Entries that are not regular
  /// files are reported and skipped.
  static std::vector<ContentReport> checkFolder(const std::filesystem::path& contentRoot,
                                                const std::filesystem::path& cookedRoot = {});
};

}  // namespace rivora
