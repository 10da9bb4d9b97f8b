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

TEST(FreeRidePilotTest, SlowsForSharperBendsAndMostWhereItTurnsBack) {
  const float cruise = 90.f;
  // A right-angle corner at 1 and a gentle kink at 2.
  const std::vector<rv::Vector3> route{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {200, 0, 120}, {300, 0, 120}};
  const float corner = FreeRidePilot::bendSpeed(route, 1, cruise);
  const float gentle = FreeRidePilot::bendSpeed(route, 2, cruise);
  EXPECT_LT(corner, 50.f);
  EXPECT_GT(gentle, corner);
  EXPECT_LT(gentle, cruise);
  EXPECT_LE(FreeRidePilot::bendSpeed(route, 0, cruise), corner) << "the start, where the way back turns round";
  EXPECT_LE(FreeRidePilot::bendSpeed(route, 4, cruise), corner) << "the end";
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
