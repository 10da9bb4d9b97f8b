// The headless free-ride autopilot's route arithmetic and the free ride's command-line options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
