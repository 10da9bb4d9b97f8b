#include "core/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/AIWayPointReader.h"
#include "core/AchievementData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "core/TrackData.h"
#include "core/Util.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/PrefabInstantiator.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonAsset.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneAsset.h"
#include "platform/resources/TextAsset.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"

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
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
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
    if (!readFile(path, text)) {
      ContentReport missing{path.string(), "missing", {}};
      missing.add(0, "cannot be read");
      reports.push_back(std::move(missing));
      continue;
    }
    reports.push_back(check(text, path.string()));
  }
  return reports;
}

}  // namespace rivora

// ---- tracks ------------------------------------------------------------------------------------------------------

namespace rivora {

namespace {

using Json = nlohmann::json;

constexpr int kCollisionBudget = 60000;
constexpr int kRenderBudget = 250000;

/// The cooked road collider seen from above: a vertical ray cast against its triangles, bucketed on a 10 m grid.
class RoadSurface {
 public:
  explicit RoadSurface(std::shared_ptr<rv::Mesh> mesh) : mesh_(std::move(mesh)) {
    for (int t = 0; t < mesh_->triangleCount(); ++t) {
      float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
      for (int k = 0; k < 3; ++k) {
        const rv::Vector3& p = vertex(t, k);
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
      }
      for (int x = cell(lo[0]); x <= cell(hi[0]); ++x)
        for (int z = cell(lo[1]); z <= cell(hi[1]); ++z) cells_[{x, z}].push_back(t);
    }
  }

  /// A ray from `from` straight down: true when it meets the road within `reach` metres.
  bool hit(const rv::Vector3& from, float reach) const {
    auto it = cells_.find({cell(from.x), cell(from.z)});
    if (it == cells_.end()) return false;
    for (int t : it->second) {
      const rv::Vector3 &a = vertex(t, 0), &b = vertex(t, 1), &c = vertex(t, 2);
      const double d = double(b.z - c.z) * (a.x - c.x) + double(c.x - b.x) * (a.z - c.z);
      if (std::abs(d) < 1e-12) continue;
      const double u = (double(b.z - c.z) * (from.x - c.x) + double(c.x - b.x) * (from.z - c.z)) / d;
      const double v = (double(c.z - a.z) * (from.x - c.x) + double(a.x - c.x) * (from.z - c.z)) / d;
      if (u < -1e-6 || v < -1e-6 || u + v > 1.0 + 1e-6) continue;
      const double y = u * a.y + v * b.y + (1.0 - u - v) * c.y;
      if (y <= from.y && y >= from.y - reach) return true;
    }
    return false;
  }

 private:
  static int cell(float v) { return static_cast<int>(std::floor(v / 10.f)); }
  const rv::Vector3& vertex(int t, int k) const {
    return mesh_->positions[mesh_->indices[static_cast<std::size_t>(t * 3 + k)]];
  }

  std::shared_ptr<rv::Mesh> mesh_;
  std::map<std::pair<int, int>, std::vector<int>> cells_;
};

rv::Vector3 vec3(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }
float flatDistance(const rv::Vector3& a, const rv::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The lane point nearest `p` on the ground.
std::size_t nearestIndex(const std::vector<rv::Vector3>& points, const rv::Vector3& p) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (flatDistance(points[i], p) < flatDistance(points[best], p)) best = i;
  return best;
}

std::string metres(double v, int decimals = 1) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << v;
  return s.str();
}

bool exists(const std::filesystem::path& root, const std::string& resource, const char* extension) {
  std::error_code ec;
  return std::filesystem::is_regular_file(root / (resource + extension), ec);
}

struct NamedLane {
  std::string file;
  std::vector<rv::Vector3> points;
};

void checkLanes(const std::vector<NamedLane>& lanes, const RoadSurface& road, ContentReport& report) {
  for (const NamedLane& lane : lanes) {
    if (lane.points.size() != lanes.front().points.size())
      report.add(0, lane.file + " has " + std::to_string(lane.points.size()) + " waypoints, " +
                        lanes.front().file + " " + std::to_string(lanes.front().points.size()));
    const std::size_t n = lane.points.size();
    for (std::size_t i = 0; i < n; ++i) {
      const rv::Vector3& p = lane.points[i];
      if (!road.hit({p.x, p.y + 2.f, p.z}, 3.f))
        report.add(0, lane.file + " waypoint " + std::to_string(i) + " is not over the road");
      // Lanes are closed loops: the last point leads back to the first.
      const float gap = flatDistance(p, lane.points[(i + 1) % n]);
      if (gap < 2.f || gap > 15.f)
        report.add(0, lane.file + " waypoints " + std::to_string(i) + " and " + std::to_string((i + 1) % n) + " lie " +
                          metres(gap) + " m apart, not 2 to 15 m");
    }
  }
}

/// The most a lane may turn at one waypoint, degrees: at 2 to 15 m spacing a sharper turn is a bend the riders
/// cannot follow point to point (the cooked lanes turn at most about 23°).
constexpr float kMaxTurnDegrees = 45.f;

void checkBends(const NamedLane& lane, ContentReport& report) {
  const std::size_t n = lane.points.size();
  for (std::size_t i = 0; i < n && n >= 3; ++i) {
    const rv::Vector3 &a = lane.points[(i + n - 1) % n], &b = lane.points[i], &c = lane.points[(i + 1) % n];
    const float ux = b.x - a.x, uz = b.z - a.z, vx = c.x - b.x, vz = c.z - b.z;
    const float turn = std::abs(std::atan2(ux * vz - uz * vx, ux * vx + uz * vz)) * 180.f / 3.14159265f;
    if (turn > kMaxTurnDegrees)
      report.add(0, lane.file + " turns " + metres(turn, 0) + " degrees at waypoint " + std::to_string(i) +
                        ", more than the " + metres(kMaxTurnDegrees, 0) + " a bike can follow");
  }
}

/// Circuit lanes in the order M, L, R: left and right on either side of the middle, at similar mean offsets.
void checkLaneSides(const std::vector<NamedLane>& lanes, ContentReport& report) {
  const std::vector<rv::Vector3>& mid = lanes[0].points;
  const std::size_t n = mid.size();
  double sum[2] = {0.0, 0.0};
  for (std::size_t k = 1; k <= 2; ++k) {
    if (lanes[k].points.size() != n) return;  // reported with the counts
    for (std::size_t i = 0; i < n; ++i) {
      const rv::Vector3 &m = mid[i], &next = mid[(i + 1) % n], &p = lanes[k].points[i];
      const float dx = next.x - m.x, dz = next.z - m.z, len = std::hypot(dx, dz);
      if (len <= 0.f) continue;
      // Metres to the right of the middle lane's direction of travel.
      const float right = ((p.x - m.x) * dz - (p.z - m.z) * dx) / len;
      const bool wrongSide = k == 1 ? right > -0.5f : right < 0.5f;
      if (wrongSide) {
        report.add(0, lanes[k].file + " waypoint " + std::to_string(i) + " lies " + metres(right) +
                          " m right of the middle lane, not on its " + (k == 1 ? "left" : "right"));
        return;
      }
      sum[k - 1] += std::abs(right);
    }
  }
  const double left = sum[0] / double(n), right = sum[1] / double(n);
  if (std::max(left, right) > 1.3 * std::min(left, right))
    report.add(0, "the side lanes lie " + metres(left) + " m left and " + metres(right) +
                      " m right of the middle on average, not alike");
}

/// The minimap a uniformly scaled, unrotated copy: its reference points as far apart as the track's times its scale,
/// in the same direction.
void checkMiniMapPoints(const Json& side, const Json& miniMap, ContentReport& report) {
  const rv::Vector3 a = vec3(side["mapPoints"]["mapPoint1"]), b = vec3(side["mapPoints"]["mapPoint2"]);
  const rv::Vector3 ma = vec3(miniMap["miniMapPoint1"]), mb = vec3(miniMap["miniMapPoint2"]);
  const double scale = miniMap["scale"].get<double>();
  const double track = flatDistance(a, b), map = flatDistance(ma, mb);
  if (track <= 0.0 || map <= 0.0) {
    report.add(0, "mapPoint1 and mapPoint2 (or their minimap points) coincide");
    return;
  }
  const double cosine = ((b.x - a.x) * (mb.x - ma.x) + (b.z - a.z) * (mb.z - ma.z)) / (track * map);
  if (std::abs(map / track - scale) > 0.01 * scale || cosine < 0.999)
    report.add(0, "miniMapPoint1/2 of " + miniMap["name"].get<std::string>() + " do not match mapPoint1/2 at scale " +
                      std::to_string(scale) + " (ratio " + std::to_string(map / track) + ", direction cosine " +
                      metres(cosine, 4) + ")");
}

ContentReport checkTrack(int id, const std::filesystem::path& cooked, const std::filesystem::path& content) {
  const TrackInfo& info = TrackData::allTrack[static_cast<std::size_t>(id)];
  const std::filesystem::path sidecarPath = cooked / "tracks" / (info.name + ".json");
  ContentReport report{"track " + std::to_string(id) + " (" + info.name + ")", "not checked", {}};

  // Every file the catalogue names.
  const std::string model = "track_indo/" + info.name;
  if (!exists(cooked, model, ".prefab.json")) report.add(0, model + ".prefab.json is missing");
  if (!exists(cooked, "miniMap_indo/" + info.miniMapName, ".glb"))
    report.add(0, "minimap " + info.miniMapName + " is missing");
  if (!exists(cooked, "miniMap_indo/" + info.miniMapName, ".prefab.json"))
    report.add(0, "minimap prefab " + info.miniMapName + " is missing");
  if (!exists(cooked, "skyBox/" + info.skyBoxName, ".png")) report.add(0, "sky " + info.skyBoxName + " is missing");
  if (info.extraCollider != "null" && !exists(cooked, "track_indo/" + info.extraCollider, ".prefab.json"))
    report.add(0, "extra collider set " + info.extraCollider + " is missing");
  std::vector<NamedLane> lanes;
  for (const std::string& file : TrackData::wayPointFiles(id)) {
    std::string text;
    if (!ContentCheck::readFile(content / "AIWayPoints" / (file + ".txt"), text)) {
      report.add(0, "waypoint file " + file + " is missing");
      continue;
    }
    lanes.push_back({file, AIWayPointReader::parse(text, file).points});
  }

  std::string text;
  if (!ContentCheck::readFile(sidecarPath, text)) {
    report.add(0, sidecarPath.string() + " is missing: cook the tracks");
    return report;
  }
  Json side;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(text, side, failure) || !side.is_object()) {
    report.add(0, sidecarPath.string() + " is not JSON");
    return report;
  }
  std::shared_ptr<rv::Mesh> roadMesh;
  for (const Json& c : side["files"]["colliders"])
    if (c["tag"] == "Road") {
      const std::filesystem::path file = cooked / (c["mesh"].get<std::string>() + ".glb");
      std::string bytes;
      if (ContentCheck::readFile(file, bytes)) roadMesh = rv::Mesh::loadGlb(bytes, file);
    }
  if (!roadMesh) {
    report.add(0, "no road collider (layer Road, tag Road) to check against");
    return report;
  }
  const RoadSurface road(roadMesh);
  const bool drag = TrackData::isDragTrack(id);

  // The route of this track among the model's.
  const Json* route = nullptr;
  for (const Json& r : side["routes"])
    if (r["wayPointName"] == info.wayPointName) route = &r;
  if (!route) {
    report.add(0, "the cooked model has no route with the lanes " + info.wayPointName);
    return report;
  }

  if (lanes.size() == TrackData::wayPointFiles(id).size() && !lanes.empty()) {
    checkLanes(lanes, road, report);
    for (const NamedLane& lane : lanes) checkBends(lane, report);
    if (!drag) checkLaneSides(lanes, report);

    // Start slots on the road, each facing the first point of its lane.
    for (std::size_t slot = 0; slot < 6; ++slot) {
      const rv::Vector3& p = info.motoPos[slot];
      const std::string who = "start slot " + std::to_string(slot);
      if (!road.hit({p.x, p.y + 2.f, p.z}, 3.f)) report.add(0, who + " is not on the road");
      std::size_t lane = slot;
      if (!drag) lane = info.curRoad[slot] == CurrentRoad::Mid ? 0 : (info.curRoad[slot] == CurrentRoad::Left ? 1 : 2);
      // The race starts on the lane's closing stretch: from its last point (behind the grid) to its first.
      const rv::Vector3& from = lanes[lane].points.back();
      const rv::Vector3& target = lanes[lane].points.front();
      const float yaw = info.motoAngle[slot].y * 3.14159265f / 180.f;
      const float dx = target.x - from.x, dz = target.z - from.z, len = std::hypot(dx, dz);
      const float cosine = len > 0.f ? (std::sin(yaw) * dx + std::cos(yaw) * dz) / len : 0.f;
      if (cosine <= 0.9f)
        report.add(0, who + " does not face along " + lanes[lane].file + " towards waypoint 0 (direction cosine " +
                          metres(cosine, 2) + ", more than 0.9 wanted)");
    }
  }

  checkMiniMapPoints(side, (*route)["miniMap"], report);

  // Lap triggers wider than the road: its centre over the road, both ends past its edges.
  std::vector<const Json*> volumes;
  for (const Json& t : side["triggers"]) {
    const std::string name = t["name"];
    if (name == "colliderTerminal" || name == "colliderHalf" || name == "tempColliderTerminal") volumes.push_back(&t);
  }
  for (const Json& f : side["timeFlags"]) volumes.push_back(&f);
  for (const Json* v : volumes) {
    const rv::Vector3 c = vec3((*v)["position"]);
    const float half = 0.5f * (*v)["size"][0].get<float>(), up = 0.5f * (*v)["size"][1].get<float>();
    const float yaw = (*v)["rotation"][1].get<float>() * 3.14159265f / 180.f;
    const float rx = std::cos(yaw), rz = -std::sin(yaw);  // the box's across axis
    const std::string who = (*v)["name"].get<std::string>() + " at lap " + metres((*v)["lapFraction"].get<double>(), 3);
    if (!road.hit({c.x, c.y + up, c.z}, 2.f * up)) report.add(0, who + " does not stand over the road");
    for (float side : {-1.f, 1.f})
      if (road.hit({c.x + side * half * rx, c.y + up, c.z + side * half * rz}, 2.f * up))
        report.add(0, who + " is narrower than the road (" + metres(2.f * half) + " m)");
  }

  // colliderHalf about half a lap from the line.
  const Json* half = nullptr;
  const Json* terminal = nullptr;
  for (const Json& t : side["triggers"]) {
    if (t["name"] == "colliderHalf") half = &t;
    if (t["name"] == "colliderTerminal") terminal = &t;
  }
  if (!half || !terminal) {
    report.add(0, "colliderHalf or colliderTerminal is missing");
  } else if (!lanes.empty() && !lanes.front().points.empty()) {
    const std::vector<rv::Vector3>& mid = lanes.front().points;
    if (drag) {
      const double f = (*half)["lapFraction"].get<double>();
      if (f < 0.4 || f > 0.6)
        report.add(0, "colliderHalf lies at " + metres(f * 100.0) + " % of the strip, not mid-strip");
    } else {
      const std::size_t n = mid.size();
      const std::size_t h = nearestIndex(mid, vec3((*half)["position"]));
      const std::size_t t = nearestIndex(mid, vec3((*terminal)["position"]));
      const double f = double((h + n - t) % n) / double(n);
      if (f < 0.35 || f > 0.65)
        report.add(0, "colliderHalf lies at " + metres(f * 100.0) + " % of the lap by waypoint index, not 35 to 65 %");
    }
  }

  // Checkpoints in lap order, the last at the finish.
  const Json& flags = side["timeFlags"];
  if (flags.size() != 4) report.add(0, std::to_string(flags.size()) + " checkpoints, 4 wanted");
  for (std::size_t i = 1; i < flags.size(); ++i)
    if (flags[i]["lapFraction"].get<double>() <= flags[i - 1]["lapFraction"].get<double>())
      report.add(0, "checkpoint " + std::to_string(i) + " does not follow checkpoint " + std::to_string(i - 1));

  const int render = side["triangles"]["render"], collision = side["triangles"]["collision"];
  if (collision > kCollisionBudget)
    report.add(0, "the colliders have " + std::to_string(collision) + " triangles, at most " +
                      std::to_string(kCollisionBudget) + " allowed");
  if (render > kRenderBudget)
    report.add(0, "the render meshes have " + std::to_string(render) + " triangles, at most " +
                      std::to_string(kRenderBudget) + " allowed");

  const Json& m = (*route)["measured"];
  report.summary = std::string(drag ? "strip " : "lap ") + metres(m["lapLength"].get<double>() / 1000.0, 2) + " km, " +
                   std::to_string(m["corners"].get<int>()) + " corners, tightest " +
                   metres(m["tightestRadius"].get<double>(), 0) + " m, elevation " +
                   metres(m["elevationRange"].get<double>()) + " m, width " + metres(m["width"].get<double>()) +
                   " m, " + std::to_string(lanes.empty() ? 0 : lanes.front().points.size()) + " waypoints, " +
                   std::to_string(render) + "/" + std::to_string(collision) + " triangles";
  return report;
}

}  // namespace

std::vector<ContentReport> ContentCheck::checkTracks(const std::filesystem::path& cookedRoot,
                                                     const std::filesystem::path& contentRoot) {
  std::vector<ContentReport> reports;
  for (int id = 0; id < TrackData::trackCount; ++id) reports.push_back(checkTrack(id, cookedRoot, contentRoot));
  return reports;
}

std::string ContentCheck::tracksVerdict(const std::vector<ContentReport>& trackReports) {
  const auto bad =
      std::count_if(trackReports.begin(), trackReports.end(), [](const ContentReport& r) { return !r.ok(); });
  if (bad == 0) return "tracks: " + std::to_string(trackReports.size()) + " ok";
  return "tracks: " + std::to_string(bad) + " of " + std::to_string(trackReports.size()) + " with problems";
}

}  // namespace rivora

// ---- panels ------------------------------------------------------------------------------------------------------

namespace rivora {

namespace {

using PanelJson = nlohmann::json;

/// What one panel check carries down the node tree.
struct PanelWalk {
  rv::Resources& store;
  const rv::ComponentRegistry* registry;
  const PanelJson& root;
  ContentReport& report;
  int widgets = 0;
  int sprites = 0;

  void add(const std::string& widget, const std::string& what) { report.add(0, widget + ": " + what); }
};

/// The node at a path of child names ("a/b") below `from`; "" and "." are `from` itself. Null when a name is not
/// among the children.
const PanelJson* childAt(const PanelJson& from, std::string_view path) {
  const PanelJson* at = &from;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const PanelJson* next = nullptr;
    if (auto c = at->find("children"); c != at->end() && c->is_array())
      for (const PanelJson& child : *c)
        if (child.is_object() && child.value("name", std::string()) == part) {
          next = &child;
          break;
        }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

/// Whether any loader type has a file for the path: for asset fields of components this check does not know.
bool anyAssetExists(rv::Resources& store, const std::string& path) {
  const std::type_index types[] = {typeid(rv::Texture),   typeid(rv::UIAtlas), typeid(rv::UIFont),
                                   typeid(rv::Prefab),    typeid(rv::TextAsset), typeid(rv::JsonAsset),
                                   typeid(rv::Mesh),      typeid(rv::Material), typeid(rv::AudioClip),
                                   typeid(rv::SceneAsset)};
  for (const std::type_index& t : types)
    if (store.hasLoader(t) && store.exists(t, path)) return true;
  return false;
}

/// Checks every {"asset": ...} and {"node": ...} value in a component's field (arrays included).
void checkValues(PanelWalk& walk, const std::string& widget, const std::string& type, const std::string& key,
                 const PanelJson& v) {
  if (v.is_array()) {
    for (const PanelJson& e : v) checkValues(walk, widget, type, key, e);
    return;
  }
  if (!v.is_object()) return;
  if (auto a = v.find("asset"); a != v.end() && a->is_string()) {
    const std::string path = a->get<std::string>();
    if (path == "null") return;
    bool found = false;
    const char* kind = "asset";
    if (key == "atlas") {
      kind = "atlas";
      found = walk.store.exists(typeid(rv::UIAtlas), path);
    } else if (key == "texture") {
      kind = "texture";
      found = walk.store.exists(typeid(rv::Texture), path);
    } else if (key == "font") {
      kind = "font";
      found = walk.store.exists(typeid(rv::UIFont), path);
    } else {
      found = anyAssetExists(walk.store, path);
    }
    if (!found) walk.add(widget, type + " /" + key + ": the " + kind + " \"" + path + "\" does not exist");
  }
  if (auto n = v.find("node"); n != v.end() && n->is_string()) {
    if (!childAt(walk.root, n->get<std::string>()))
      walk.add(widget, type + " /" + key + ": no node \"" + n->get<std::string>() + "\" in the panel");
  }
}

/// The atlas a UISprite draws from: the one it names, else the engine's shapes. Null (with the problem reported)
/// when it does not load.
std::shared_ptr<rv::UIAtlas> spriteAtlas(PanelWalk& walk, const std::string& widget, const PanelJson& sprite,
                                         std::string& atlasName) {
  atlasName = "UI/atlases/Shapes";
  // JSON null leaves the field empty, and an empty atlas wakes up as the shapes.
  if (auto a = sprite.find("atlas"); a != sprite.end() && !a->is_null()) {
    if (!a->is_object() || !a->contains("asset") || !(*a)["asset"].is_string()) {
      walk.add(widget, "UISprite /atlas: expected {\"asset\": path}");
      return nullptr;
    }
    atlasName = (*a)["asset"].get<std::string>();
  }
  if (!walk.store.exists(typeid(rv::UIAtlas), atlasName)) return nullptr;  // reported with the asset values
  std::shared_ptr<rv::UIAtlas> atlas = walk.store.load<rv::UIAtlas>(atlasName);
  if (!atlas) walk.add(widget, "UISprite /atlas: \"" + atlasName + "\" does not load");
  return atlas;
}

void checkNode(PanelWalk& walk, const PanelJson& node, const std::string& parent, int depth) {
  if (!node.is_object()) {
    walk.add(parent.empty() ? "/" : parent, "a child that is not a node object");
    return;
  }
  const auto name = node.find("name");
  const std::string own = name != node.end() && name->is_string() ? name->get<std::string>() : "?";
  const std::string widget = parent.empty() ? own : parent + "/" + own;
  if (name == node.end() || !name->is_string()) walk.add(widget, "the node has no \"name\"");
  if (depth > 64) {
    walk.add(widget, "nodes nested more than 64 deep");
    return;
  }
  if (auto nested = node.find("prefab"); nested != node.end()) {
    if (!nested->is_string() || !walk.store.exists(typeid(rv::Prefab), nested->get<std::string>()))
      walk.add(widget, "the nested prefab " + nested->dump() + " does not exist");
  }
  ++walk.widgets;

  // The node's sprite first: its button and animation name sprites of the same atlas.
  std::shared_ptr<rv::UIAtlas> atlas;
  std::string atlasName;
  const auto components = node.find("components");
  if (components != node.end() && !components->is_array()) walk.add(widget, "\"components\" is not an array");
  const bool listed = components != node.end() && components->is_array();
  if (listed)
    for (const PanelJson& c : *components)
      if (c.is_object() && c.value("type", std::string()) == "UISprite") {
        ++walk.sprites;
        atlas = spriteAtlas(walk, widget, c, atlasName);
        const std::string sprite = c.contains("spriteName") && c["spriteName"].is_string()
                                       ? c["spriteName"].get<std::string>()
                                       : std::string("white");
        if (atlas && !atlas->sprite(sprite))
          walk.add(widget, "UISprite: the atlas \"" + atlasName + "\" has no sprite \"" + sprite + "\"");
      }
  for (std::size_t i = 0; listed && i < components->size(); ++i) {
    const PanelJson& c = (*components)[i];
    const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
    if (type.empty()) {
      walk.add(widget, "component " + std::to_string(i) + " has no \"type\"");
      continue;
    }
    if (walk.registry && !walk.registry->find(type)) walk.add(widget, "unknown component type \"" + type + "\"");
    for (auto it = c.begin(); it != c.end(); ++it) checkValues(walk, widget, type, it.key(), it.value());
    // A button that tints another widget swaps that widget's sprite, which this node's atlas need not hold.
    if (type == "UIButton" && atlas && !(c.contains("tweenTarget") && !c["tweenTarget"].is_null())) {
      for (const char* key : {"pressedSprite", "disabledSprite"}) {
        const std::string s = c.value(key, std::string());
        if (!s.empty() && !atlas->sprite(s))
          walk.add(widget, "UIButton /" + std::string(key) + ": the atlas \"" + atlasName + "\" has no sprite \"" + s + "\"");
      }
    }
    if (type == "UISpriteAnimation") {
      const std::string prefix = c.value("namePrefix", std::string());
      if (!atlas) {
        walk.add(widget, "UISpriteAnimation: no UISprite with an atlas on the same node");
      } else {
        const auto& all = atlas->sprites();
        const auto first = all.lower_bound(prefix);
        if (first == all.end() || first->first.compare(0, prefix.size(), prefix) != 0)
          walk.add(widget, "UISpriteAnimation: no sprite of \"" + atlasName + "\" starts with \"" + prefix + "\"");
      }
    }
    if (type == "UIAnimation" && c.contains("clips") && c["clips"].is_array()) {
      for (const PanelJson& clip : c["clips"]) {
        if (!clip.is_object() || !clip.contains("tracks") || !clip["tracks"].is_array()) continue;
        for (const PanelJson& t : clip["tracks"]) {
          if (!t.is_object() || !t.contains("path") || !t["path"].is_string()) continue;
          const std::string path = t["path"].get<std::string>();
          if (!childAt(node, path))
            walk.add(widget, "UIAnimation clip \"" + clip.value("name", std::string()) + "\": no node \"" + path +
                                 "\" below this one");
        }
      }
    }
  }
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      walk.add(widget, "\"children\" is not an array");
      return;
    }
    for (const PanelJson& child : *children) checkNode(walk, child, widget, depth + 1);
  }
}

/// Builds the panel as the game would, in a scratch engine, without waking anything: the tree is made inside an
/// outer construction and destroyed before it ends, so no awake or onEnable runs. Catches what only the
/// component readers know (unknown fields, bad values). The reader's first error, or "" when it builds.
std::string buildError(const std::string& text, const std::filesystem::path& file, rv::Resources& store,
                       const rv::ComponentRegistry& registry) {
  std::string errors;
  const rv::Log::Sink previous = rv::Log::setSink([&](rv::LogLevel level, std::string_view line) {
    if (level < rv::LogLevel::Error) return;
    if (!errors.empty()) errors += "; ";
    errors += line;
  });
  {
    rv::Engine engine;
    engine.setResources(&store);
    engine.setRegistry(&registry);
    std::shared_ptr<rv::Prefab> prefab = rv::Prefab::parse(text, file, store);
    engine.beginConstruction();
    rv::GameObject* root = prefab ? rv::PrefabInstantiator(engine, registry, store).instantiate(*prefab) : nullptr;
    if (root) engine.destroy(root);
    engine.endConstruction();
    if (prefab && !root && errors.empty()) errors = "the panel does not build";
  }
  rv::Log::setSink(previous);
  return errors;
}

}  // namespace

ContentReport ContentCheck::checkPanel(const std::filesystem::path& file, rv::Resources& store,
                                       const rv::ComponentRegistry* registry) {
  ContentReport report{file.string(), "not read", {}};
  std::string text;
  if (!readFile(file, text)) {
    report.add(0, "cannot be read");
    return report;
  }
  PanelJson root;
  if (rv::JsonFile::Failure failure; !rv::JsonFile::parse(text, root, failure)) {
    report.add(0, failure.syntax ? "not JSON: " + failure.message : failure.pointer + ": " + failure.message);
    return report;
  }
  if (!root.is_object()) {
    report.add(0, "not a node object");
    return report;
  }
  PanelWalk walk{store, registry, root, report};
  checkNode(walk, root, "", 0);
  if (registry) {
    if (const std::string error = buildError(text, file, store, *registry); !error.empty())
      report.add(0, "does not load in the game: " + error);
  }
  report.summary = std::to_string(walk.widgets) + " widgets, " + std::to_string(walk.sprites) + " sprites";
  return report;
}

std::vector<ContentReport> ContentCheck::checkPanels(const std::filesystem::path& cookedRoot,
                                                     const std::filesystem::path& contentRoot,
                                                     const rv::ComponentRegistry* registry) {
  rv::Resources store(cookedRoot, contentRoot);
  rv::ComponentRegistry scratch;
  rv::registerEngine(store, scratch);
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& root : {cookedRoot, contentRoot}) {
    std::error_code ec;
    if (root.empty() || !std::filesystem::is_directory(root, ec)) continue;
    for (auto e = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && e != std::filesystem::recursive_directory_iterator(); e.increment(ec)) {
      const std::string leaf = e->path().filename().string();
      constexpr std::string_view ext = ".panel.json";
      if (e->is_regular_file(ec) && leaf.size() > ext.size() && leaf.compare(leaf.size() - ext.size(), ext.size(), ext) == 0)
        files.push_back(e->path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<ContentReport> reports;
  for (const std::filesystem::path& f : files) reports.push_back(checkPanel(f, store, registry));
  return reports;
}

std::string ContentCheck::panelsVerdict(const std::vector<ContentReport>& panelReports) {
  const auto bad =
      std::count_if(panelReports.begin(), panelReports.end(), [](const ContentReport& r) { return !r.ok(); });
  if (bad == 0) return "panels: " + std::to_string(panelReports.size()) + " ok";
  return "panels: " + std::to_string(bad) + " of " + std::to_string(panelReports.size()) + " with problems";
}

}  // namespace rivora
