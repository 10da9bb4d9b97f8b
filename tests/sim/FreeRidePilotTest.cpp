// The headless free-ride autopilot's route arithmetic, its lane keeping and distance to traffic, and the free ride's
// command-line options.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "freeride/RoadGraph.h"
#include "sim/FreeRidePilot.h"
#include "sim/FreeRideSim.h"

namespace rivora {
namespace {

TEST(FreeRidePilotTest, JoinsTheRouteAtTheNearestPointAheadOnTheGround) {
  const std::vector<rv::Vector3> route{{0, 0, 0}, {0, 0, 50}, {50, 0, 50}, {50, 30, 0}};
  const rv::Vector3 north{0, 0, 1}, south{0, 0, -1};
  EXPECT_EQ(FreeRidePilot::joinPoint(route, {2, 0, 45}, north), 1u);
  EXPECT_EQ(FreeRidePilot::joinPoint(route, {49, 0, 3}, south), 3u) << "height does not count (a bridge above)";
  // Between points 0 and 1, facing north: point 0 is nearer but behind.
  EXPECT_EQ(FreeRidePilot::joinPoint(route, {0, 0, 20}, north), 1u);
  EXPECT_EQ(FreeRidePilot::joinPoint(route, {0, 0, 20}, south), 0u);
}

TEST(FreeRidePilotTest, SlowsForSharperBendsAheadAndMostWhereItTurnsBack) {
  const float cruise = 90.f;
  // Points 10 m apart: a straight, a right angle drawn over two points at 4..5, a straight, a gentle kink at 9.
  const std::vector<rv::Vector3> route{{0, 0, 0},   {0, 0, 10},  {0, 0, 20},  {0, 0, 30},  {0, 0, 40},
                                       {7, 0, 47},  {17, 0, 47}, {27, 0, 47}, {37, 0, 47}, {47, 0, 49},
                                       {57, 0, 51}, {67, 0, 53}, {77, 0, 55}, {87, 0, 57}, {97, 0, 59}};
  const float corner = FreeRidePilot::bendSpeed(route, 3, 1, false, cruise);
  const float gentle = FreeRidePilot::bendSpeed(route, 8, 1, false, cruise);
  EXPECT_LT(corner, 35.f) << "a right angle over two points is still a right angle";
  EXPECT_GT(gentle, corner);
  EXPECT_LT(gentle, cruise);
  EXPECT_EQ(FreeRidePilot::bendSpeed(route, 14, 1, false, cruise),
            FreeRidePilot::bendSpeed(route, 0, -1, false, cruise))
      << "both ends of an open route are where the pilot turns back";
  EXPECT_LE(FreeRidePilot::bendSpeed(route, 14, 1, false, cruise), corner);
  EXPECT_GT(FreeRidePilot::bendSpeed(route, 10, -1, false, cruise), corner) << "back along the route, the kink";
}

TEST(FreeRidePilotTest, StepsRoundALoopAndBackFromAnOpenEnd) {
  bool turned = false;
  EXPECT_EQ(FreeRidePilot::step(4, 1, 5, true, turned), 0u);
  EXPECT_FALSE(turned);
  EXPECT_EQ(FreeRidePilot::step(0, -1, 5, true, turned), 4u);
  EXPECT_FALSE(turned);
  EXPECT_EQ(FreeRidePilot::step(4, 1, 5, false, turned), 3u);
  EXPECT_TRUE(turned);
  EXPECT_EQ(FreeRidePilot::step(0, -1, 5, false, turned), 1u);
  EXPECT_TRUE(turned);
  EXPECT_EQ(FreeRidePilot::step(2, 1, 5, false, turned), 3u);
  EXPECT_FALSE(turned);
}

// A straight two-way road along x with its centre line on z = 0: one lane each way, each on the left of its way
// (driving +x, left is +z), and a crossing road's lane along z through x = 50.
RoadGraph twoWayRoad() {
  std::string error;
  std::optional<RoadGraph> g = RoadGraph::parse(
      "roadgraph 1\nlanes 3\n"
      "lane 0 speed 11 junction -1 major 0 points 2\n0 0 2.5\n100 0 2.5\nnext\n"
      "lane 1 speed 11 junction -1 major 0 points 2\n100 0 -2.5\n0 0 -2.5\nnext\n"
      "lane 2 speed 11 junction -1 major 0 points 2\n47.5 0 -100\n47.5 0 100\nnext\n",
      error);
  EXPECT_TRUE(g) << error;
  return g ? *g : RoadGraph{};
}

TEST(FreeRidePilotTest, KeepsToTheLaneOfItsWayOnTheRoadItRides) {
  const RoadGraph road = twoWayRoad();
  struct Case {
    rv::Vector3 point, heading, inLane;
  };
  for (const Case& c : {
           Case{{20, 0, 0}, {1, 0, 0}, {20, 0, 2.5f}},     // along +x: the +x lane, on the left
           Case{{20, 0, 0}, {-1, 0, 0}, {20, 0, -2.5f}},   // back the other way: the other lane
           Case{{20, 0, 0}, {1, 0, 0.3f}, {20, 0, 2.5f}},  // a little askew still finds it
           Case{{20, 0, 0}, {0, 0, 1}, {20, 0, 0}},        // across the road: no lane runs that way here
           Case{{20, 0, 30}, {1, 0, 0}, {20, 0, 30}},      // off the road: the point itself
           Case{{50, 0, 0}, {0, 0, 1}, {47.5f, 0, 0}},     // at the crossing, turning into it: the crossing's lane
       }) {
    const rv::Vector3 got = FreeRidePilot::inLane(road, c.point, c.heading);
    EXPECT_NEAR(got.x, c.inLane.x, 1e-3f) << c.point.x << "," << c.point.z << " heading " << c.heading.x;
    EXPECT_NEAR(got.z, c.inLane.z, 1e-3f) << c.point.x << "," << c.point.z << " heading " << c.heading.x;
  }
}

TEST(FreeRidePilotTest, StaysBackBehindAVehicleInItsWayAndPassesOneThatIsNot) {
  // The bike at the origin riding +x; a car 4.4 × 1.8 m. Braking at 5 m/s² to stop 6 m behind the car's rear.
  const float brake = FreeRidePilot::brakingDeceleration, gap = FreeRidePilot::trafficGapMetres;
  const auto behind = [&](float ahead, float along) { return std::sqrt(along * along + 2.f * brake * (ahead - 2.2f - gap)); };
  struct Case {
    const char* what;
    rv::Vector3 at, heading;
    float speed, limit;
  };
  for (const Case& c : {
           Case{"standing in the lane ahead", {30, 0, 0}, {1, 0, 0}, 0.f, behind(30.f, 0.f)},
           Case{"driving ahead at 10 m/s", {30, 0, 0}, {1, 0, 0}, 10.f, behind(30.f, 10.f)},
           Case{"close ahead: stop", {7, 0, 0.5f}, {1, 0, 0}, 0.f, 0.f},
           Case{"oncoming in its own lane", {30, 0, -5}, {-1, 0, 0}, 11.f, INFINITY},
           Case{"coming the wrong way in the bike's lane", {30, 0, 0}, {-1, 0, 0}, 11.f, behind(30.f, 0.f)},
           Case{"across the way at a crossing", {30, 0, 3}, {0, 0, -1}, 5.f, behind(30.f, 0.f)},
           Case{"on the crossing road, clear of the way", {30, 0, 6}, {0, 0, -1}, 5.f, INFINITY},
           Case{"behind the bike", {-10, 0, 0}, {1, 0, 0}, 0.f, INFINITY},
           Case{"beyond the look ahead", {60, 0, 0}, {1, 0, 0}, 0.f, INFINITY},
           Case{"on a bridge above", {30, 6, 0}, {1, 0, 0}, 0.f, INFINITY},
       }) {
    const float got = FreeRidePilot::limitBehind({0, 0, 0}, {1, 0, 0}, c.at, c.heading, 4.4f, 1.8f, c.speed);
    if (std::isinf(c.limit))
      EXPECT_TRUE(std::isinf(got)) << c.what << ": " << got;
    else
      EXPECT_NEAR(got, c.limit, 1e-3f) << c.what;
  }
}

TEST(FreeRideSimTest, ReadsItsOptionsAndRefusesWhatARaceTakes) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    float seconds;
    int bike;
  };
  const Case cases[] = {
      {{"--freeride"}, true, 60.f, 0},
      {{"--freeride", "--seconds", "120", "--bike", "3", "--json"}, true, 120.f, 2},
      {{"--freeride", "--bike", "16"}, false, 0, 0},
      {{"--freeride", "--seconds", "0"}, false, 0, 0},
      {{"--freeride", "--track", "3"}, false, 0, 0},
      {{"--freeride", "--player", "keys"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = FreeRideSim::parse(c.args, error);
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (!o) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o->seconds, c.seconds);
    EXPECT_EQ(o->bike, c.bike);
  }
}

}  // namespace
}  // namespace rivora
