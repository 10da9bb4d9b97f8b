#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ContentReport.h"

namespace rivora {

/// Validates the three data tables the game reads as text, stricter than the loaders, which trust them: row and
/// field counts, numbers that parse (no blanks around them), ids, race rules, laps and attribute ranges, ascending
/// achievement thresholds with a reward each, and contents with one '(' and no comma. Also the file helpers the
/// other content checks share: reads and folder walks that neither block on a FIFO nor throw on a link loop.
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
  /// The whole file as text; false when it cannot be read or is not a regular file (a FIFO would block the read
  /// for ever, a folder or device has no text).
  static bool readFile(const std::filesystem::path& file, std::string& out);
  /// The same with the reason it failed: "" when `out` holds the text, else "cannot be read" or "is not a regular
  /// file (...); skipped".
  static std::string readProblem(const std::filesystem::path& file, std::string& out);

  /// A file found under a content folder: the regular ones to check, the others with the reason they are skipped.
  struct Listing {
    std::vector<std::filesystem::path> files;  ///< sorted
    std::vector<std::pair<std::filesystem::path, std::string>> skipped;
  };
  /// Every entry below `folder` (recursively when asked) whose name ends in `suffix`. Symbolic links are not
  /// followed into folders, so a link loop is listed as skipped instead of walked or thrown out of; nothing in the
  /// walk throws. An absent folder lists nothing.
  static Listing listFiles(const std::filesystem::path& folder, std::string_view suffix, bool recursive);
  /// The reports for the skipped entries of a listing, one problem each.
  static void reportSkipped(const Listing& listing, std::vector<ContentReport>& reports);

  /// The errors `work` logs (a loader's or a builder's own messages), in order; nothing reaches the log meanwhile.
  static std::vector<std::string> loggedErrors(const std::function<void()>& work);
};

}  // namespace rivora
