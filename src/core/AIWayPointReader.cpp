#include "core/AIWayPointReader.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "core/Util.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace rivora {

std::string AIWayPointReader::originData;
std::vector<rv::Vector3> AIWayPointReader::wayPoints;

namespace {

/// Whether the damage of this text has yet to be told: a race reads each lane several times (its count, points,
/// speed limits and length), and one fault is one message. A changed text is told again.
bool firstReadOf(const std::string& text, const std::string& fileName) {
  static std::set<std::pair<std::string, std::size_t>> told;
  return told.emplace(fileName, std::hash<std::string>{}(text)).second;
}

}  // namespace

AIWayPointReader::Lane AIWayPointReader::parse(const std::string& text, const std::string& fileName) {
  Lane lane;
  const bool tell = firstReadOf(text, fileName);
  const auto error = [tell](const auto&... parts) {
    if (tell) rv::Log::error(parts...);
  };
  const std::vector<TextLine> lines = Util::splitNumbered(text);
  if (lines.empty()) {
    error(folder, fileName, ": no count line; the lane has no points");
    return lane;
  }
  int count = 0;
  if (!Util::parseInt(lines[0].text, count) || count < 0) {
    error(folder, fileName, ":", lines[0].number, ": the point count is not a whole number >= 0; the lane "
                   "has no points");
    return lane;
  }
  const std::size_t wanted = static_cast<std::size_t>(count);
  const std::size_t present = std::min(wanted, lines.size() - 1);
  if (present < wanted) {
    error(folder, fileName, ":", lines[0].number, ": the count says ", count, " points but only ", present,
                   " lines follow; reading those");
  }
  lane.points.reserve(present);
  lane.maxSpeeds.reserve(present);
  int lastLine = 0;
  for (std::size_t i = 1; i <= present; ++i) {
    const std::vector<std::string> fields = Util::split(lines[i].text, ',');
    rv::Vector3 p;
    if (fields.size() < 3 || !Util::parseFloat(fields[0], p.x) || !Util::parseFloat(fields[1], p.y) ||
        !Util::parseFloat(fields[2], p.z)) {
      error(folder, fileName, ":", lines[i].number, ": a point needs three numbers x,y,z; line skipped");
      continue;
    }
    float maxSpeed = 0.f;
    if (fields.size() >= 4 && !Util::parseFloat(fields[3], maxSpeed)) {
      error(folder, fileName, ":", lines[i].number, ": the speed limit is not a number; taken as 0");
      maxSpeed = 0.f;
    }
    if (!lane.points.empty() && sameSpot(lane.points.back(), p)) {
      error(folder, fileName, ":", lines[i].number, ": the point repeats the one before it; dropped");
      continue;
    }
    lane.points.push_back(p);
    lane.maxSpeeds.push_back(maxSpeed);
    lastLine = lines[i].number;
  }
  if (lane.points.size() >= 2 && sameSpot(lane.points.back(), lane.points.front())) {
    error(folder, fileName, ":", lastLine, ": the last point repeats the first, where the loop closes; dropped");
    lane.points.pop_back();
    lane.maxSpeeds.pop_back();
  }
  return lane;
}

bool AIWayPointReader::sameSpot(const rv::Vector3& a, const rv::Vector3& b) {
  constexpr float kSameSpot = 1e-3f;  // m
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < kSameSpot * kSameSpot;
}

float AIWayPointReader::roadLength(const std::vector<rv::Vector3>& points) {
  float length = 0.f;
  for (std::size_t i = 0; i < points.size(); ++i)
    length += rv::Vector3::distance(points[i], points[(i + 1) % points.size()]);
  return length;
}

bool AIWayPointReader::getOriginData(rv::Resources& resources, const std::string& fileName) {
  std::shared_ptr<rv::TextAsset> asset = resources.load<rv::TextAsset>(folder + fileName);
  if (!asset) {
    originData.clear();
    rv::Log::error(folder, fileName, ": missing waypoint resource; the lane has no points");
    return false;
  }
  // Only the text is kept; the cache lets the asset go at the next unloadUnusedAssets.
  originData = asset->text();
  return true;
}

void AIWayPointReader::releaseOriginData() {
  originData.clear();
  originData.shrink_to_fit();
}

int AIWayPointReader::getWayPointsCount(rv::Resources& resources, const std::string& fileName) {
  if (!getOriginData(resources, fileName)) return 0;
  return static_cast<int>(parse(originData, fileName).points.size());
}

std::vector<rv::Vector3> AIWayPointReader::getWayPoints(rv::Resources& resources, const std::string& fileName) {
  wayPoints = getOriginData(resources, fileName) ? parse(originData, fileName).points : std::vector<rv::Vector3>{};
  return wayPoints;
}

std::vector<float> AIWayPointReader::getMaxSpeed(rv::Resources& resources, const std::string& fileName) {
  if (!getOriginData(resources, fileName)) return {};
  return parse(originData, fileName).maxSpeeds;
}

std::string AIWayPointReader::unusable(rv::Resources& resources, const std::string& fileName) {
  const int points = getWayPointsCount(resources, fileName);
  if (points >= 2) return "";
  return std::string(folder) + fileName + " has " + std::to_string(points) + " points; a lane needs at least 2";
}

float AIWayPointReader::getRoadLength(rv::Resources& resources, const std::string& fileName) {
  if (!getOriginData(resources, fileName)) return 0.f;
  return roadLength(parse(originData, fileName).points);
}

}  // namespace rivora
