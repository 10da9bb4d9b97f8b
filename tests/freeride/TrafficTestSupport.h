#pragma once
// Helpers of the traffic tests: the cooked map's lanes and the footprint overlap test.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "freeride/RoadGraph.h"
#include "freeride/TrafficFlow.h"
#include "platform/app/BuildInfo.h"

namespace rivora::test {

/// The free-ride map's lanes as the build cooked them, or nullopt in a build that cooks nothing.
inline std::optional<RoadGraph> cookedMapRoads() {
  std::ifstream in(std::string(rv::BuildInfo::cookedContentDir()) + "/freeride/FreeRideMap_roads.txt");
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  std::string error;
  std::optional<RoadGraph> g = RoadGraph::parse(s.str(), error);
  EXPECT_TRUE(g) << error;
  return g;
}

/// Whether two vehicles' footprints (rectangles on the ground plane) overlap, by separating axes.
inline bool overlap(const TrafficFlow& flow, std::size_t a, std::size_t b) {
  struct Box {
    float cx, cz, fx, fz, hl, hw;
  };
  auto box = [&](std::size_t i) {
    rv::Vector3 p, f;
    flow.pose(i, p, f);
    const float l = std::sqrt(f.x * f.x + f.z * f.z);
    const TrafficFlow::Vehicle& v = flow.vehicles()[i];
    return Box{p.x, p.z, f.x / l, f.z / l, 0.5f * v.length, 0.5f * v.width};
  };
  const Box A = box(a), B = box(b);
  const float dx = B.cx - A.cx, dz = B.cz - A.cz;
  for (const Box* axisBox : {&A, &B})
    for (int k = 0; k < 2; ++k) {
      const float ax = k == 0 ? axisBox->fx : -axisBox->fz, az = k == 0 ? axisBox->fz : axisBox->fx;
      auto reach = [&](const Box& q) {
        return q.hl * std::fabs(q.fx * ax + q.fz * az) + q.hw * std::fabs(-q.fz * ax + q.fx * az);
      };
      if (std::fabs(dx * ax + dz * az) > reach(A) + reach(B)) return false;
    }
  return true;
}

}  // namespace rivora::test
