// `rivora sim --vr`: its options, and the autopilot's choice of lane and key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/VRAutopilot.h"
#include "sim/VRSim.h"

namespace rivora {
namespace {

TEST(VRSimOptions, AcceptsSecondsAndPlayerAndRefusesTheRest) {
  std::string error;
  const auto plain = VRSim::parse({}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->seconds, 60.f);
  EXPECT_EQ(plain->player, VRSim::Player::Autopilot);
  EXPECT_FALSE(plain->json);
  const auto idle = VRSim::parse({"--seconds", "12.5", "--player", "idle", "--json"}, error);
  ASSERT_TRUE(idle) << error;
  EXPECT_EQ(idle->seconds, 12.5f);
  EXPECT_EQ(idle->player, VRSim::Player::Idle);
  EXPECT_TRUE(idle->json);

  const struct {
    std::vector<std::string> args;
    const char* says;
  } bad[] = {
      {{"--seconds", "0"}, "--seconds"},       {{"--seconds", "9000"}, "--seconds"},
      {{"--seconds", "x"}, "--seconds"},       {{"--player", "keys"}, "idle or autopilot"},
      {{"--track", "3"}, "unknown argument"},  {{"--seconds"}, "--seconds"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(VRSim::parse(b.args, error)) << b.args.front();
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
}

// The rider in lane 1 (x 31) at 30 units/s; traffic at 15.
VRAutopilot::View road() {
  VRAutopilot::View v;
  v.riderX = 31.f;
  v.speed = 30.f;
  return v;
}

TEST(VRAutopilotTest, ItRidesWhereTheRoadStaysOpenLookingPastTheCarsItMeetsFirst) {
  using Thing = VRAutopilot::Thing;
  const struct Case {
    const char* what;
    float riderX;
    std::vector<Thing> cars;
    std::vector<int> lanes;  // any of these
  } cases[] = {
      // Oncoming lanes fill again soonest: on an empty road it moves over to its own side.
      {"an empty road", 31.f, {}, {2}},
      {"an oncoming car in its lane, met in about 1.2 s", 31.f, {{31.f, 60.f, true}}, {0, 2, 3}},
      // A slower car ahead in its lane: it overtakes on its own side rather than in the oncoming lanes.
      {"a slower car 30 ahead", 36.f, {{36.f, 30.f, false}}, {3}},
      // A car it is passing closes the way to lane 2 only for a moment; the oncoming car in lane 0 does not pass.
      {"a car being passed and an oncoming one", 31.f, {{31.f, 60.f, true}, {36.f, 1.f, false}, {26.f, 30.f, true}},
       {2, 3}},
      // Boxed in on its own side (a slow car ahead in each lane): it leaves before they close in, to lane 1.
      {"both lanes of its side blocked ahead", 36.f, {{36.f, 40.f, false}, {41.f, 36.f, false}}, {1}},
  };
  for (const Case& c : cases) {
    VRAutopilot::View v = road();
    v.riderX = c.riderX;
    v.cars = c.cars;
    const int lane = VRAutopilot::chooseLane(v);
    EXPECT_NE(std::find(c.lanes.begin(), c.lanes.end(), lane), c.lanes.end()) << c.what << ": lane " << lane;
  }
}

TEST(VRAutopilotTest, OnASafeRoadItRidesTowardsCoinsAndCans) {
  VRAutopilot::View v = road();
  v.prizes.push_back({41.f, 80.f, false});
  EXPECT_EQ(VRAutopilot::chooseLane(v), 3);
  v.prizes.push_back({26.f, 30.f, false});
  v.prizes.push_back({26.f, 60.f, false});
  EXPECT_EQ(VRAutopilot::chooseLane(v), 0);
  v.prizes.push_back({26.f, -5.f, false});  // behind: not worth anything
  v.prizes.back().z = 400.f;                // beyond sight: neither
  EXPECT_EQ(VRAutopilot::chooseLane(v), 0);
  v.cars.push_back({26.f, 120.f, true});  // a car that would meet it there wins over the coins
  EXPECT_NE(VRAutopilot::chooseLane(v), 0);
}

TEST(VRAutopilotTest, TheKeysSteerTheSidewaysSpeedTowardsTheLane) {
  VRAutopilot::View v = road();
  const struct {
    float target, lateral;
    int key;
  } cases[] = {
      {41.f, 0.f, 1}, {26.f, 0.f, -1}, {31.f, 0.f, 0},  // far right, far left, there
      {41.f, 7.f, 0},                                  // already crossing at full sideways speed
      {31.2f, 3.f, -1},                                // about to overshoot: steer back
  };
  for (const auto& c : cases) {
    v.lateral = c.lateral;
    EXPECT_EQ(VRAutopilot::keyFor(v, c.target), c.key) << c.target << " " << c.lateral;
  }
}

}  // namespace
}  // namespace rivora
