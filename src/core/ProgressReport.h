#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rivora {

/// The saved progress as `rivora progress` prints it, read from GameData's in-memory values (after GameData::init).
class ProgressReport {
 public:
  ProgressReport() = delete;

  /// Money, diamonds, cups, owned bikes with levels and colours, unlocked levels with best ranks, the best-results
  /// tables of the levels that have one (entries as stored), settings flags and the player's name, one item per
  /// line.
  static std::string text();
  /// The same as one object: money, gold, goldCups, silverCups, bronzeCups, bikes (the owned ones: id, level, color,
  /// upgrading), levels (all of them: level, unlocked, bestRank, top3 as stored), settings, playerName.
  static nlohmann::json json();
};

}  // namespace rivora
