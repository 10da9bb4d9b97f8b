/*
 * Settles which entries of a record book may stand by running their replays again. verify walks
 * the tables, best times first and then the best lap. For each unverified entry, check asks runOf
 * for the run behind it, which rerun makes at first need and the map then keeps. Entries are
 * marked or erased in the book in memory, and writing it out is left to the caller.
 */
#include "sim/RecordCheck.h"

#include <map>
#include <optional>
#include <string>

#include "core/RecordBook.h"
#include "core/ReplayFile.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "sim/ReplaySim.h"

namespace rivora {

namespace {

// What one replay came to when run again, or why it could not be.
struct Rerun {
  std::string failure;  // empty: it ran and matched
  // Stays at -1 when the report holds no number, and is then compared with the record's time like
  // any other value.
  double playerTime = -1.0;
  double bestLap = -1.0;
};

Rerun rerun(const std::filesystem::path& file, const std::function<std::unique_ptr<rv::Application>()>& scratchApp) {
  Rerun r;
  const ReplayFile::Read read = ReplayFile::read(file);
  if (!read.replay) {
    r.failure = read.error;
    return r;
  }
  std::unique_ptr<rv::Application> app = scratchApp();
  if (!app) {
    r.failure = "no scratch save folder for the run";
    return r;
  }
  if (const std::optional<std::string> why =
          ReplayFile::refusal(read.replay->header, rv::BuildInfo::version(), ReplaySim::contentDigest(*app))) {
    r.failure = *why;
    return r;
  }
  const nlohmann::json report = ReplaySim::run(*app, *read.replay);
  const nlohmann::json& rep = report["replay"];
  if (!rep["matches"].get<bool>()) {
    r.failure = "its race ran differently from its recording";
    return r;
  }
  if (rep["playerTime"].is_number()) r.playerTime = rep["playerTime"].get<double>();
  if (rep["bestLap"].is_number()) r.bestLap = rep["bestLap"].get<double>();
  return r;
}

}  // namespace

nlohmann::json RecordCheck::verify(RecordBook& book, const std::filesystem::path& folder,
                                   const std::function<std::unique_ptr<rv::Application>()>& scratchApp) {
  // Keyed by replay name, so entries from the same race share one run. A map's elements stay put
  // when others are added, which keeps the references runOf returns valid.
  std::map<std::string, Rerun> runs;
  const auto runOf = [&](const std::string& replay) -> const Rerun& {
    auto it = runs.find(replay);
    if (it == runs.end()) it = runs.emplace(replay, rerun(folder / replay, scratchApp)).first;
    return it->second;
  };
  nlohmann::json verified = nlohmann::json::array(), removed = nlohmann::json::array();
  // Why the entry cannot stand, or empty when it is verified now.
  const auto check = [&](RecordEntry& e, bool lap) -> std::string {
    if (e.verified) return {};
    const Rerun& r = runOf(e.replay);
    if (!r.failure.empty()) return r.failure;
    // Compared exactly, with no tolerance: a record of 61.25 s whose run comes to 61.26 s does not
    // stand. A best lap is held to the run's best lap, not to its race time.
    if ((lap ? r.bestLap : r.playerTime) != e.time) return "its race, run again, comes to another time";
    e.verified = true;
    return {};
  };
  for (const auto& entry : book.tables()) {
    const auto& key = entry.first;  // (a named pair, not a structured binding: the lambda below captures it)
    RecordTable& table = book.tableFor(key.first, key.second);
    const auto note = [&](const RecordEntry& e, bool lap, const std::string& why) {
      nlohmann::json j = {{"track", key.first}, {"rule", key.second}, {"time", e.time}, {"replay", e.replay},
                          {"bestLap", lap}};
      if (why.empty()) {
        verified.push_back(j);
      } else {
        j["why"] = why;
        removed.push_back(j);
      }
    };
    for (auto it = table.best.begin(); it != table.best.end();) {
      // Read before check, which may set the flag: entries verified earlier stay but are not
      // reported.
      const bool was = it->verified;
      const std::string why = check(*it, false);
      if (!was) note(*it, false, why);
      // erase returns the entry after the removed one, so the loop advances by itself only past an
      // entry it keeps.
      it = why.empty() ? it + 1 : table.best.erase(it);
    }
    if (table.bestLap) {
      const bool was = table.bestLap->verified;
      const std::string why = check(*table.bestLap, true);
      if (!was) note(*table.bestLap, true, why);
      if (!why.empty()) table.bestLap.reset();
    }
  }
  return {{"verified", verified}, {"removed", removed}};
}

}  // namespace rivora
