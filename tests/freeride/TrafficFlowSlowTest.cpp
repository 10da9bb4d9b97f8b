// The free-ride traffic on the map's own lanes for minutes on end.
#include <gtest/gtest.h>

#include <vector>

#include "freeride/RoadGraph.h"
#include "freeride/TrafficFlow.h"
#include "freeride/TrafficTestSupport.h"
#include "platform/core/Random.h"

namespace rivora {
namespace {

using test::cookedMapRoads;
using test::overlap;

constexpr float DT = 0.02f;

// The map's own lanes, crossings and roundabouts with a crowd on them for three minutes: no two vehicles ever
// overlap, at most one is inside a crossing, and the crowd keeps moving (nothing locks up).
TEST(TrafficFlowSlowTest, TheMapsTrafficNeverOverlapsAndKeepsMoving) {
  const std::optional<RoadGraph> g = cookedMapRoads();
  if (!g) GTEST_SKIP() << "the map is not cooked in this build";
  rv::Random random(11);
  TrafficFlow flow(*g);
  constexpr int cars = 40;
  flow.reserve(cars);
  for (int i = 0; i < cars; ++i)
    ASSERT_TRUE(flow.spawn(random, i % 4 == 3 ? 1.9f : 4.4f, i % 4 == 3 ? 0.8f : 1.8f, i % 4 == 3 ? 0.8f : 1.f));
  std::vector<float> travelled(cars, 0.f);
  std::vector<int> lastLane(cars);
  std::vector<float> lastS(cars);
  for (int i = 0; i < cars; ++i) lastLane[i] = flow.vehicles()[i].path[0], lastS[i] = flow.vehicles()[i].s;
  int crossings = 0;
  for (int step = 0; step < 180 * 50; ++step) {
    flow.step(DT, random);
    std::vector<int> inside(static_cast<std::size_t>(g->junctionCount), 0);
    for (int i = 0; i < cars; ++i) {
      const TrafficFlow::Vehicle& v = flow.vehicles()[i];
      if (v.path[0] != lastLane[i]) {
        travelled[i] += g->lanes[static_cast<std::size_t>(lastLane[i])].length - lastS[i] + v.s;
        if (g->lanes[static_cast<std::size_t>(v.path[0])].junction >= 0) ++crossings;
      } else {
        travelled[i] += v.s - lastS[i];
      }
      lastLane[i] = v.path[0];
      lastS[i] = v.s;
      const int j = g->lanes[static_cast<std::size_t>(v.path[0])].junction;
      if (j >= 0) {
        ASSERT_LE(++inside[static_cast<std::size_t>(j)], 1) << "crossing " << j << ", step " << step;
      }
    }
    for (int a = 0; a < cars; ++a)
      for (int b = a + 1; b < cars; ++b)
        ASSERT_FALSE(overlap(flow, a, b)) << "vehicles " << a << " and " << b << " at step " << step;
  }
  EXPECT_GT(crossings, cars * 4);
  int stuck = 0;
  for (float d : travelled) stuck += d < 200.f ? 1 : 0;
  EXPECT_LE(stuck, cars / 10) << "vehicles that hardly moved in three minutes";
}

}  // namespace
}  // namespace rivora
