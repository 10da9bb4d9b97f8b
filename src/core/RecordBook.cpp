#include "core/RecordBook.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ReplaySeal.h"
#include "platform/prefs/PrefsFiles.h"
#include "platform/resources/JsonFile.h"

namespace rivora {

namespace {

nlohmann::json entryJson(const RecordEntry& e) {
  return {{"time", e.time}, {"name", e.name}, {"bike", e.bike}, {"level", e.level}, {"date", e.date},
          {"replay", e.replay}, {"verified", e.verified}};
}

bool readEntry(const nlohmann::json& j, RecordEntry& e) {
  if (!j.is_object()) return false;
  const auto text = [&j](const char* k, std::string& out) {
    const auto it = j.find(k);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().size() > 256) return false;
    out = it->get<std::string>();
    return true;
  };
  const auto whole = [&j](const char* k, int& out, int lo, int hi) {
    const auto it = j.find(k);
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) return false;
    out = static_cast<int>(it->get<long long>());
    return true;
  };
  const auto t = j.find("time");
  if (t == j.end() || !t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() <= 0.0) return false;
  e.time = t->get<double>();
  if (const auto v = j.find("verified"); v != j.end()) {
    if (!v->is_boolean()) return false;
    e.verified = v->get<bool>();
  }
  return text("name", e.name) && text("date", e.date) && text("replay", e.replay) && whole("bike", e.bike, 0, 63) &&
         whole("level", e.level, 0, 999);
}

}  // namespace

const RecordTable* RecordBook::table(int track, std::string_view rule) const {
  const auto it = tables_.find(Key{track, std::string(rule)});
  return it == tables_.end() ? nullptr : &it->second;
}

RecordTable& RecordBook::tableFor(int track, std::string_view rule) { return tables_[Key{track, std::string(rule)}]; }

std::set<std::string> RecordBook::replaysInUse() const {
  std::set<std::string> out;
  for (const auto& [key, t] : tables_) {
    for (const RecordEntry& e : t.best)
      if (!e.replay.empty()) out.insert(e.replay);
    if (t.bestLap && !t.bestLap->replay.empty()) out.insert(t.bestLap->replay);
  }
  return out;
}

nlohmann::json RecordBook::toJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, t] : tables_) {
    nlohmann::json best = nlohmann::json::array();
    for (const RecordEntry& e : t.best) best.push_back(entryJson(e));
    out.push_back({{"track", key.first},
                   {"rule", key.second},
                   {"best", best},
                   {"bestLap", t.bestLap ? entryJson(*t.bestLap) : nlohmann::json(nullptr)}});
  }
  return out;
}

std::optional<RecordBook> RecordBook::fromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_array()) return error = "the records are not a list", std::nullopt;
  RecordBook book;
  for (const nlohmann::json& t : j) {
    if (!t.is_object()) return error = "a records table is not an object", std::nullopt;
    const auto track = t.find("track"), rule = t.find("rule"), best = t.find("best"), lap = t.find("bestLap");
    if (track == t.end() || !track->is_number_integer() || track->get<long long>() < 0 || track->get<long long>() > 63 ||
        rule == t.end() || !rule->is_string() || rule->get_ref<const std::string&>().size() > 32 || best == t.end() ||
        !best->is_array() || best->size() > RecordTable::size || lap == t.end())
      return error = "a records table is malformed", std::nullopt;
    RecordTable& table = book.tableFor(static_cast<int>(track->get<long long>()), rule->get<std::string>());
    for (const nlohmann::json& e : *best) {
      RecordEntry entry;
      if (!readEntry(e, entry)) return error = "a record is malformed", std::nullopt;
      // Entered one by one, so that a file whose order was changed by hand still reads in order.
      table.enterTime(entry);
    }
    if (!lap->is_null()) {
      RecordEntry entry;
      if (!readEntry(*lap, entry)) return error = "a best lap is malformed", std::nullopt;
      table.bestLap = entry;
    }
  }
  return book;
}

std::optional<RecordBook> RecordBook::load(const std::filesystem::path& folder, std::string& warning, bool readOnly) {
  warning.clear();
  const std::filesystem::path file = folder / fileName;
  if (!rv::PrefsFiles::exists(file)) return RecordBook{};
  std::string error;
  bool damaged = false;
  const std::optional<std::string> bytes = ReplaySeal::open(file, error, damaged);
  std::optional<RecordBook> book;
  if (bytes) {
    nlohmann::json j;
    rv::JsonFile::Failure failure;
    if (rv::JsonFile::parse(*bytes, j, failure))
      book = fromJson(j, error);
    else
      error = "not valid JSON";
    damaged = !book;
  }
  if (book) return book;
  if (damaged && readOnly) {
    warning = std::string(fileName) + ": " + error;
    return RecordBook{};
  }
  if (damaged) {
    std::string moveError;
    const std::filesystem::path aside = rv::PrefsFiles::moveAside(file, moveError);
    warning = std::string(fileName) + ": " + error + "; " +
              (aside.empty() ? "it could not be moved aside: " + moveError : "moved aside as " + aside.filename().string()) +
              ", the records start again";
    return RecordBook{};
  }
  warning = std::string(fileName) + ": " + error;
  return std::nullopt;
}

nlohmann::json RecordBook::listing(const std::filesystem::path& folder, std::string& warning) {
  const std::optional<RecordBook> book = load(folder, warning, /*readOnly=*/true);
  nlohmann::json out = book ? book->toJson() : nlohmann::json::array();
  for (nlohmann::json& table : out) {
    for (nlohmann::json& e : table["best"]) e["replayKept"] = rv::PrefsFiles::exists(folder / e["replay"].get<std::string>());
    if (table["bestLap"].is_object())
      table["bestLap"]["replayKept"] = rv::PrefsFiles::exists(folder / table["bestLap"]["replay"].get<std::string>());
  }
  return out;
}

bool RecordBook::save(const std::filesystem::path& folder, std::string& error) const {
  return ReplaySeal::store(folder / fileName, toJson().dump(), error);
}

}  // namespace rivora
