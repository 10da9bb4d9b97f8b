// What `rivora sim` accepts, and what it refuses with a reason.
#include <gtest/gtest.h>

#include "sim/RaceSim.h"

namespace rivora {
namespace {

TEST(RaceSimOptions, ChoosesCareerQuickOrCareerStyleRaces) {
  std::string error;
  auto career = RaceSim::parse({"--level", "1", "--json"}, error);
  ASSERT_TRUE(career) << error;
  EXPECT_EQ(career->level, 1);
  EXPECT_TRUE(career->json);
  EXPECT_EQ(career->player, RaceSim::Player::Autopilot);
  EXPECT_EQ(career->maxSeconds, 600.f);
  EXPECT_FALSE(career->results);
  auto scored = RaceSim::parse({"--level", "4", "--results"}, error);
  ASSERT_TRUE(scored) << error;
  EXPECT_TRUE(scored->results);

  auto quick = RaceSim::parse({"--track", "11", "--bike", "15", "--bike-level", "6", "--player", "idle"}, error);
  ASSERT_TRUE(quick) << error;
  EXPECT_EQ(quick->track, 11);
  EXPECT_FALSE(quick->method);
  EXPECT_EQ(quick->bike, 14);  // bike numbers are the table's 1..15
  EXPECT_EQ(quick->bikeLevel, 6);
  EXPECT_EQ(quick->player, RaceSim::Player::Idle);

  auto styled = RaceSim::parse({"--track", "0", "--method", "knockout", "--knockout-interval", "7", "--run-on", "60"},
                               error);
  ASSERT_TRUE(styled) << error;
  EXPECT_EQ(styled->method, PlayMethod::KnockOut);
  EXPECT_EQ(styled->knockOutInterval, 7.f);
  EXPECT_EQ(styled->runOnSeconds, 60.f);
}

TEST(RaceSimOptions, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--track", "18"}, "a track is 0..17"},
      {{"--track", "-1"}, "a track is 0..17"},
      {{"--level", "0"}, "a career level is 1..67"},
      {{"--level", "68"}, "a career level is 1..67"},
      {{"--track", "0", "--method", "drift"}, "expected normal, knockout or timetrial"},
      {{}, "give --level"},
      {{"--level", "3", "--track", "2"}, "exclude each other"},
      {{"--level", "3", "--laps", "2"}, "go with --track"},
      {{"--track", "0", "--laps", "10"}, "expected 1..9"},
      {{"--track", "0", "--difficulty", "4"}, "expected 1..3"},
      {{"--track", "0", "--bike", "0"}, "a bike is 1..15"},
      {{"--track", "0", "--bike-level", "7"}, "expected 1..6"},
      {{"--track", "0", "--player", "human"}, "expected autopilot or idle"},
      {{"--track", "0", "--fast"}, "unknown argument \"--fast\""},
      {{"--track"}, "--track"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RaceSim::parse(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rivora
