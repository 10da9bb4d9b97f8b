// The headless free-ride autopilot's route arithmetic and the free ride's command-line options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/FreeRidePilot.h"
#include "sim/FreeRideSim.h"

namespace rivora {
namespace {

TEST(FreeRidePilotTest, JoinsTheRouteAtItsNearestPointOnTheGround) {
  const std::vector<rv::Vector3> route{{0, 0, 0}, {0, 0, 50}, {50, 0, 50}, {50, 30, 0}};
  EXPECT_EQ(FreeRidePilot::nearestPoint(route, {2, 0, 45}), 1u);
  EXPECT_EQ(FreeRidePilot::nearestPoint(route, {49, 0, 1}), 3u) << "height does not count (a bridge above)";
}

TEST(FreeRidePilotTest, SlowsForSharperBendsAndNotAtARoutesOpenEnds) {
  const float cruise = 90.f;
  // A square loop: every corner a right angle.
  const std::vector<rv::Vector3> square{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}};
  // A straight line with a gentle kink in the middle.
  const std::vector<rv::Vector3> kink{{0, 0, 0}, {0, 0, 100}, {10, 0, 200}};
  const float corner = FreeRidePilot::bendSpeed(square, 1, true, cruise);
  const float gentle = FreeRidePilot::bendSpeed(kink, 1, false, cruise);
  EXPECT_LT(corner, 50.f);
  EXPECT_GE(corner, 30.f);
  EXPECT_GT(gentle, corner);
  EXPECT_LT(gentle, cruise);
  EXPECT_EQ(FreeRidePilot::bendSpeed(kink, 0, false, cruise), cruise) << "the start of an open route";
  EXPECT_EQ(FreeRidePilot::bendSpeed(kink, 2, false, cruise), cruise) << "its end";
  EXPECT_EQ(FreeRidePilot::bendSpeed(square, 0, true, cruise), corner) << "a loop bends at its first point too";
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
