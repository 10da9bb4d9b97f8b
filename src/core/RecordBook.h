#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/RecordTable.h"

namespace rivora {

/// Every track's records by rule (RaceRule: only races of one rule have comparable times). Kept sealed as
/// `records.rvrecords` in the replay folder; a damaged file is moved aside and the book starts empty, as a damaged
/// store does. A table of a rule this game does not run (a file from another version) is kept and listed, and
/// never shown on a card.
class RecordBook {
 public:
  static constexpr const char* fileName = "records.rvrecords";

  using Key = std::pair<int, std::string>;  ///< track, rule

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
