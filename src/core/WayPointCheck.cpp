#include "core/WayPointCheck.h"

#include <algorithm>
#include <map>

#include "core/AIWayPointReader.h"
#include "core/ContentCheck.h"
#include "core/TrackData.h"
#include "core/Util.h"

namespace rivora {

ContentReport WayPointCheck::checkFile(const std::string& text, std::string file, int& points) {
  ContentReport report{std::move(file), {}, {}};
  points = 0;
  const std::vector<TextLine> lines = Util::splitNumbered(text);
  if (lines.empty()) {
    report.add(0, "empty: a count line is needed");
    report.summary = "no points";
    return report;
  }
  int count = 0;
  if (!ContentCheck::strictInt(lines[0].text, count) || count < 0) {
    report.add(lines[0].number, "the count '" + lines[0].text + "' is not a whole number >= 0");
  }
  const int pointLines = static_cast<int>(lines.size()) - 1;
  if (report.ok() && pointLines != count) {
    report.add(lines[0].number, "the count is " + std::to_string(count) + " but " + std::to_string(pointLines) +
                                    " point lines follow");
  }
  struct Point {
    rv::Vector3 at;
    int line;
  };
  std::vector<Point> read;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Util::split(lines[i].text, ',');
    float xyz[3] = {0.f, 0.f, 0.f}, v = 0.f;
    bool ok = f.size() >= 3;
    for (std::size_t k = 0; ok && k < 3; ++k) ok = ContentCheck::strictFloat(f[k], xyz[k]);
    if (!ok) {
      report.add(lines[i].number, "a point needs three numbers x,y,z");
      continue;
    }
    if (f.size() >= 4 && !ContentCheck::strictFloat(f[3], v)) {
      report.add(lines[i].number, "the speed limit '" + f[3] + "' is not a number");
      continue;
    }
    read.push_back({{xyz[0], xyz[1], xyz[2]}, lines[i].number});
    ++points;
  }
  // The reader drops such a point: a leg of no length has no direction to ride or to cast along. Round the loop,
  // the last point is the one dropped.
  for (std::size_t i = 1; i < read.size(); ++i) {
    if (!AIWayPointReader::sameSpot(read[i - 1].at, read[i].at)) continue;
    report.add(read[i].line, "the point repeats the one on line " + std::to_string(read[i - 1].line) +
                                 "; the leg between them has no length");
    --points;
  }
  if (points >= 2 && AIWayPointReader::sameSpot(read.back().at, read.front().at)) {
    report.add(read.back().line, "the last point repeats the first, on line " + std::to_string(read.front().line) +
                                     "; the leg that closes the loop has no length");
    --points;
  }
  report.summary = std::to_string(points) + " points";
  return report;
}

std::vector<ContentReport> WayPointCheck::checkFolder(const std::filesystem::path& contentRoot,
                                                     const std::filesystem::path& cookedRoot) {
  std::vector<ContentReport> reports;
  std::map<std::string, std::pair<std::size_t, int>> byName;  // resource name -> report index, points
  // The source lanes first, then the cooked ones, which the game reads before them and so win in `byName`.
  for (const std::filesystem::path& root : {contentRoot, cookedRoot}) {
    if (root.empty()) continue;
    const ContentCheck::Listing listing = ContentCheck::listFiles(root / "AIWayPoints", ".txt", false);
    for (const std::filesystem::path& path : listing.files) {
      std::string text;
      int points = 0;
      if (const std::string problem = ContentCheck::readProblem(path, text); !problem.empty()) {
        ContentReport unreadable{path.string(), "unreadable", {}};
        unreadable.add(0, problem);
        reports.push_back(std::move(unreadable));
        continue;
      }
      reports.push_back(checkFile(text, path.string(), points));
      byName[path.stem().string()] = {reports.size() - 1, points};
    }
    ContentCheck::reportSkipped(listing, reports);
  }

  // A circuit's lanes lie across the road from each other point by point, so they must have as many points.
  for (int track = 0; track < TrackData::trackCount; ++track) {
    if (TrackData::isDragTrack(track)) continue;
    const std::vector<std::string> lanes = TrackData::wayPointFiles(track);
    const auto reference =
        std::find_if(lanes.begin(), lanes.end(), [&](const std::string& n) { return byName.count(n) != 0; });
    if (reference == lanes.end()) continue;
    const int expected = byName[*reference].second;
    for (const std::string& lane : lanes) {
      const auto it = byName.find(lane);
      if (it == byName.end() || it->second.second == expected) continue;
      reports[it->second.first].add(0, std::to_string(it->second.second) + " points, but its lane " + *reference +
                                           " has " + std::to_string(expected) + "; the lanes of a track must match");
    }
  }
  return reports;
}

}  // namespace rivora
