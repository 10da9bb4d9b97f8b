#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace rivora {

/// One traffic lane of the free-ride map: a polyline driven from its first point to its last, then on to one of
/// `next`. Lanes of one crossing share a `junction` number, which a car holds while it drives through.
struct RoadLane {
  std::vector<rv::Vector3> points;
  std::vector<float> distance;  ///< metres along the lane at each point (distance[0] = 0)
  float length = 0.f;           ///< metres
  float speed = 0.f;            ///< the limit, m/s
  int junction = -1;            ///< -1 on a plain stretch or a bend
  bool major = false;           ///< it has the right of way into the crossing it leads to (a roundabout's ring)
  std::vector<int> next;
};

/// The traffic's lane graph, read from the map's cooked road text:
///
///     roadgraph 1
///     lanes N
///     lane <i> speed <m/s> junction <j or -1> major <0 or 1> points <n>
///     <x> <y> <z>            (n lines, metres)
///     next <lane> <lane> ... (the lanes it leads on to)
///
/// Lanes come in order 0..N-1. The reader takes nothing on trust: every number is checked for range and every
/// reference for a lane that exists, and the text is refused with the line that is wrong.
class RoadGraph {
 public:
  static constexpr int maxLanes = 20000;
  static constexpr int maxPointsPerLane = 512;
  static constexpr float maxCoordinate = 100000.f;  // metres
  static constexpr float maxSpeed = 100.f;          // m/s

  std::vector<RoadLane> lanes;
  int junctionCount = 0;  ///< one past the highest junction number

  /// The graph, or nullopt with `error` saying which line is wrong and why.
  static std::optional<RoadGraph> parse(std::string_view text, std::string& error);

  /// The point `s` metres along a lane (clamped to its ends) and the lane's direction there.
  rv::Vector3 pointAt(int lane, float s, rv::Vector3* direction = nullptr) const;
  /// Where `p` lies against a lane: metres along it (of the nearest point, on the ground plane) and metres to the
  /// side of it.
  void project(int lane, const rv::Vector3& p, float& along, float& aside) const;
};

}  // namespace rivora
