// The free-ride traffic's own simulation: crossings, gaps, a bike in the lane, and seeded runs.
#include <gtest/gtest.h>

#include <cmath>

#include "freeride/RoadGraph.h"
#include "freeride/TrafficFlow.h"
#include "freeride/TrafficTestSupport.h"
#include "platform/core/Random.h"

namespace rivora {
namespace {

using test::cookedMapRoads;
using test::overlap;

constexpr float DT = 0.02f;

RoadLane makeLane(std::vector<rv::Vector3> points, float speed, int junction, std::vector<int> next) {
  RoadLane l;
  l.points = std::move(points);
  l.distance.push_back(0.f);
  for (std::size_t i = 1; i < l.points.size(); ++i)
    l.distance.push_back(l.distance.back() + (l.points[i] - l.points[i - 1]).magnitude());
  l.length = l.distance.back();
  l.speed = speed;
  l.junction = junction;
  l.next = std::move(next);
  return l;
}

/// Two straight roads crossing at the origin, one lane each: south to north (lanes 0, 1, 2) and east to west
/// (lanes 3, 4, 5); lanes 1 and 4 are the crossing, and cut through each other at the origin.
RoadGraph crossingRoads() {
  RoadGraph g;
  g.lanes = {makeLane({{0, 0, -80}, {0, 0, -6}}, 12.f, -1, {1}), makeLane({{0, 0, -6}, {0, 0, 6}}, 8.f, 0, {2}),
             makeLane({{0, 0, 6}, {0, 0, 200}}, 12.f, -1, {}),   makeLane({{80, 0, 0}, {6, 0, 0}}, 12.f, -1, {4}),
             makeLane({{6, 0, 0}, {-6, 0, 0}}, 8.f, 0, {5}),     makeLane({{-6, 0, 0}, {-200, 0, 0}}, 12.f, -1, {})};
  g.junctionCount = 1;
  return g;
}

/// One straight lane, 300 m north.
RoadGraph straightRoad() {
  RoadGraph g;
  g.lanes = {makeLane({{0, 0, 0}, {0, 0, 300}}, 12.f, -1, {})};
  return g;
}

float frontOf(const TrafficFlow& flow, std::size_t i) {
  const TrafficFlow::Vehicle& v = flow.vehicles()[i];
  return v.s + 0.5f * v.length;
}

TEST(TrafficFlowTest, TwoCarsMeetingAtACrossingTakeItInTurnWithoutTouching) {
  const RoadGraph g = crossingRoads();
  // The same distance from the crossing at the same speed limit: without giving way they would meet in it.
  for (const bool northFirst : {true, false}) {
    SCOPED_TRACE(northFirst ? "the northbound car listed first" : "the westbound car listed first");
    rv::Random random(7);
    TrafficFlow flow(g);
    flow.place(northFirst ? 0 : 3, 30.f, 4.4f, 1.8f, 1.f, random);
    flow.place(northFirst ? 3 : 0, 30.f, 4.4f, 1.8f, 1.f, random);
    bool bothInside = false;
    int sawAHolder = 0;
    for (int step = 0; step < 25 * 50; ++step) {
      flow.step(DT, random);
      ASSERT_FALSE(overlap(flow, 0, 1)) << "step " << step;
      const bool in0 = g.lanes[static_cast<std::size_t>(flow.vehicles()[0].path[0])].junction == 0;
      const bool in1 = g.lanes[static_cast<std::size_t>(flow.vehicles()[1].path[0])].junction == 0;
      bothInside = bothInside || (in0 && in1);
      if (flow.holder(0) >= 0) ++sawAHolder;
    }
    EXPECT_FALSE(bothInside) << "both cars were in the crossing at once";
    EXPECT_GT(sawAHolder, 0);
    // Both got through and drove on.
    for (std::size_t i = 0; i < 2; ++i) {
      const int lane = flow.vehicles()[i].path[0];
      EXPECT_TRUE(lane == 2 || lane == 5) << "car " << i << " is still on lane " << lane;
    }
    EXPECT_EQ(flow.holder(0), -1);
  }
}

// The westbound road is the major one (a roundabout's ring): a car coming up on it goes first, even when the car
// on the minor road would have reached the crossing first; one far enough back does not hold the minor road up.
TEST(TrafficFlowTest, AMinorRoadGivesWayToTheMajorOneComingUp) {
  RoadGraph g = crossingRoads();
  g.lanes[3].major = true;
  const struct {
    const char* what;
    float majorFromEntry;  // metres from the westbound car's front to the crossing
    int expectedFirst;     // 0: the northbound (minor) car, 1: the westbound (major) one
  } cases[] = {
      {"the major car close behind", 24.f, 1},
      {"the major car far back", 70.f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rv::Random random(2);
    TrafficFlow flow(g);
    flow.place(0, g.lanes[0].length - 2.2f - 18.f, 4.4f, 1.8f, 1.f, random);  // 18 m short of the crossing
    flow.place(3, g.lanes[3].length - 2.2f - c.majorFromEntry, 4.4f, 1.8f, 1.f, random);
    int first = -1;
    for (int step = 0; step < 30 * 50 && first < 0; ++step) {
      flow.step(DT, random);
      for (int i = 0; i < 2; ++i)
        if (first < 0 && g.lanes[static_cast<std::size_t>(flow.vehicles()[i].path[0])].junction == 0) first = i;
    }
    EXPECT_EQ(first, c.expectedFirst);
  }
}

TEST(TrafficFlowTest, ACarStopsForABikeStandingInItsLaneAndPassesOneBesideIt) {
  const RoadGraph g = straightRoad();
  const struct {
    const char* what;
    float aside;  // metres from the lane's centre line
    bool stops;
  } cases[] = {
      {"on the lane's centre line", 0.f, true},
      {"at the lane's edge", 1.5f, true},
      {"in the next lane", 3.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rv::Random random(3);
    TrafficFlow flow(g);
    flow.place(0, 10.f, 4.4f, 1.8f, 1.f, random);
    const TrafficFlow::Obstacle bike{{c.aside, 0.f, 120.f}, 1.2f};
    float front = 0.f;
    for (int step = 0; step < 25 * 50; ++step) {
      flow.clearObstacles();
      flow.addObstacle(bike);
      flow.step(DT, random);
      front = frontOf(flow, 0);
      if (c.stops) {
        ASSERT_LT(front, 120.f - bike.radius) << "step " << step;
      }
    }
    if (c.stops) {
      EXPECT_GT(front, 120.f - bike.radius - TrafficFlow::minGap - 1.f) << "it stops close behind, not far off";
      EXPECT_EQ(flow.vehicles()[0].speed, 0.f);
    } else {
      EXPECT_GT(front, 180.f);
    }
  }
}

TEST(TrafficFlowTest, AQueueKeepsItsDistanceAndMovesOffWhenTheWayClears) {
  const RoadGraph g = straightRoad();
  rv::Random random(5);
  TrafficFlow flow(g);
  for (float s : {10.f, 25.f, 40.f, 55.f}) flow.place(0, s, 4.4f, 1.8f, 1.f, random);
  const TrafficFlow::Obstacle bike{{0.f, 0.f, 150.f}, 1.2f};
  for (int step = 0; step < 60 * 50; ++step) {
    flow.clearObstacles();
    if (step < 30 * 50) flow.addObstacle(bike);  // the bike rides off after half a minute
    flow.step(DT, random);
    for (std::size_t i = 0; i + 1 < 4; ++i) {
      const TrafficFlow::Vehicle &back = flow.vehicles()[i], &front = flow.vehicles()[i + 1];
      ASSERT_GT(front.s - back.s - 0.5f * (front.length + back.length), 0.2f) << "step " << step;
    }
    if (step == 30 * 50 - 1) {
      for (const TrafficFlow::Vehicle& v : flow.vehicles()) EXPECT_LT(v.speed, 0.1f);  // queued behind the bike
    }
  }
  EXPECT_GT(flow.vehicles()[0].s, 150.f);
}

TEST(TrafficFlowTest, SpawnsNoVehicleOnAnObstacle) {
  const std::optional<RoadGraph> g = cookedMapRoads();
  if (!g) GTEST_SKIP() << "the map is not cooked in this build";
  rv::Random random(21);
  TrafficFlow flow(*g);
  // Obstacles at the start of a few lanes: where a bike could start.
  std::vector<rv::Vector3> at;
  for (int lane : {0, 10, 20, 30, 40, 50, 60, 70}) at.push_back(g->pointAt(lane, 10.f));
  for (const rv::Vector3& p : at) flow.addObstacle({p, 1.2f});
  int spawned = 0;
  for (int i = 0; i < 150; ++i) spawned += flow.spawn(random, 4.4f, 1.8f, 1.f) ? 1 : 0;
  EXPECT_GT(spawned, 100);
  for (std::size_t i = 0; i < flow.vehicles().size(); ++i) {
    rv::Vector3 p, f;
    flow.pose(i, p, f);
    for (const rv::Vector3& o : at) EXPECT_GT((p - o).magnitude(), 25.f) << "vehicle " << i;
  }
}

TEST(TrafficFlowTest, TheSameSeedGivesTheSameTrafficAndAnotherSeedOther) {
  const std::optional<RoadGraph> g = cookedMapRoads();
  if (!g) GTEST_SKIP() << "the map is not cooked in this build";
  auto run = [&](std::uint64_t seed) {
    rv::Random random(seed);
    TrafficFlow flow(*g);
    for (int i = 0; i < 16; ++i) flow.spawn(random, 4.4f, 1.8f, 1.f);
    std::vector<float> out;
    for (int step = 0; step < 1500; ++step) flow.step(DT, random);
    for (const TrafficFlow::Vehicle& v : flow.vehicles()) {
      out.push_back(static_cast<float>(v.path[0]));
      out.push_back(v.s);
      out.push_back(v.speed);
    }
    return out;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

}  // namespace
}  // namespace rivora
