#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/PlayMethod.h"
#include "core/RecordTable.h"
#include "core/ReplayHeader.h"

namespace rivora {

/// Every track's records by rule (a rule is the race method and its lap count, "normal-3", "knockout-1",
/// "timetrial-2", or "normal-short" for the first career race: only races of one rule have comparable times). Kept sealed as `records.rvrecords` in the replay
/// folder; a damaged file is moved aside and the book starts empty, as a damaged store does.
class RecordBook {
 public:
  static constexpr const char* fileName = "records.rvrecords";

  using Key = std::pair<int, std::string>;  ///< track, rule

  static std::string ruleName(PlayMethod method, int laps, bool shortFinish = false);
  /// The first career level ends at its short finish, before a whole lap: a rule of its own ("normal-short").
  static bool hasShortFinish(bool quickRace, int level) { return !quickRace && level == 1; }
  /// The rule of a kept race, and of the race GlobalData describes now (as the menus set it up).
  static std::string ruleOf(const ReplayHeader& header);
  static std::string ruleOfCurrentRace();

  /// The table of a track and rule, or null when it has no record yet.
  const RecordTable* table(int track, std::string_view rule) const;
  RecordTable& tableFor(int track, std::string_view rule);
  const std::map<Key, RecordTable>& tables() const { return tables_; }

  /// Every replay file a record points at: rotation keeps them.
  std::set<std::string> replaysInUse() const;

  nlohmann::json toJson() const;
  /// Reads what toJson wrote; nullopt with `error` set for anything else.
  static std::optional<RecordBook> fromJson(const nlohmann::json& j, std::string& error);

  /// The book in `folder`: empty when there is none; a file that fails its seal or does not read is moved aside
  /// and reported in `warning` (the book then starts empty; `readOnly` leaves it where it is). Nullopt (with `warning`) when the file is there but
  /// cannot be read now (its key unreadable, say): it must then be left as it is, not written over.
  static std::optional<RecordBook> load(const std::filesystem::path& folder, std::string& warning,
                                        bool readOnly = false);
  /// The records in `folder` as `rivora progress --json` lists them (toJson, each entry with `replayKept`: its
  /// replay is still there), read without changing anything; `warning` says why a file there was not read.
  static nlohmann::json listing(const std::filesystem::path& folder, std::string& warning);
  /// Writes the book atomically.
  bool save(const std::filesystem::path& folder, std::string& error) const;

 private:
  std::map<Key, RecordTable> tables_;
};

}  // namespace rivora
