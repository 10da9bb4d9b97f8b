#include "freeride/RoadGraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rivora {

namespace {

/// Reads the text line by line and word by word, remembering the line number for messages.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  /// The next line's words (at most `words.size()`); false at the end of the text.
  bool next(std::vector<std::string_view>& words) {
    words.clear();
    ++number_;  // at the end too: a message then names the line that is missing
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ') ++j;
      if (j > i) words.push_back(line.substr(i, j - i));
      i = j;
    }
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

bool readInt(std::string_view w, int& out) {
  const auto r = std::from_chars(w.data(), w.data() + w.size(), out);
  return r.ec == std::errc() && r.ptr == w.data() + w.size();
}

bool readFloat(std::string_view w, float& out) {
  const auto r = std::from_chars(w.data(), w.data() + w.size(), out);
  return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out);
}

}  // namespace

std::optional<RoadGraph> RoadGraph::parse(std::string_view text, std::string& error) {
  LineReader in(text);
  std::vector<std::string_view> w;
  w.reserve(8);
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(in.number()) + ": " + why;
    return std::nullopt;
  };
  if (!in.next(w) || w.size() != 2 || w[0] != "roadgraph" || w[1] != "1") return fail("expected \"roadgraph 1\"");
  int count = 0;
  if (!in.next(w) || w.size() != 2 || w[0] != "lanes" || !readInt(w[1], count) || count < 1 || count > maxLanes)
    return fail("expected \"lanes N\" with N from 1 to " + std::to_string(maxLanes));
  RoadGraph g;
  g.lanes.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    RoadLane& lane = g.lanes[static_cast<std::size_t>(i)];
    int index = -1, points = 0, major = -1;
    if (!in.next(w) || w.size() != 10 || w[0] != "lane" || !readInt(w[1], index) || w[2] != "speed" ||
        !readFloat(w[3], lane.speed) || w[4] != "junction" || !readInt(w[5], lane.junction) || w[6] != "major" ||
        !readInt(w[7], major) || w[8] != "points" || !readInt(w[9], points))
      return fail("expected \"lane I speed S junction J major M points N\"");
    if (major != 0 && major != 1) return fail("major must be 0 or 1");
    lane.major = major == 1;
    if (index != i) return fail("lane " + std::to_string(i) + " expected here");
    if (!(lane.speed > 0.f && lane.speed <= maxSpeed)) return fail("the speed must be above 0 and at most 100 m/s");
    if (lane.junction < -1 || lane.junction >= maxLanes) return fail("the junction must be -1 or a number below 20000");
    if (points < 2 || points > maxPointsPerLane) return fail("a lane needs 2 to 512 points");
    lane.points.reserve(static_cast<std::size_t>(points));
    lane.distance.reserve(static_cast<std::size_t>(points));
    for (int p = 0; p < points; ++p) {
      rv::Vector3 v;
      if (!in.next(w) || w.size() != 3 || !readFloat(w[0], v.x) || !readFloat(w[1], v.y) || !readFloat(w[2], v.z))
        return fail("expected a point \"X Y Z\"");
      if (std::fabs(v.x) > maxCoordinate || std::fabs(v.y) > maxCoordinate || std::fabs(v.z) > maxCoordinate)
        return fail("a point lies beyond 100 km");
      if (p == 0) {
        lane.distance.push_back(0.f);
      } else {
        const float step = (v - lane.points.back()).magnitude();
        if (!(step > 0.001f)) return fail("two points of a lane coincide");
        lane.distance.push_back(lane.distance.back() + step);
      }
      lane.points.push_back(v);
    }
    lane.length = lane.distance.back();
    if (!in.next(w) || w.empty() || w[0] != "next") return fail("expected \"next\" and the lanes it leads to");
    if (w.size() > 65) return fail("a lane leads to at most 64 others");
    for (std::size_t k = 1; k < w.size(); ++k) {
      int n = -1;
      if (!readInt(w[k], n) || n < 0 || n >= count) return fail("\"next\" names a lane that does not exist");
      lane.next.push_back(n);
    }
    g.junctionCount = std::max(g.junctionCount, lane.junction + 1);
  }
  while (in.next(w))
    if (!w.empty()) return fail("nothing may follow the last lane");
  return g;
}

rv::Vector3 RoadGraph::pointAt(int laneIndex, float s, rv::Vector3* direction) const {
  const RoadLane& lane = lanes[static_cast<std::size_t>(laneIndex)];
  s = std::clamp(s, 0.f, lane.length);
  // The segment holding s: the first point whose distance reaches it.
  const auto it = std::lower_bound(lane.distance.begin() + 1, lane.distance.end(), s);
  const std::size_t b = std::min(static_cast<std::size_t>(it - lane.distance.begin()), lane.points.size() - 1);
  const std::size_t a = b - 1;
  const float span = lane.distance[b] - lane.distance[a];
  const float t = span > 0.f ? (s - lane.distance[a]) / span : 0.f;
  const rv::Vector3 d = lane.points[b] - lane.points[a];
  if (direction) *direction = d.normalized();
  return lane.points[a] + d * t;
}

void RoadGraph::project(int laneIndex, const rv::Vector3& p, float& along, float& aside) const {
  const RoadLane& lane = lanes[static_cast<std::size_t>(laneIndex)];
  float best = INFINITY;
  along = 0.f;
  for (std::size_t i = 0; i + 1 < lane.points.size(); ++i) {
    const rv::Vector3& a = lane.points[i];
    const float dx = lane.points[i + 1].x - a.x, dz = lane.points[i + 1].z - a.z;
    const float px = p.x - a.x, pz = p.z - a.z;
    const float l2 = dx * dx + dz * dz;
    const float t = l2 > 0.f ? std::clamp((px * dx + pz * dz) / l2, 0.f, 1.f) : 0.f;
    const float ex = px - dx * t, ez = pz - dz * t;
    const float dist = std::sqrt(ex * ex + ez * ez);
    if (dist < best) {
      best = dist;
      along = lane.distance[i] + (lane.distance[i + 1] - lane.distance[i]) * t;
    }
  }
  aside = best;
}

}  // namespace rivora
