#pragma once
#include <cstdint>
#include <functional>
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
  /// Also, in both: every bike with its owned flag, level, colours owned and chosen, and a running upgrade's start
  /// and seconds left; each achievement's reached and collected steps; the daily-bonus day and last collection;
  /// the sale's state.
  static nlohmann::json json();

  /// Seconds left of bike `id`'s upgrade started at `start` (seconds since year one), as the garage counts them
  /// against the wall clock; set by the garage's layer. Without it the report leaves the seconds out.
  using UpgradeClock = std::function<std::int64_t(int id, std::int64_t start)>;
  static UpgradeClock upgradeClock;
};

}  // namespace rivora
