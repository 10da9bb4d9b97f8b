#include "core/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/AchievementData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "core/TrackData.h"
#include "core/Util.h"
#include "platform/core/Log.h"

namespace rivora {

namespace {

bool hasBlank(std::string_view s) { return s.find_first_of(" \t\r\n") != std::string_view::npos; }

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

/// The data rows of a table (the lines after the header), at most `expected`; the report gets a problem for a
/// missing header, too few rows, and every row past the ones the game reads.
std::vector<TextLine> dataRows(const std::string& text, std::size_t expected, const char* rowName,
                               ContentReport& report) {
  std::vector<TextLine> lines = Util::splitNumbered(text);
  if (lines.empty()) {
    report.add(0, "empty: a header line and " + std::to_string(expected) + " " + rowName + " rows needed");
    return {};
  }
  std::vector<TextLine> rows(lines.begin() + 1, lines.end());
  if (rows.size() < expected) {
    report.add(0, std::to_string(rows.size()) + " " + rowName + " rows, " + std::to_string(expected) + " needed");
  }
  for (std::size_t i = expected; i < rows.size(); ++i)
    report.add(rows[i].number, "row beyond the " + std::to_string(expected) + " " + rowName + " rows; never read");
  if (rows.size() > expected) rows.resize(expected);
  return rows;
}

/// Field `index` as a strict integer within [lo, hi]; false (with the problem reported) otherwise.
bool intInRange(const std::vector<std::string>& fields, std::size_t index, const char* name, int lo, int hi,
                int line, ContentReport& report, int& out) {
  if (!ContentCheck::strictInt(fields[index], out)) {
    report.add(line, std::string("field ") + std::to_string(index) + " (" + name + ") " + inQuotes(fields[index]) +
                         " is not a whole number");
    return false;
  }
  if (out < lo || out > hi) {
    report.add(line, std::string("field ") + std::to_string(index) + " (" + name + ") is " + std::to_string(out) +
                         ", not " + std::to_string(lo) + ".." + std::to_string(hi));
    return false;
  }
  return true;
}

constexpr int kIntMax = 2147483647;

std::string number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

bool ContentCheck::strictInt(std::string_view field, int& out) {
  return !field.empty() && !hasBlank(field) && field.front() != '+' && Util::parseInt(field, out);
}

bool ContentCheck::strictFloat(std::string_view field, float& out) {
  return !field.empty() && !hasBlank(field) && field.front() != '+' && Util::parseFloat(field, out);
}

bool ContentCheck::readFile(const std::filesystem::path& file, std::string& out) {
  return readProblem(file, out).empty();
}

std::string ContentCheck::readProblem(const std::filesystem::path& file, std::string& out) {
  out.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    if (ec == std::errc::too_many_symbolic_link_levels) return "is a loop of symbolic links; skipped";
    return "cannot be read";
  }
  // Only a regular file is opened: opening a FIFO waits for a writer that never comes.
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file (a FIFO, device or folder); skipped";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be read";
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return "cannot be read";
  out = s.str();
  return "";
}

ContentCheck::Listing ContentCheck::listFiles(const std::filesystem::path& folder, std::string_view suffix,
                                              bool recursive) {
  namespace fs = std::filesystem;
  Listing listing;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return listing;
  const auto visit = [&](const fs::directory_entry& e) {
    const std::string leaf = e.path().filename().string();
    if (leaf.size() <= suffix.size() || leaf.compare(leaf.size() - suffix.size(), suffix.size(), suffix) != 0) return;
    std::error_code sec;
    const fs::file_status status = fs::status(e.path(), sec);
    if (!sec && fs::is_regular_file(status)) {
      listing.files.push_back(e.path());
    } else if (sec == std::errc::too_many_symbolic_link_levels) {
      listing.skipped.emplace_back(e.path(), "is a loop of symbolic links; skipped");
    } else if (sec) {
      listing.skipped.emplace_back(e.path(), "cannot be read (" + sec.message() + "); skipped");
    } else if (!fs::is_directory(status)) {
      listing.skipped.emplace_back(e.path(), "is not a regular file (a FIFO, device or socket); skipped");
    }
  };
  // increment(ec) rather than ++: the walk reports a bad entry instead of throwing out of the check.
  if (recursive) {
    for (auto e = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && e != fs::recursive_directory_iterator(); e.increment(ec))
      visit(*e);
  } else {
    for (auto e = fs::directory_iterator(folder, ec); !ec && e != fs::directory_iterator(); e.increment(ec)) visit(*e);
  }
  if (ec) listing.skipped.emplace_back(folder, "the folder could not be walked to its end (" + ec.message() + ")");
  std::sort(listing.files.begin(), listing.files.end());
  std::sort(listing.skipped.begin(), listing.skipped.end());
  return listing;
}

void ContentCheck::reportSkipped(const Listing& listing, std::vector<ContentReport>& reports) {
  for (const auto& [path, why] : listing.skipped) {
    ContentReport r{path.string(), "skipped", {}};
    r.add(0, why);
    reports.push_back(std::move(r));
  }
}

std::vector<std::string> ContentCheck::loggedErrors(const std::function<void()>& work) {
  std::vector<std::string> errors;
  const rv::Log::Sink previous = rv::Log::setSink([&](rv::LogLevel level, std::string_view line) {
    if (level >= rv::LogLevel::Error) errors.emplace_back(line);
  });
  try {
    work();
  } catch (...) {
    rv::Log::setSink(previous);
    throw;
  }
  rv::Log::setSink(previous);
  return errors;
}

ContentReport ContentCheck::checkLevelData(const std::string& text, std::string file) {
  ContentReport report{std::move(file), {}, {}};
  const std::vector<TextLine> rows = dataRows(text, LevelData::levelCount, "level", report);
  for (const TextLine& row : rows) {
    const std::vector<std::string> f = Util::split(row.text, ',');
    if (f.size() < 8) {
      report.add(row.number, "8 fields needed, found " + std::to_string(f.size()));
      continue;
    }
    int v = 0;
    intInRange(f, 1, "trackID", 0, TrackData::trackCount - 1, row.number, report, v);
    int rule = 0;
    if (intInRange(f, 2, "raceType", 1, 3, row.number, report, rule)) {
      if (rule == 1) {
        intInRange(f, 3, "lapsInNormal", GlobalData::MIN_LAPS, GlobalData::MAX_LAPS, row.number, report, v);
      }
      if (rule == 2) intInRange(f, 4, "timePerKnockOut", 1, kIntMax, row.number, report, v);
      if (rule == 3) {
        intInRange(f, 5, "lapsInTimeTrail", GlobalData::MIN_LAPS, GlobalData::MAX_LAPS, row.number, report, v);
      }
    }
    intInRange(f, 6, "rewardMoney", 0, kIntMax, row.number, report, v);
    intInRange(f, 7, "difficulty", 1, 3, row.number, report, v);
  }
  report.summary = std::to_string(rows.size()) + " levels";
  return report;
}

ContentReport ContentCheck::checkMotoData(const std::string& text, std::string file) {
  ContentReport report{std::move(file), {}, {}};
  constexpr std::size_t expected = MotoData::motoCount * MotoData::levelCount;
  const std::vector<TextLine> rows = dataRows(text, expected, "bike level", report);
  struct Attribute {
    std::size_t field;
    const char* name;
    float lo, hi;  // inclusive
  };
  // Speed time and brake distance must stay on the spans of their lines; the speed (engine power) has no line.
  const Attribute attributes[] = {{2, "speed", 1.f, 1000.f},
                                  {3, "speed time", MotoData::motoMaxSpeedTime, MotoData::motoMinSpeedTime},
                                  {4, "brake distance", MotoData::motoMaxBrakeDis, MotoData::motoMinBrakeDis}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TextLine& row = rows[i];
    const int bike = static_cast<int>(i) / MotoData::levelCount;
    const int level = static_cast<int>(i) % MotoData::levelCount + 1;
    const std::string where = "bike " + std::to_string(bike) + " level " + std::to_string(level) + ": ";
    const std::vector<std::string> f = Util::split(row.text, ',');
    if (f.size() < 7) {
      report.add(row.number, where + "7 fields needed, found " + std::to_string(f.size()));
      continue;
    }
    for (const Attribute& a : attributes) {
      const std::string& field = f[a.field];
      float v = 0.f;
      if (field.empty()) {
        if (level == 1) report.add(row.number, where + a.name + " is empty; the level-1 row gives every attribute");
      } else if (!strictFloat(field, v)) {
        report.add(row.number, where + a.name + " " + inQuotes(field) + " is not a number");
      } else if (v < a.lo || v > a.hi) {
        report.add(row.number, where + a.name + " " + field + " is outside " + number(a.lo) + ".." + number(a.hi));
      }
    }
    if (level >= 2) {
      for (std::size_t field : {std::size_t{5}, std::size_t{6}}) {
        const char* name = field == 5 ? "upgrade price" : "upgrade time";
        float v = 0.f;
        if (!strictFloat(f[field], v) || v < 0.f || v >= 2147483648.f) {
          report.add(row.number, where + name + " " + inQuotes(f[field]) + " is not a number from 0 up");
        }
      }
    }
  }
  report.summary = std::to_string(rows.size()) + " bike level rows";
  return report;
}

ContentReport ContentCheck::checkAchievementData(const std::string& text, std::string file) {
  ContentReport report{std::move(file), {}, {}};
  const std::vector<TextLine> rows = dataRows(text, AchievementData::achievementCount, "achievement", report);
  const auto numbers = [&](const std::string& field, bool list, const char* name, int line, std::vector<int>& out) {
    out.clear();
    for (const std::string& part : list ? Util::split(field, '-') : std::vector<std::string>{field}) {
      int v = 0;
      if (!strictInt(part, v)) {
        report.add(line, std::string(name) + " " + inQuotes(field) + " is not " +
                             (list ? "whole numbers joined by '-'" : "a whole number"));
        return false;
      }
      out.push_back(v);
    }
    return true;
  };
  for (const TextLine& row : rows) {
    const std::vector<std::string> f = Util::split(row.text, ',');
    if (f.size() != 5) {
      report.add(row.number, f.size() < 5 ? "5 fields needed, found " + std::to_string(f.size())
                                          : "more than 5 fields: the content must not hold a comma");
      continue;
    }
    int num = 0;
    if (!intInRange(f, 1, "num", 1, kIntMax, row.number, report, num)) continue;
    const bool list = num >= 2;
    std::vector<int> thresholds, rewards;
    const bool thresholdsOk = numbers(f[2], list, "thresholds", row.number, thresholds);
    const bool rewardsOk = numbers(f[4], list, "rewards", row.number, rewards);
    if (thresholdsOk) {
      if (list && static_cast<int>(thresholds.size()) != num) {
        report.add(row.number, "num is " + std::to_string(num) + " but " + std::to_string(thresholds.size()) +
                                   " thresholds are given");
      }
      for (std::size_t j = 1; j < thresholds.size(); ++j) {
        if (thresholds[j] <= thresholds[j - 1]) {
          report.add(row.number, "thresholds " + inQuotes(f[2]) + " are not ascending");
          break;
        }
      }
    }
    if (thresholdsOk && rewardsOk && rewards.size() < thresholds.size()) {
      report.add(row.number, std::to_string(rewards.size()) + " rewards for " + std::to_string(thresholds.size()) +
                                 " thresholds");
    }
    const std::size_t brackets = static_cast<std::size_t>(std::count(f[3].begin(), f[3].end(), '('));
    if (brackets != 1) {
      report.add(row.number, "content " + inQuotes(f[3]) + " needs exactly one '(' where the threshold goes, has " +
                                 std::to_string(brackets));
    }
  }
  report.summary = std::to_string(rows.size()) + " achievements";
  return report;
}

std::vector<ContentReport> ContentCheck::checkTables(const std::filesystem::path& contentRoot) {
  using Checker = ContentReport (*)(const std::string&, std::string);
  const std::pair<const char*, Checker> tables[] = {{LevelData::resourcePath, &checkLevelData},
                                                    {MotoData::resourcePath, &checkMotoData},
                                                    {AchievementData::resourcePath, &checkAchievementData}};
  std::vector<ContentReport> reports;
  for (const auto& [resource, check] : tables) {
    const std::filesystem::path path = contentRoot / (std::string(resource) + ".txt");
    std::string text;
    if (const std::string problem = readProblem(path, text); !problem.empty()) {
      ContentReport missing{path.string(), "missing", {}};
      missing.add(0, problem);
      reports.push_back(std::move(missing));
      continue;
    }
    reports.push_back(check(text, path.string()));
  }
  return reports;
}

}  // namespace rivora
