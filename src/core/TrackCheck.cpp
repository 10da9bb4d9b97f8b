#include "core/TrackCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "core/AIWayPointReader.h"
#include "core/ContentCheck.h"
#include "core/CurrentRoad.h"
#include "core/TrackData.h"
#include "platform/core/Vector3.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Mesh.h"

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

/// [x, y, z] of a field the shape check has passed.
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

/// The first field of a sidecar that the checks below cannot read as they read it ("" when they all can), as
/// "/json/pointer: what": every field is looked at here before the checks touch it, so a wrong type or a short
/// array is a problem of the track instead of a throw out of the checker.
std::string sidecarShapeProblem(const Json& side, const std::string& wayPointName) {
  std::string problem;
  const auto bad = [&](const std::string& at, const char* what) {
    if (problem.empty()) problem = (at.empty() ? "/" : at) + ": " + what;
    return false;
  };
  const auto member = [&](const Json& o, const std::string& at, const char* key, const Json*& out) {
    const auto it = o.find(key);
    if (it == o.end()) return bad(rv::JsonFile::pointer(at, key), "missing");
    out = &*it;
    return true;
  };
  const auto object = [&](const Json& o, const std::string& at) { return o.is_object() || bad(at, "expected an object"); };
  const auto array = [&](const Json& o, const std::string& at) { return o.is_array() || bad(at, "expected an array"); };
  const auto number = [&](const Json& o, const std::string& at, const char* key) {
    const Json* v = nullptr;
    return member(o, at, key, v) && (v->is_number() || bad(rv::JsonFile::pointer(at, key), "expected a number"));
  };
  const auto string = [&](const Json& o, const std::string& at, const char* key) {
    const Json* v = nullptr;
    return member(o, at, key, v) && (v->is_string() || bad(rv::JsonFile::pointer(at, key), "expected a string"));
  };
  // [x, y, z] and longer: the checks read the first `n` numbers.
  const auto numbers = [&](const Json& o, const std::string& at, const char* key, std::size_t n) {
    const Json* v = nullptr;
    if (!member(o, at, key, v)) return false;
    const std::string vat = rv::JsonFile::pointer(at, key);
    if (!v->is_array() || v->size() < n) return bad(vat, n == 3 ? "expected [x, y, z]" : "expected [x, y, ...]");
    for (std::size_t i = 0; i < n; ++i)
      if (!(*v)[i].is_number()) return bad(rv::JsonFile::pointer(vat, i), "expected a number");
    return true;
  };
  const auto volume = [&](const Json& v, const std::string& at) {
    return object(v, at) && string(v, at, "name") && numbers(v, at, "position", 3) && numbers(v, at, "size", 2) &&
           numbers(v, at, "rotation", 2) && number(v, at, "lapFraction");
  };

  if (!object(side, "")) return problem;
  const Json *files = nullptr, *colliders = nullptr, *routes = nullptr, *mapPoints = nullptr, *triggers = nullptr,
             *flags = nullptr, *triangles = nullptr;
  if (member(side, "", "files", files) && object(*files, "/files") &&
      member(*files, "/files", "colliders", colliders) && array(*colliders, "/files/colliders")) {
    for (std::size_t i = 0; i < colliders->size(); ++i) {
      const std::string at = rv::JsonFile::pointer("/files/colliders", i);
      const Json& c = (*colliders)[i];
      if (object(c, at) && c.value("tag", Json()) == "Road") string(c, at, "mesh");
    }
  }
  if (member(side, "", "mapPoints", mapPoints) && object(*mapPoints, "/mapPoints")) {
    numbers(*mapPoints, "/mapPoints", "mapPoint1", 3);
    numbers(*mapPoints, "/mapPoints", "mapPoint2", 3);
  }
  if (member(side, "", "routes", routes) && array(*routes, "/routes")) {
    for (std::size_t i = 0; i < routes->size(); ++i) {
      const std::string at = rv::JsonFile::pointer("/routes", i);
      const Json& r = (*routes)[i];
      if (!object(r, at) || r.value("wayPointName", Json()) != wayPointName) continue;
      const Json *miniMap = nullptr, *measured = nullptr;
      const std::string mat = at + "/miniMap", sat = at + "/measured";
      if (member(r, at, "miniMap", miniMap) && object(*miniMap, mat)) {
        numbers(*miniMap, mat, "miniMapPoint1", 3);
        numbers(*miniMap, mat, "miniMapPoint2", 3);
        number(*miniMap, mat, "scale");
        string(*miniMap, mat, "name");
      }
      if (member(r, at, "measured", measured) && object(*measured, sat)) {
        for (const char* key : {"lapLength", "tightestRadius", "elevationRange", "width"}) number(*measured, sat, key);
        const Json* corners = nullptr;
        if (member(*measured, sat, "corners", corners) && !corners->is_number_integer())
          bad(sat + "/corners", "expected a whole number");
      }
    }
  }
  if (member(side, "", "triggers", triggers) && array(*triggers, "/triggers"))
    for (std::size_t i = 0; i < triggers->size(); ++i) volume((*triggers)[i], rv::JsonFile::pointer("/triggers", i));
  if (member(side, "", "timeFlags", flags) && array(*flags, "/timeFlags"))
    for (std::size_t i = 0; i < flags->size(); ++i) volume((*flags)[i], rv::JsonFile::pointer("/timeFlags", i));
  if (member(side, "", "triangles", triangles) && object(*triangles, "/triangles")) {
    for (const char* key : {"render", "collision"}) {
      const Json* v = nullptr;
      if (member(*triangles, "/triangles", key, v) && !v->is_number_integer())
        bad(std::string("/triangles/") + key, "expected a whole number");
    }
  }
  return problem;
}

/// Where the game reads a lane: the cooked folder's copy, else the source content's (the store's order).
std::filesystem::path laneFile(const std::filesystem::path& cooked, const std::filesystem::path& content,
                               const std::string& lane) {
  const std::string leaf = std::string(AIWayPointReader::folder) + lane + ".txt";
  std::error_code ec;
  if (!cooked.empty() && std::filesystem::exists(cooked / leaf, ec)) return cooked / leaf;
  return content / leaf;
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

}  // namespace

ContentReport TrackCheck::checkTrack(int id, const std::filesystem::path& cooked, const std::filesystem::path& content) {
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
  bool lanesUsable = true;
  for (const std::string& file : TrackData::wayPointFiles(id)) {
    std::string text;
    const std::filesystem::path path = laneFile(cooked, content, file);
    if (const std::string problem = ContentCheck::readProblem(path, text); !problem.empty()) {
      std::error_code ec;
      const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
      report.add(0, "waypoint file " + (missing ? file + " is missing" : path.string() + " " + problem));
      lanesUsable = false;
      continue;
    }
    // The file's own faults are the waypoint check's to report; here only the lane the game would ride counts.
    NamedLane lane{file, {}};
    ContentCheck::loggedErrors([&] { lane.points = AIWayPointReader::parse(text, file).points; });
    if (lane.points.size() < 2) {
      report.add(0, "waypoint file " + path.string() + " gives " + std::to_string(lane.points.size()) +
                        " points; a lane needs at least 2");
      lanesUsable = false;
    }
    lanes.push_back(std::move(lane));
  }

  std::string text;
  if (!ContentCheck::readFile(sidecarPath, text)) {
    report.add(0, sidecarPath.string() + " is missing: cook the tracks");
    return report;
  }
  const Json side = Json::parse(text, nullptr, false);
  if (side.is_discarded() || !side.is_object()) {
    report.add(0, sidecarPath.string() + " is not JSON");
    return report;
  }
  if (const std::string shape = sidecarShapeProblem(side, info.wayPointName); !shape.empty()) {
    report.add(0, sidecarPath.string() + ": " + shape);
    return report;
  }
  std::shared_ptr<rv::Mesh> roadMesh;
  for (const Json& c : side["files"]["colliders"])
    if (c.value("tag", Json()) == "Road") {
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
    if (r.is_object() && r.value("wayPointName", Json()) == info.wayPointName) route = &r;
  if (!route) {
    report.add(0, "the cooked model has no route with the lanes " + info.wayPointName);
    return report;
  }

  if (lanesUsable && lanes.size() == TrackData::wayPointFiles(id).size() && !lanes.empty()) {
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
  } else if (lanesUsable && !lanes.empty()) {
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

std::vector<ContentReport> TrackCheck::checkTracks(const std::filesystem::path& cookedRoot,
                                                     const std::filesystem::path& contentRoot) {
  std::vector<ContentReport> reports;
  for (int id = 0; id < TrackData::trackCount; ++id) reports.push_back(checkTrack(id, cookedRoot, contentRoot));
  return reports;
}

std::string TrackCheck::tracksVerdict(const std::vector<ContentReport>& trackReports) {
  const auto bad =
      std::count_if(trackReports.begin(), trackReports.end(), [](const ContentReport& r) { return !r.ok(); });
  if (bad == 0) return "tracks: " + std::to_string(trackReports.size()) + " ok";
  return "tracks: " + std::to_string(bad) + " of " + std::to_string(trackReports.size()) + " with problems";
}

}  // namespace rivora
